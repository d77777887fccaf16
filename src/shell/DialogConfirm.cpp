#include "shell/DialogConfirm.h"

#include "platform/sdk/Sdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"

DialogConfirm* DialogConfirm::create(engine::Transform* parent, const char* name, bool twoButtons) {
    using ui_build::centred;
    engine::GameObject* root = ui_build::canvasRoot(parent, name, kSortingOrder, true);
    root->setActive(false);
    auto* dialog = root->addComponent<DialogConfirm>();
    const engine::ObjRef<DialogConfirm> self = dialog;
    ui_build::panel(root->transform(), "Dimmer", {}, {0.0f, 0.0f, 0.0f, 0.6f});
    engine::Transform* box = ui_build::panel(root->transform(), "Panel", centred({700.0f, 380.0f}),
                                             {0.15f, 0.15f, 0.2f, 1.0f})
                                 ->transform();
    dialog->textNotiLabel =
        ui_build::label(box, "textNoti", centred({640.0f, 220.0f}, {0.0f, 60.0f}), 26);

    const float yesX = twoButtons ? -150.0f : 0.0f;
    const auto yes = ui_build::button(box, "BtnYes", centred({240.0f, 70.0f}, {yesX, -120.0f}));
    dialog->btnYes = yes.button;
    dialog->btnTxtYesLabel = yes.text;
    yes.button->onClick().add([self] {
        if (DialogConfirm* shown = self.get()) shown->OnTouchConfirm();
    });
    if (twoButtons) {
        const auto no = ui_build::button(box, "BtnNo", centred({240.0f, 70.0f}, {150.0f, -120.0f}));
        dialog->btnNo = no.button;
        dialog->btnTextNoLabel = no.text;
        no.button->onClick().add([self] {
            if (DialogConfirm* shown = self.get()) shown->OnTouchCancle();
        });
    }
    return dialog;
}

void DialogConfirm::setText(std::string text) {
    textNoti = std::move(text);
    if (engine::Text* label = textNotiLabel.get()) label->setText(textNoti);
}

void DialogConfirm::SetCallback(engine::GameObject* asker, Action onOk, bool destroyOnOk,
                                Action onNo) {
    target = asker;
    callback = std::move(onOk);
    isDestroy = destroyOnOk;
    actionNo = std::move(onNo);
}

void DialogConfirm::SetBtnText(std::string yes, std::string no) {
    btnTxtYes = std::move(yes);
    btnTextNo = std::move(no);
    if (engine::Text* label = btnTxtYesLabel.get()) label->setText(btnTxtYes);
    if (engine::Text* label = btnTextNoLabel.get()) label->setText(btnTextNo);
}

void DialogConfirm::OnTouchConfirm() {
    if (!callback) return;
    // Taken out first: the action may show this dialog again with a new action.
    Action action = std::move(callback);
    callback = {};
    target.reset();
    hideDialog();
    action();
}

void DialogConfirm::OnTouchCancle() {
    if (!actionNo) {
        hideDialog();
        return;
    }
    Action action = actionNo;  // kept: the dialog stays and may be cancelled again
    action();
}

void DialogConfirm::OnTouchQuit() {
    engine::sdk::services().device.restartApp();
}

void DialogConfirm::hideDialog() {
    if (isDestroy) {
        engine::Destroy(gameObject());
    } else {
        gameObject()->setActive(false);
    }
}
