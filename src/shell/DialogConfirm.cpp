#include "shell/DialogConfirm.h"

#include "platform/sdk/Sdk.h"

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
