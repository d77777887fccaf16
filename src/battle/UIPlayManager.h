#pragma once
// The root component of the battle object: switches between the battle setup view and the
// play view. `instance` is set when the first one awakes and cleared when it is destroyed.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class UIPlayManager : public engine::Behaviour {
public:
    static UIPlayManager* instance;

    engine::ObjRef<engine::GameObject> ScenePlay;         // battle screen, board, fighters
    engine::ObjRef<engine::GameObject> SceneBattleSetup;  // the battle setup view

    /// The setup view shown exactly when show, the play view exactly when not.
    void showBattleSetup(bool show);

protected:
    void Awake() override;
    void OnDestroy() override;
};
