#pragma once
// The referral-code step of the new player's tutorial: the code of the player who invited
// them, sent as typed, or a skip. An accepted code shows the invite rewards; closing them, or
// the skip, finishes the step. Main thread only.

#include <vector>

#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class InputReferralCode : public engine::Behaviour {
public:
    static InputReferralCode* instance;

    engine::ObjRef<engine::InputField> ipf;
    engine::ObjRef<engine::Button> confirm;
    std::vector<M_ItemRes> reward;  // the invite rewards ("CFG_User/inviteConfig")

    /// The field changed: confirm is interactable exactly when it is not empty.
    void checkIPF();
    void onConfirm();
    void onSkip();
    /// The server took the code: the dialog hides and the invite rewards show.
    void referralSucces();
    /// The step is over: the tutorial's story starts and REFERRAL is marked finished.
    static void handleReferralSuccess();
    /// "CFG_User/inviteConfig": the rewards of an accepted code (array "invited").
    static std::vector<M_ItemRes> inviteRewards();

    /// The code field and confirm button on the tutorial's referral panel.
    static InputReferralCode* build(engine::GameObject& panel);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
