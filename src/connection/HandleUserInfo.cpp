/*
 * Routes server replies by command id through a single entry point, onMessage. Three commands are
 * dealt with before the general error check; the others pass it first and then reach a switch. A
 * branch either hands the raw reply to a screen callback or calls a handler, which reads it,
 * updates the managers and caches and notifies screens. Handlers let read errors escape, and
 * onMessage catches and logs them.
 */
#include "connection/HandleUserInfo.h"

#include <algorithm>
#include <optional>

#include "connection/CmdDefine.h"
#include "connection/ErrorCode.h"
#include "connection/LoadingManager.h"
#include "connection/RemoteConfigsManager.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "data/CacheManager.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/RepresentManager.h"

// One set serves the whole program; a closing screen must empty its entries, or a later reply
// would still call them.
HandleUserInfo::Screens HandleUserInfo::screens;

namespace {

// Calling an empty std::function throws std::bad_function_call, and entries are empty while their
// screen is absent, so the test comes first.
template <class Sink, class... Args>
void tell(const Sink& sink, Args&&... args) {
    if (sink) sink(std::forward<Args>(args)...);
}

void showNoti(const std::string& text, bool isText) {
    if (GameManager::instance) GameManager::instance->showNoti(text, isText);
}

/// The error rule: false when the reply carries a non-zero "ec" (shown, or only logged).
bool succeeded(const engine::ParamObject& params, bool toast) {
    const std::int16_t code = params.getShort("ec");
    if (code == 0) return true;
    const std::string text = std::to_string(code);
    if (toast) {
        showNoti(text, false);
    } else {
        engine::log::warn("user reply error ", text, ": ",
                          ErrorCode::description(text).value_or("unknown code"));
    }
    return false;
}

struct GameServer {
    std::string zone;
    std::int32_t port = 0;
};

/// The zone and port a switch reply names; none (logged) when they do not read, so a broken
/// reply leaves the player connected where they are.
std::optional<GameServer> readGameServer(const engine::ParamObject& params, const char* reply) {
    const auto zone = params.tryGetText("zone");
    const auto port = params.tryGetInt("port");
    // TCP ports run from 1 to 65535, so 0 and 65536 are both refused. Zone and port are judged
    // together: a caller gets a full pair or nothing.
    DATA_FAIL_IF(!zone || zone->empty() || !port || *port < 1 || *port > 65535, std::nullopt, reply,
                 " reply: no readable \"zone\" and \"port\"");
    return GameServer{std::string(*zone), *port};
}

bool giftKind(C_Enum::Represent kind) {
    return kind == C_Enum::Represent::MONEY || kind == C_Enum::Represent::SPECIAL_ITEM ||
           kind == C_Enum::Represent::FRAGMENT_HERO;
}

}  // namespace

void HandleUserInfo::onMessage(const engine::ParamObject& params) {
    try {
        // Read ahead of the error code, because the id decides whether an error is shown, only
        // logged, or left to the receiver.
        const std::int32_t cmdid = params.getInt(CmdDefine::CMDID);
        if (cmdid == CmdDefine::OTHER_PLAYER_INFO) {
            // Hidden before the error check, so a refused request also takes the loading display
            // away.
            if (LoadingManager::Instance) LoadingManager::Instance->Hide();
            if (succeeded(params, false)) tell(screens.otherPlayer, params);
            return;
        }
        if (cmdid == CmdDefine::GET_INFO_VIP) {
            if (succeeded(params, false)) handleGetInfo(params);
            return;
        }
        if (cmdid == CmdDefine::BATTLE_PVP_OFFLINE) {
            // Goes out ahead of succeeded, so the callback also gets replies with a non-zero code
            // and error handling is left to it.
            tell(screens.offlineFight, params);
            return;
        }
        const bool ok = succeeded(params, true);
        // The callback hears both outcomes: code 0 gives true, another code gives false after the
        // error is shown. It has to stand before the early return, or a refusal would not reach
        // it.
        if (cmdid == CmdDefine::UPDATE_AVATAR) tell(screens.avatarChange, ok);
        if (!ok) {
            if (cmdid == CmdDefine::LINK_ACCOUNT) tell(screens.linkError);
            return;
        }
        switch (cmdid) {
            case CmdDefine::PROFILE_INFO:
                tell(screens.profileInfo, params);
                return;
            case CmdDefine::UPDATE_DNAME:
                handleUpdateDname(params);
                return;
            case CmdDefine::GET_SERVER_LIST:
                tell(screens.serverList, params);
                return;
            case CmdDefine::GET_SETTING:
                tell(screens.setting, params);
                return;
            case CmdDefine::GET_SERVER_INFO:
                handleGetServerInfo(params);
                return;
            case CmdDefine::GIFT_CODE:
                handleGiftCode(params);
                return;
            case CmdDefine::GET_CHANNEL_LIST:
                handleGetListChannel(params);
                return;
            case CmdDefine::CHANGE_CHANNEL:
                if (NotiManager::instance) NotiManager::instance->RecNoti(false, {"chat#type_1"});
                return;
            case CmdDefine::SWITCH_ACCOUNT:
                handleSwitchAccount(params);
                return;
            case CmdDefine::LINK_ACCOUNT:
                showNoti("S1001", true);
                tell(screens.linkSuccess);
                return;
            case CmdDefine::SUPPORT:
                showNoti("S1000", true);
                tell(screens.supportSent);
                return;
            case CmdDefine::GET_HONOR_BENEFIT:
                tell(screens.honorClaimed, params);
                return;
            case CmdDefine::GET_HONOR_INFO:
                tell(screens.honorStatus, params);
                return;
            case CmdDefine::GET_HONOR_NOTI:
                handleHonorNoti(params);
                return;
            default:
                return;  // the rest change nothing beyond the error rule
        }
    } catch (const engine::ParamReadError& error) {
        // An unreadable reply ends here, so its exception does not reach the event pump; other
        // exception types still pass.
        engine::log::error("user reply: ", error.what());
    }
}

void HandleUserInfo::handleUpdateDname(const engine::ParamObject& params) {
    const std::string& name = params.getText("dName");
    // Told before the GameManager check, so an open screen shows the new name even with no player
    // record to update.
    tell(screens.displayName, name);
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    manager->m_User.dName = name;
    // With cheatTut off and first_server true the flag is false and the tutorial goes on; either
    // one changed makes it true.
    tell(screens.tutorialRenamed, ServersManager::cheatTut || !manager->m_User.first_server);
}

void HandleUserInfo::handleGetServerInfo(const engine::ParamObject& params) {
    // Read before anything is written: a bad zone or port leaves managers, screens and connection
    // as they were.
    const auto server = readGameServer(params, "server info");
    if (!server) return;
    if (ServersManager* servers = ServersManager::instance) {
        servers->nameActive = server->zone;
        servers->port = server->port;
    }
    // Set before the restart, so it already holds when the start-up work begins.
    if (GameManager::instance) GameManager::instance->reConnect = true;
    tell(screens.closeServerSwitch);
    restartOnNewServer();
}

void HandleUserInfo::handleSwitchAccount(const engine::ParamObject& params) {
    const auto server = readGameServer(params, "account switch");
    if (!server) return;
    const auto token = params.tryGetText("tk");
    // Stops the switch while nothing is stored yet; going on would close the connection without a
    // new token to log in with.
    DATA_FAIL_IF_VOID(!token || token->empty(), "account switch reply: no login token");
    // Stored before the connection closes, so an app killed now logs in to the new account.
    engine::PlayerPrefs::SetString("loginToken", *token);
    engine::PlayerPrefs::Save();
    if (ServersManager* servers = ServersManager::instance) {
        servers->nameActive = server->zone;
        servers->port = server->port;
    }
    tell(screens.closeAccountManagement);
    restartOnNewServer();
}

// Callers write the new zone and port first. They fill nameActive and not zoneActive, so the
// removal goes by zoneActive rather than by the zone the reply named.
void HandleUserInfo::restartOnNewServer() {
    SmartFoxConnection::removeServerConn(ServersManager::zoneActive, true);
    if (RemoteConfigsManager::instance) RemoteConfigsManager::instance->FetchRemoteConfiguration();
}

// An element that is not an object is logged and skipped, while a ParamReadError inside an object
// leaves the method, so no popup opens. When no gift is of a suitable kind, the callback still
// runs, with an empty list.
void HandleUserInfo::handleGiftCode(const engine::ParamObject& params) {
    std::vector<M_ItemRes> items;
    const engine::ParamArray& gifts = params.getArray("gift");
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        const engine::ParamObject* gift = gifts.tryGetObject(i);
        if (!gift) {
            engine::log::error("gift code reply: element ", i, " is not an object");
            continue;
        }
        const std::string& id = gift->getText("id");
        if (!giftKind(RepresentManager::fromID(id))) continue;
        M_ItemRes item;
        item.id = id;
        item.amount = static_cast<std::int32_t>(gift->getLong("amount"));
        items.push_back(std::move(item));
    }
    tell(screens.showRewards, items);
}

void HandleUserInfo::handleGetListChannel(const engine::ParamObject& params) {
    std::vector<ChatChannelRow> channels;
    const engine::ParamArray& list = params.getArray("list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::ParamObject* row = list.tryGetObject(i);
        if (!row) {
            engine::log::error("channel list reply: element ", i, " is not an object");
            continue;
        }
        ChatChannelRow channel{.id = row->getText("id"),
                               .name = row->getText("name"),
                               .is_in = row->getBool("in"),
                               .is_full = row->getBool("full")};
        // Ids must be unique in the list the screen gets, and the first row wins: ids 1, 2, 1 give
        // two rows.
        const bool repeated =
            std::any_of(channels.begin(), channels.end(),
                        [&](const ChatChannelRow& c) { return c.id == channel.id; });
        if (repeated) {
            engine::log::error("channel list reply repeats channel ", channel.id);
            continue;
        }
        channels.push_back(std::move(channel));
    }
    tell(screens.channelList, channels);
}

void HandleUserInfo::handleGetInfo(const engine::ParamObject& params) {
    const engine::ParamArray& list = params.getArray("list");
    // Position tells the timers apart: element 0 is ArchMage, element 1 Protector. Both must be
    // objects before either cache changes; objects after the second are ignored.
    const engine::ParamObject* archMage = list.tryGetObject(0);
    const engine::ParamObject* protector = list.tryGetObject(1);
    DATA_FAIL_IF_VOID(!archMage || !protector, "VIP times reply holds ", list.size(),
                      " objects, not two");
    CacheManager::TimeVip_ArchMage = archMage->getInt("time");
    CacheManager::TimeVip_Protector = protector->getInt("time");
    tell(screens.vipTimesChanged);
}

void HandleUserInfo::handleHonorNoti(const engine::ParamObject& params) {
    // Without a GameManager the level is not even read, but the callback still runs.
    if (GameManager::instance) GameManager::instance->m_User.vip = params.getInt("level");
    tell(screens.playerInfoChanged);
}
