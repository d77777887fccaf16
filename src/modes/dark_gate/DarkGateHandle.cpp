/*
 * Turns server replies about the dark-gate events into records and hands them to the screen that
 * shows them. onMessage picks a handler by command id; the handler first checks the error code,
 * then parses, then looks up the screen. Event lists go to the expedition screen; attempts, ranks
 * and history go to the raid screen. Nothing is kept here between messages, so a reply whose
 * screen is gone has no effect beyond the log and a possible error toast.
 */
#include "modes/dark_gate/DarkGateHandle.h"

#include <string>
#include <utility>

#include "connection/CmdDefine.h"
#include "connection/ErrorCode.h"
#include "connection/GameHandleExtension.h"
#include "modes/common/ModeReply.h"
#include "modes/dark_gate/BossRaid.h"
#include "modes/dark_gate/Expedition.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"

namespace {

/// Logs the reply; false after the error toast for a non-zero "ec".
bool succeeded(const char* what, const engine::ParamObject& params) {
    ENGINE_LOG_DEV("dark gate ", what, ": ", params.dump());
    const std::int16_t code = params.getShort("ec");
    if (code == 0) return true;
    const std::string text = std::to_string(code);
    ENGINE_LOG_DEV("dark gate ", what,
                   " refused: ", ErrorCode::description(text).value_or("(unknown code)"));
    if (GameManager::instance) GameManager::instance->showNoti(text, false);
    return false;
}

/// Each object element of the array `key`; a null or non-object element is logged and given
/// as null.
template <class Read>
void forEachElement(const engine::ParamObject& params, const char* key, Read read) {
    const engine::ParamArray* array = params.tryGetArray(key);
    if (!array) {
        engine::log::error("dark gate reply without \"", key, "\"");
        return;
    }
    // The index passed on is the element's place in the array, counting null ones, so callers can
    // derive a rank from it.
    for (std::size_t i = 0; i < array->size(); ++i) read(i, array->at(i).object());
}

/// The raid screen that asked; a reply that comes after it closed (the event's end closes it)
/// is dropped with a warning.
BossRaid* raid(const char* what) {
    BossRaid* screen = BossRaid::instance;
    if (!screen) engine::log::warn("dark gate ", what, " without the raid screen; dropped");
    return screen;
}

}  // namespace

void DarkGateHandle::registerHandler() {
    GameHandleExtension::registerHandler(ResponseHandler::DarkGateHandle, &onMessage);
}

// A ParamReadError from any handler ends up here and drops the rest of that message, so one
// malformed reply doesn't reach the caller as an exception.
void DarkGateHandle::onMessage(const engine::ParamObject& params) {
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::GET_INFO_EVENT:
                handleGetInfoEvents(params);
                break;
            case CmdDefine::UPDATE_STATUS_EVENT:
                handleUpdateStatusEvent(params);
                break;
            // Both kinds share a handler and the kind isn't passed on: the raid screen applies the
            // reply to the kind it is showing.
            case CmdDefine::GET_INFO_DARK_REALM:
            case CmdDefine::GET_INFO_ENDLESS_NIGHT:
                handleGetInfoEvent(params);
                break;
            case CmdDefine::GET_RANKS_DARK_REALM:
            case CmdDefine::GET_RANKS_ENDLESS_NIGHT:
                handleGetRanks(params);
                break;
            case CmdDefine::GET_RANK_DARK_REALM:
            case CmdDefine::GET_RANK_ENDLESS_NIGHT:
                handleGetRank(params);
                break;
            case CmdDefine::GET_LOGS_DARK_REALM:
            case CmdDefine::GET_LOGS_ENDLESS_NIGHT:
                handleGetLogs(params);
                break;
            case CmdDefine::CHALLENGE_DARK_REALM:
            case CmdDefine::CHALLENGE_ENDLESS_NIGHT:
                handleChallenge(params);
                break;
            default:
                break;
        }
    } catch (const engine::ParamReadError& error) {
        engine::log::error("dark gate answer dropped: ", error.what());
    }
}

std::vector<M_TimeEvent> DarkGateHandle::readEvents(const engine::ParamObject& params) {
    std::vector<M_TimeEvent> events;
    forEachElement(params, "events", [&](std::size_t i, const engine::ParamObject* event) {
        if (!event) {
            engine::log::error("dark gate event ", i, " is not an object; left out");
            return;
        }
        events.emplace_back(*event);
    });
    return events;
}

// The entry and its rank must both be present. If either is missing the result is a record without
// an entry and rank 0, rather than a half-filled one.
M_RankL DarkGateHandle::readOwnRank(const engine::ParamObject& params, const char* infoKey,
                                    const char* rankKey, std::int32_t type) {
    const engine::ParamObject* info = params.tryGetObject(infoKey);
    const auto rank = params.tryGetInt(rankKey);
    if (!info || !rank) return M_RankL(nullptr, type, 0);
    return M_RankL(info, type, *rank);
}

std::vector<M_History> DarkGateHandle::readLogs(const engine::ParamObject& params) {
    std::vector<M_History> logs;
    forEachElement(params, "logs", [&](std::size_t, const engine::ParamObject* log) {
        M_History record;
        // A null element still adds a default record, so the history keeps one row per element
        // sent. In a real one the time is read as required, while a missing score counts as 0.
        if (log) {
            record.time = log->getInt("time");
            record.point = log->tryGetLong("point").value_or(0);
        }
        logs.push_back(record);
    });
    return logs;
}

void DarkGateHandle::handleGetInfoEvents(const engine::ParamObject& params) {
    if (!succeeded("event list", params)) return;
    std::vector<M_TimeEvent> events = readEvents(params);
    Expedition* expedition = Expedition::instance;
    // The list is expected only while the expedition screen exists, so its absence is reported;
    // the status push below treats the same case as normal and returns quietly.
    DATA_FAIL_IF_VOID(!expedition, "dark gate event list without the expedition screen");
    expedition->RecInfoEvents(std::move(events));
}

void DarkGateHandle::handleUpdateStatusEvent(const engine::ParamObject& params) {
    if (!succeeded("status push", params)) return;
    if (!Expedition::instance) return;
    std::vector<M_TimeEvent> events = readEvents(params);
    BossRaid* screen = BossRaid::instance;
    // Leaving the raid comes before the new events are delivered, so the expedition screen doesn't
    // rebuild its list under an open raid. A raid screen that exists but is hidden is left alone.
    if (screen && screen->gameObject()->activeInHierarchy()) screen->Back();
    // The back may have closed the screens.
    if (Expedition* expedition = Expedition::instance) expedition->RecInfoEvents(std::move(events));
}

void DarkGateHandle::handleGetInfoEvent(const engine::ParamObject& params) {
    if (!succeeded("event info", params)) return;
    // Only the two attempt counters are filled; the rest of the event keeps its defaults, so the
    // receiver must not take other fields from it.
    M_TimeEvent event;
    event.remain_turn = params.getInt("remaining_turn");
    event.max_turn = params.getInt("max_turn");
    if (BossRaid* screen = raid("event info")) screen->RecInfoEvent(event);
}

void DarkGateHandle::handleGetRanks(const engine::ParamObject& params) {
    if (!succeeded("rank lists", params)) return;
    const auto readList = [&params](const char* key, std::int32_t type) {
        std::vector<M_RankL> ranks;
        forEachElement(params, key, [&](std::size_t i, const engine::ParamObject* entry) {
            // The rank comes from the position, not from the entry: index 0 is rank 1, and a null
            // element at index 2 still uses up rank 3.
            ranks.emplace_back(entry, type, static_cast<std::int32_t>(i) + 1);
        });
        return ranks;
    };
    std::vector<M_RankL> solo = readList("solo", 0);
    std::vector<M_RankL> alliance = readList("alliance", 1);
    BossRaid* screen = raid("rank lists");
    if (!screen) return;
    // Both lists are parsed before the screen is touched, so a read error in either leaves the old
    // rankings in place. The player's own entries follow from the same reply.
    screen->RecRanks(std::move(solo), std::move(alliance));
    screen->RecRank(readOwnRank(params, "solo_rank_info", "solo_rank", 0),
                    readOwnRank(params, "alliance_rank_info", "alliance_rank", 1));
}

void DarkGateHandle::handleGetRank(const engine::ParamObject& params) {
    if (!succeeded("own ranks", params)) return;
    // Here the two rank numbers are read as required, unlike in readOwnRank, while the entries may
    // be null and then give records without an entry.
    M_RankL solo(params.tryGetObject("solo_rank_info"), 0, params.getInt("solo_rank"));
    M_RankL alliance(params.tryGetObject("alliance_rank_info"), 1, params.getInt("alliance_rank"));
    if (BossRaid* screen = raid("own ranks")) screen->RecRank(std::move(solo), std::move(alliance));
}

void DarkGateHandle::handleGetLogs(const engine::ParamObject& params) {
    if (!succeeded("history", params)) return;
    std::vector<M_History> logs = readLogs(params);
    if (BossRaid* screen = raid("history")) screen->RecLogs(std::move(logs));
}

// An accepted challenge needs nothing more here. A refused one has already shown its error toast
// inside succeeded before the refusal is passed on to ModeReply.
void DarkGateHandle::handleChallenge(const engine::ParamObject& params) {
    if (succeeded("challenge", params)) return;
    ModeReply::fightRefused();
}
