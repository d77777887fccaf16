#pragma once
// The root component of the battle object: switches between the battle setup view and the
// play view, and runs the versus intro that covers the wait from the setup's start button to
// the first moment of the fight (both teams' portraits, then a closing animation once the
// fighters stand). `instance` is set when the first one awakes and cleared when it is
// destroyed; while it exists it fills the versus hooks of the fight. Main thread only.

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Animator;
}
class M_Character;

class UIPlayManager : public engine::Behaviour {
public:
    using Team = std::vector<std::shared_ptr<M_Character>>;
    using Cells = std::vector<engine::ObjRef<engine::GameObject>>;

    static UIPlayManager* instance;
    /// The closing animation's length before the overlay hides (plain seconds).
    static constexpr float kCloseSeconds = 1.75f;

    engine::ObjRef<engine::GameObject> ScenePlay;         // battle screen, board, fighters
    engine::ObjRef<engine::GameObject> SceneBattleSetup;  // the battle setup view
    engine::ObjRef<engine::GameObject> vsScreen;
    engine::ObjRef<engine::Animator> animVs;
    Cells avL, avR;  // portrait cells, one per formation slot, each with a C_Avatar
    engine::ObjRef<engine::GameObject> Snow;

    /// The setup view shown exactly when show, the play view exactly when not.
    void showBattleSetup(bool show);
    /// The fight has been requested: empty portraits over the setup view.
    void StartVS();
    engine::Routine _SetDataVS(Team teamL, Team teamR);
    engine::Routine _InitTeam(Team datas, Cells avs);
    /// The closing animation, then the overlay hides and playback may begin.
    engine::Routine _EndVS();
    /// The fight did not start: the overlay closes and the setup view comes back.
    void CancelVS();
    /// The versus intro covers the setup: a fight was asked for and its join has not come.
    bool waitingForJoin() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static engine::Routine endVS(engine::ObjRef<UIPlayManager> self);
};
