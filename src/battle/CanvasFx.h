#pragma once
// The battle view's screen-effects canvas: the dark layer that dims the field while an
// ultimate or monster skill plays, the two screen shakes (triggers of posHero's state
// machine) and the ultimate cut-in, a portrait of a left-side hero's kind shown at the anchor
// of that kind. The skill steps reach it through `instance`. Waits are game seconds
// (BattleTime). Main thread only.

#include <map>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Transform;
}  // namespace engine
class M_Character;

/// A hero kind's cut-in anchor.
struct ID2Pos {
    std::string id;                         // the hero kind (M_Character::id)
    engine::ObjRef<engine::Transform> pos;  // the portrait's parent
    bool isScale = false;                   // show the portrait mirrored
};

class CanvasFx : public engine::Behaviour {
public:
    /// The live canvas: the first one made, until it is destroyed.
    static CanvasFx* instance;

    static constexpr const char* kVibrate = "isVibrate";
    static constexpr const char* kVibrate2 = "isVibrate2";

    engine::ObjRef<engine::GameObject> dark;      // hidden when idle
    engine::ObjRef<engine::GameObject> ultimate;  // the cut-in panel, hidden when idle
    float timeUlti = 1.2f;                        // how long the cut-in shows, game seconds
    engine::ObjRef<engine::Image> heroImg;
    std::vector<ID2Pos> lstPos;
    engine::ObjRef<engine::Animator> posHero;           // plays the shakes
    std::map<std::string, ID2Pos, std::less<>> dicPos;  // lstPos by id, built in Awake

    /// The dark layer for time.
    engine::Routine _DarkScreen(float time);
    /// The first shake after time.
    engine::Routine _VibrateScreen(float time);
    /// The second shake after time.
    engine::Routine _VibrateScreen2(float time);
    /// The cut-in of a left-side hero; ends at once for the right side, or for a kind without
    /// a portrait or anchor.
    engine::Routine _Ultimate(const M_Character& character);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Routine darken(engine::ObjRef<CanvasFx> self, float time);
    static engine::Routine shake(engine::ObjRef<CanvasFx> self, float time, std::string trigger);
    static engine::Routine cutIn(engine::ObjRef<CanvasFx> self, bool rightSide, std::string kind);
    /// Puts the kind's portrait at its anchor; false without a sprite or anchor.
    bool placePortrait(const std::string& kind);
};
