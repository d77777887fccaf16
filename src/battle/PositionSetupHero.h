#pragma once
// The battle setup's formation object: the player's five slots (drop zones "Pos0".."Pos4",
// each with its empty-slot marker and its holder), the five enemy positions with their grounds
// and empty-slot images, the monster hunt's positions and grounds, and the dark gate boss's
// extra position. Made anew at every filling. Main thread only.

#include <array>

#include "battle/HeroDraggable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

class PositionSetupHero : public engine::Behaviour {
public:
    template <class T>
    using Five = std::array<engine::ObjRef<T>, 5>;

    FormationHolders posL;
    Five<engine::Transform> posR, posRMT;
    Five<engine::Image> groundR, groundRMT;
    Five<engine::GameObject> imgBnR;
    engine::ObjRef<engine::Transform> posEx;
    engine::ObjRef<engine::Image> groundEx;

    /// The formation's scale on a setup screen: two stacks of panel, figure and name fit one
    /// above the other between the screen's header and its hero list.
    static constexpr float kScale = 0.75f;

    /// The formation object (the template) under `parent`.
    static PositionSetupHero* create(engine::Transform* parent);
    /// The player's five slots under `parent` (drawn at kScale, centred in it), into `holders`.
    static void createPlayerSlots(engine::Transform* parent, FormationHolders& holders);
    /// One player slot: a drop zone named "Pos<digit>" with its marker and holder.
    static engine::GameObject* createSlot(engine::Transform* parent, int digit, engine::Vec2 where);
};
