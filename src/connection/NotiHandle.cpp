#include "connection/NotiHandle.h"

#include <algorithm>

#include "connection/CmdDefine.h"
#include "connection/ErrorCode.h"
#include "connection/GameHandleExtension.h"
#include "connection/LoadingManager.h"
#include "data/CacheManager.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"

NotiHandle::Screens NotiHandle::screens;

namespace {

template <class Sink, class... Args>
void tell(const Sink& sink, Args&&... args) {
    if (sink) sink(std::forward<Args>(args)...);
}

/// The error rule: a non-zero "ec" goes to the toast (and, with logCode, to the log first).
bool succeeded(const engine::ParamObject& params, bool logCode) {
    const std::int16_t code = params.getShort(CmdDefine::ERROR_CODE);
    if (code == 0) return true;
    const std::string text = std::to_string(code);
    if (logCode) {
        engine::log::warn("notify error ", text, ": ",
                          ErrorCode::description(text).value_or("unknown code"));
    }
    if (GameManager::instance) GameManager::instance->showNoti(text, false);
    return false;
}

/// Hands the reply's "notify" ids to the badge tree; a reply without them changes nothing.
void applyServerIds(const engine::ParamObject& params, bool lit) {
    if (!params.containsKey("notify")) return;
    if (!NotiManager::instance) return;
    NotiManager::instance->RecNotiSv(lit, params.getTextArray("notify"));
}

const std::string* firstContaining(const std::vector<std::string>& ids, std::string_view part) {
    const auto found = std::find_if(ids.begin(), ids.end(), [part](const std::string& id) {
        return id.find(part) != std::string::npos;
    });
    return found == ids.end() ? nullptr : &*found;
}

}  // namespace

void NotiHandle::registerHandler() {
    GameHandleExtension::registerHandler(ResponseHandler::NotiHandle, &NotiHandle::onMessage);
}

void NotiHandle::onMessage(const engine::ParamObject& params) {
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::REMOVE_NOTIFY:
                return handleRemoveNotify(params);
            case CmdDefine::ADD_NOTIFY:
                return handleAddNotify(params);
            case CmdDefine::NOTIFY_MODEL:
                return handleNotifYModel(params);
            default:
                return;
        }
    } catch (const engine::ParamReadError& failure) {
        engine::log::error("notify reply unreadable: ", failure.what());
    }
}

void NotiHandle::handleRemoveNotify(const engine::ParamObject& params) {
    if (succeeded(params, true)) applyServerIds(params, false);
}

void NotiHandle::handleAddNotify(const engine::ParamObject& params) {
    if (succeeded(params, true)) applyServerIds(params, true);
}

void NotiHandle::handleNotifYModel(const engine::ParamObject& params) {
    if (!succeeded(params, false)) return;
    const std::vector<std::string> ids = params.getTextArray("list");
    CacheManager::specialEvent = !ids.empty();
    if (ids.empty()) return;
    GameManager::AddEvent_ChangeScene([ids] { runOffers(ids); });
    GameManager::AddEvent_ChangeScene([ids] { openChristmasBoard(ids); });
}

void NotiHandle::runOffers(const std::vector<std::string>& ids) {
    if (const std::string* rizirez = firstContaining(ids, "rizirez")) {
        tell(screens.showText_InDuration, std::string(kPixieOfferText), kPixieSeconds);
        if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
        tell(screens.SendGetInfo, *rizirez);
    } else {
        for (const std::string& id : ids) {
            if (id == "welcome") {
                tell(screens.ShowCheck_In, true);
            } else {
                tell(screens.SendGetInfo, id);
            }
        }
    }
    tell(screens.showBannerSpecialEvent, CacheManager::specialEvent);
}

void NotiHandle::openChristmasBoard(const std::vector<std::string>& ids) {
    if (const std::string* christmas = firstContaining(ids, "christmas")) {
        tell(screens.showBoardSpecial_Noti, true, *christmas);
    }
}
