#include "shell/TempNoti.h"

#include "connection/ErrorCode.h"
#include "shell/GameManager.h"

void TempNoti::setNoti(const std::string& code) {
    title = GameManager::Translate("ERROR");
    if (!ErrorCode::isKnown(code)) {
        tempNotiText = code;
        return;
    }
    const auto text = GameManager::FindTerm("ERR_" + code);
    tempNotiText = text ? *text : GameManager::Translate("ERR_NOCODE");
}

void TempNoti::setText(const std::string& text) {
    title = GameManager::Translate("NOTICE");
    tempNotiText = ErrorCode::isKnown(text) ? GameManager::Translate("ERR_" + text) : text;
}

void TempNoti::Start() {
    StartCoroutine(removeLater(this));
}

// An engine routine of this toast: it stops with the toast, so `self` never dangles.
engine::Routine TempNoti::removeLater(TempNoti* self) {
    co_await engine::WaitForSeconds(kLifetimeSeconds);
    engine::Destroy(self->gameObject());
}
