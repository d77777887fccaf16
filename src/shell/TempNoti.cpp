#include "shell/TempNoti.h"

#include "connection/ErrorCode.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

TempNoti* TempNoti::create(engine::Transform* parent) {
    using ui_build::centred;
    // Over the dialogs, and letting touches through to what is under it.
    engine::GameObject* canvas = ui_build::canvasRoot(parent, "NotiPrf", kSortingOrder, false);
    auto* noti = canvas->addComponent<TempNoti>();
    engine::Transform* root =
        ui_build::panel(canvas->transform(), "Panel", centred({640.0f, 130.0f}, {0.0f, 220.0f}),
                        {0.1f, 0.1f, 0.12f, 0.9f})
            ->transform();
    noti->titleLabel = ui_build::label(root, "title", centred({600.0f, 40.0f}, {0.0f, 35.0f}), 26);
    noti->tempNotiLabel =
        ui_build::label(root, "tempNotiText", centred({600.0f, 60.0f}, {0.0f, -20.0f}), 22);
    return noti;
}

void TempNoti::showTexts() {
    if (engine::Text* label = titleLabel.get()) label->setText(title);
    if (engine::Text* label = tempNotiLabel.get()) label->setText(tempNotiText);
}

void TempNoti::setNoti(const std::string& code) {
    title = GameManager::Translate("ERROR");
    if (!ErrorCode::isKnown(code)) {
        tempNotiText = code;
    } else {
        const auto text = GameManager::FindTerm("ERR_" + code);
        tempNotiText = text ? *text : GameManager::Translate("ERR_NOCODE");
    }
    showTexts();
}

void TempNoti::setText(const std::string& text) {
    title = GameManager::Translate("NOTICE");
    tempNotiText = ErrorCode::isKnown(text) ? GameManager::Translate("ERR_" + text) : text;
    showTexts();
}

void TempNoti::Start() {
    StartCoroutine(removeLater(this));
}

// An engine routine of this toast: it stops with the toast, so `self` never dangles.
engine::Routine TempNoti::removeLater(TempNoti* self) {
    co_await engine::WaitForSeconds(kLifetimeSeconds);
    engine::Destroy(self->gameObject());
}
