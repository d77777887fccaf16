#pragma once
// A formation slot's holder: its child 0 is the ground ring, its child 1 (when a hero stands
// in the slot) the hero's fighter. A held fighter can be dragged to another slot (HeroDropZone
// takes the drop); a touch hands the fighter to the shown setup screen, which removes it.
// Main thread only.

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Vector.h"
#include "platform/ui/PointerEvents.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class M_Character;

/// The five holders of a formation: entry i is the holder that stands in zone i.
using FormationHolders = std::array<engine::ObjRef<engine::GameObject>, 5>;

namespace formation {
/// Where a placed fighter stands from its holder's centre: the figure is drawn around this
/// point, so it hangs below the slot's centre.
inline constexpr engine::Vec2 kFighterOffset{0.0f, -75.0f};
/// The holder holds a fighter.
bool holdsFighter(const engine::GameObject* holder);
/// The holder's fighter, or null.
engine::GameObject* fighterOf(const engine::GameObject* holder);
/// The place of a holder in the formation, -1 when it is not in it.
int indexOf(const FormationHolders& holders, const engine::GameObject* holder);
/// Takes an object out of the tree at once and destroys it at the end of the frame.
void destroyNow(engine::GameObject* object);
/// A fighter from "Prefabs/Hero/" + id under `parent`, bound to the record in its non-combat
/// view; null (a warning logged) when the template is missing.
engine::GameObject* makeFighter(const M_Character& record, engine::Transform* parent);
/// The fighter placed in a slot: made under the holder, scaled and set below its centre.
engine::GameObject* placeFighter(const M_Character& record, engine::GameObject* holder);
/// Shows or hides the ground ring of a placed fighter's holder (sprite by star); the zone's
/// empty-slot marker takes the opposite state.
void showRing(engine::GameObject* fighter, const M_Character& record, bool show);
}  // namespace formation

class HeroDraggable : public engine::Behaviour,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IPointerClickHandler {
public:
    engine::ObjRef<engine::Transform> parentToReturnTo;
    engine::ObjRef<engine::Camera> mainCamera;
    float zAxis = 0.0f;
    bool isDrag = false;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    /// A touch on the holder: the shown setup screen removes its fighter.
    void OnClick();

protected:
    void Start() override;
    void Update() override;

private:
    bool canDrag() const;
    void setBlocksPointer(bool blocks);
};
