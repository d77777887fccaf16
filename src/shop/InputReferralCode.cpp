/*
 * Carries the referral step from typing to its end. A change of the field runs checkIPF, which
 * switches the confirm button, and onConfirm sends the text as an event. An accepted code goes
 * through referralSucces, which shows the rewards loaded in Awake and then ends in
 * handleReferralSuccess, where a skip arrives directly. The static instance names the dialog that
 * woke last.
 */
#include "shop/InputReferralCode.h"

#include "data/JSonConvertRead.h"
#include "modes/events/EventSendUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"
#include "shop/ShopTables.h"

InputReferralCode* InputReferralCode::instance = nullptr;

std::vector<M_ItemRes> InputReferralCode::inviteRewards() {
    return table_read::load("CFG_User/inviteConfig", [](const engine::ParamJsonObject& table) {
        return table_read::readItemResList(table, "invited");
    });
}

// The rewards are read once here, so referralSucces can show them without another table read.
void InputReferralCode::Awake() {
    instance = this;
    reward = shop_tables::readOrEmpty(&InputReferralCode::inviteRewards);
}

// Clears the pointer only while it still names this dialog, because one that woke later has taken
// it over.
void InputReferralCode::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void InputReferralCode::OnEnable() {
    const TutorialManage* tutorial = TutorialManage::instance;
    if (tutorial && tutorial->curSEV == 1) {
        if (MusicManager* music = MusicManager::Instance()) music->LoopMusicTrack("42");
    }
    checkIPF();
}

void InputReferralCode::checkIPF() {
    const engine::InputField* field = ipf.get();
    if (engine::Button* button = confirm.get())
        button->setInteractable(field && !field->text().empty());
}

// Tests the text itself instead of relying on the button's state, so a call from elsewhere cannot
// send an empty code.
void InputReferralCode::onConfirm() {
    const engine::InputField* field = ipf.get();
    if (!field || field->text().empty()) return;
    EventSendUtil::RequestInputReferralCode(field->text());
}

void InputReferralCode::onSkip() {
    handleReferralSuccess();
}

void InputReferralCode::referralSucces() {
    gameObject()->setActive(false);
    GameManager* manager = GameManager::instance;
    // Without a manager there is no reward popup whose closing could end the step, so it ends here
    // at once.
    if (!manager) return handleReferralSuccess();
    // The callback captures nothing and calls a static method, so it does not need this dialog
    // when the popup closes.
    manager->showRewardPrf(
        reward, nullptr, [] { handleReferralSuccess(); }, true);
}

void InputReferralCode::handleReferralSuccess() {
    // The tutorial's own ending of the step: curSEV 2, saved, the story shown, REFERRAL done.
    if (TutorialManage* tutorial = TutorialManage::instance) tutorial->OnReferralOver();
}

InputReferralCode* InputReferralCode::build(engine::GameObject& panel) {
    using ui_build::at;
    engine::GameObject* root = ui_build::child(panel.transform(), "InputReferralCode",
                                               ui_build::centred({660, 200}, {0, 10}));
    auto* dialog = root->addComponent<InputReferralCode>();
    ui_build::panel(root->transform(), "FieldBack", at({0.5f, 1}, {0, -40}, {560, 64}),
                    {0.95f, 0.95f, 0.95f, 1.0f});
    auto* field = ui_build::widget<engine::InputField>(root->transform(), "ipf",
                                                       at({0.5f, 1}, {0, -40}, {540, 60}));
    engine::Text* typed = ui_build::label(field->transform(), "Text", {}, 26);
    typed->setColor({0.05f, 0.05f, 0.1f, 1.0f});
    field->setTextComponent(typed);
    dialog->ipf = field;
    // Both listeners hold this reference and test it at each call, so an event that comes after
    // the dialog's end does nothing.
    const engine::ObjRef<InputReferralCode> self = dialog;
    field->onValueChanged().add([self](const std::string&) {
        if (InputReferralCode* shown = self.get()) shown->checkIPF();
    });
    engine::Button* ok = ui_build::termButton(root->transform(), "BtnConfirm",
                                              at({0.5f, 0}, {0, 50}, {200, 60}), "Confirm");
    ok->onClick().add([self] {
        if (InputReferralCode* shown = self.get()) shown->onConfirm();
    });
    dialog->confirm = ok;
    return dialog;
}
