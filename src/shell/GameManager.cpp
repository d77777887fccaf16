#include "shell/GameManager.h"

#include "connection/ZoneSendUtil.h"
#include "data/TableError.h"
#include "platform/core/Log.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"
#include "platform/l10n/Localization.h"
#include "shell/DialogConfirm.h"
#include "shell/TempNoti.h"

GameManager* GameManager::instance = nullptr;

namespace {

const engine::Localization*& localizationInUse() {
    static const engine::Localization* localization = nullptr;
    return localization;
}

void ensureDialog(engine::ObjRef<engine::GameObject>& dialog, engine::GameObject& parent,
                  const char* name, bool twoButtons) {
    if (dialog.valid()) return;
    dialog = DialogConfirm::create(parent.transform(), name, twoButtons)->gameObject();
}

/// Shows the dialog object and hands back its dialog; null when the object is gone.
DialogConfirm* openDialog(const engine::ObjRef<engine::GameObject>& dialog) {
    engine::GameObject* object = dialog.get();
    if (!object) return nullptr;
    object->setActive(true);
    return object->getComponent<DialogConfirm>();
}

}  // namespace

void GameManager::Awake() {
    if (!engine::claimPersistentInstance(instance, *this)) return;
    GameManagerTables::instance = this;
    ensureDialog(NotiConfirmPrf, *gameObject(), "NotiConfirmPrf", true);
    ensureDialog(DialogConfirmOneBtn, *gameObject(), "DialogConfirmOneBtn", true);
    ensureDialog(NotiDisconnect, *gameObject(), "NotiDisconnect", false);
    // The start-up shows this dialog as it stands, so its OK has a caption from the start.
    if (auto* dialog = NotiDisconnect ? NotiDisconnect->getComponent<DialogConfirm>() : nullptr)
        dialog->SetBtnText(Translate("Confirm"), {});
}

void GameManager::OnEnable() {
    if (instance != this || keepAlive_.isRunning()) return;
    keepAlive_ = engine::scheduler().start(_UpdateTime());
}

void GameManager::OnDestroy() {
    if (instance != this) return;
    keepAlive_.kill();
    energyClock_.kill();
    for (engine::RoutineHandle& watchdog : RequestServerTime) watchdog.kill();
    instance = nullptr;
    GameManagerTables::instance = nullptr;
}

engine::Routine GameManager::_UpdateTime() {
    while (true) {
        co_await engine::WaitForSeconds(kKeepAliveSeconds);
        ZoneSendUtil::PingSendUtil();
        co_await engine::NextFrame();
    }
}

void GameManager::showNoti(const std::string& text, bool isText) {
    TempNoti* noti = TempNoti::create(transform());
    if (isText) {
        noti->setText(text);
    } else {
        noti->setNoti(text);
    }
}

void GameManager::showNotiConfirm(std::optional<std::string> text, engine::GameObject* target,
                                  Action onOk, const std::string& btnYes, const std::string& btnNo,
                                  Action onNo) {
    if (!text) return;
    DialogConfirm* dialog = openDialog(NotiConfirmPrf);
    if (!dialog) return;
    dialog->SetCallback(target, std::move(onOk), false, std::move(onNo));
    dialog->setText(std::move(*text));
    // Given labels are used as they are, an empty one included, once either is given.
    if (!btnYes.empty() || !btnNo.empty()) {
        dialog->SetBtnText(btnYes, btnNo);
    } else {
        dialog->SetBtnText(Translate("retry"), Translate("Quit"));
    }
}

void GameManager::showDialogConfirm(std::optional<std::string> text, engine::GameObject* target,
                                    Action onOk, Action onNo) {
    if (!text) return;
    DialogConfirm* dialog = openDialog(DialogConfirmOneBtn);
    if (!dialog) return;
    dialog->SetCallback(target, std::move(onOk), false, std::move(onNo));
    dialog->setText(std::move(*text));
    dialog->SetBtnText(Translate("Confirm"), Translate("Quit"));
}

void GameManager::showNotiConfirmDisConnect(std::optional<std::string> text,
                                            engine::GameObject* target, Action onOk) {
    if (!text) return;
    DialogConfirm* dialog = openDialog(NotiDisconnect);
    if (!dialog) return;
    dialog->SetCallback(target, std::move(onOk), false, nullptr);
    dialog->setText(std::move(*text));
    // Its one button is the OK; captioned here so a language change reaches it.
    dialog->SetBtnText(Translate("Confirm"), {});
}

void GameManager::showLoading(TypeLoading kind) {
    if (LoadingManager::Instance) LoadingManager::Instance->Show(kind);
}

void GameManager::hideLoading() {
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
}

void GameManager::SetDefault() {
    RoomVO = M_Room{};
    // A table that no longer reads keeps its previous contents: the lost-connection handling
    // that called us must still reload the start scene.
    try {
        loadStationDict();
        loadQuestTables();
    } catch (const TableError& error) {
        engine::log::error("tables not read again after the lost connection: ", error.what());
    }
    current_area = -1;
    current_station = -1;
    rebattle_station = -1;
    m_uidFriendOffline = -1;
}

void GameManager::setLocalization(const engine::Localization* localization) {
    localizationInUse() = localization;
}

std::optional<std::string> GameManager::FindTerm(std::string_view term) {
    const engine::Localization* localization = localizationInUse();
    if (!localization) return std::nullopt;
    const auto text = localization->find(term);
    if (!text) return std::nullopt;
    return std::string(*text);
}

std::string GameManager::Translate(std::string_view term) {
    return FindTerm(term).value_or(std::string(term));
}

std::string GameManager::CurrentLanguageCode() {
    const engine::Localization* localization = localizationInUse();
    if (!localization || localization->currentLanguageCode().empty()) return "en";
    return localization->currentLanguageCode();
}
