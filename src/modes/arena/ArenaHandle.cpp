/*
 * Turns the arena's answers into typed data and passes it to the arena screen. onMessage picks a
 * handler by command number; the handler checks the error code through succeeded, has a parse
 * function build the whole result, and only then touches GameManager or ArenaUI. A reply that
 * throws while being parsed therefore leaves both as they were. The parse functions keep no state
 * and share the helpers below for lists, heroes and rank records.
 */
#include "modes/arena/ArenaHandle.h"

#include <algorithm>
#include <string>

#include "connection/CmdDefine.h"
#include "connection/GameHandleExtension.h"
#include "connection/LoadingManager.h"
#include "data/M_Character.h"
#include "data/ReplyLists.h"
#include "modes/arena/ArenaUI.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"

namespace {

void hideLoading() {
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
}

/// Logs the reply; false after the error toast for a non-zero "ec". `hideOnError`: the
/// spinner of the request goes before the toast, which it would otherwise cover for 20 s.
bool succeeded(const char* what, const engine::ParamObject& params, bool hideOnError = false) {
    // The dump is written before the code is read, so a refused reply still appears in the log.
    engine::log::info("arena ", what, ": ", params.dump());
    const std::int16_t code = params.getShort("ec");
    if (code == 0) return true;
    if (hideOnError) hideLoading();
    // The numeric code itself is passed as the toast's text key, so code 12 is passed as "12".
    if (GameManager::instance) GameManager::instance->showNoti(std::to_string(code), false);
    return false;
}

// Calls `read` for the objects of the array under `key`, in the order of the reply. A missing
// array means no calls, so the lists built on this helper come out empty instead of failing.
template <class Read>
void forEachObject(const engine::ParamObject& params, const char* key, Read read) {
    const engine::ParamArray* array = params.tryGetArray(key);
    if (!array) return;
    // The loop bound comes from reply_lists::readCount, not straight from the array's size, so the
    // limit on a list's length is decided in one place.
    const std::size_t count = reply_lists::readCount(array->size(), key);
    for (std::size_t i = 0; i < count; ++i) read(array->getObject(i));
}

// `hashKey` is a parameter because the replies name the hero's hash differently: the scene's team
// uses "hashH", the formation's hero list "hashHero".
std::shared_ptr<M_Character> heroFrom(const engine::ParamObject& entry, const char* hashKey) {
    auto hero = std::make_shared<M_Character>();
    hero->type = C_Enum::CharacterType::Hero;
    hero->id = entry.getText("id");
    hero->star = entry.getShort("star");
    hero->level = entry.getShort("level");
    hero->power = entry.getInt("power");
    hero->hash = entry.getText(hashKey);
    hero->blessing = entry.getBool("blessing");
    // Comes after the fields of the reply are set, so it works on this hero's id, star and level
    // and not on the defaults.
    hero->UpdateConfig();
    return hero;
}

std::vector<std::shared_ptr<M_Character>> heroesFrom(const engine::ParamObject& params,
                                                     const char* key, const char* hashKey) {
    std::vector<std::shared_ptr<M_Character>> heroes;
    forEachObject(params, key, [&](const engine::ParamObject& entry) {
        heroes.push_back(heroFrom(entry, hashKey));
    });
    return heroes;
}

// A 64-bit field that may be absent: a record without "uid" gets 0 instead of dropping the whole
// reply.
std::int64_t longOf(const engine::ParamObject& entry, const char* key) {
    return entry.tryGetLong(key).value_or(0);
}

}  // namespace

// Until this has run, arena answers have no route to onMessage.
void ArenaHandle::registerHandler() {
    GameHandleExtension::registerHandler(ResponseHandler::ArenaHandle, &onMessage);
}

// Entry point for the arena's answers. The command number is read inside the try as well, so a
// reply without a readable one is logged and dropped like any other malformed reply. Unknown
// commands are ignored without a log line.
void ArenaHandle::onMessage(const engine::ParamObject& params) {
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::LOAD_SCENE_ARENA:
                handleLoadSceneArena(params);
                break;
            case CmdDefine::LIST_FIGHTING_ARENA:
            // A refresh is answered in the same form as the first list, so both commands share one
            // handler and the new opponents go the same way as the old.
            case CmdDefine::REFRESH_FIGHTING_ARENA:
                handleGetListFightingArena(params);
                break;
            case CmdDefine::BUY_TICKET_ARENA:
                handleBuyTicketArena(params);
                break;
            case CmdDefine::FIGHTING_ARENA:
                handleFightingArena(params);
                break;
            case CmdDefine::LOAD_FORMATION:
                handleLoadSceneBattleSetup(params);
                break;
            case CmdDefine::GET_LIST_RECORDS_ARENA:
                handleGetListRecordArena(params);
                break;
            default:
                break;
        }
    } catch (const engine::ParamReadError& error) {
        engine::log::error("arena answer dropped: ", error.what());
    }
}

M_RankL ArenaHandle::rankFrom(const engine::ParamObject& entry) {
    M_RankL record;
    record.uid = longOf(entry, "uid");
    record.aId = entry.getText("aid");
    record.name = entry.getText("name");
    record.level = entry.getInt("level");
    record.rank = entry.getInt("rank");
    record.power = entry.getInt("power");
    record.point = entry.getInt("point");
    record.frameId = entry.getInt("frame");
    return record;
}

std::vector<M_RankL> ArenaHandle::rankListFrom(const engine::ParamObject& params, const char* key) {
    std::vector<M_RankL> list;
    forEachObject(params, key,
                  [&](const engine::ParamObject& entry) { list.push_back(rankFrom(entry)); });
    return list;
}

ArenaSceneData ArenaHandle::parseScene(const engine::ParamObject& params) {
    ArenaSceneData data;
    data.timeLeft = params.getInt("time");
    // Without "user_info" the player's record keeps the defaults of M_RankL, and the rest of the
    // scene is still read.
    if (const engine::ParamObject* own = params.tryGetObject("user_info"))
        data.myRank = rankFrom(*own);
    data.rankList = rankListFrom(params, "rank");
    data.team = heroesFrom(params, "team", "hashH");
    data.free = params.getShort("free");
    return data;
}

ArenaFormationData ArenaHandle::parseFormation(const engine::ParamObject& params) {
    ArenaFormationData data;
    data.heroes = heroesFrom(params, "listHero", "hashHero");
    // The saved team is optional; checking for the array first leaves `team` empty when the reply
    // has none.
    if (params.tryGetArray("team")) data.team = params.getTextArray("team");
    return data;
}

std::vector<M_ArenaRecord> ArenaHandle::parseRecords(const engine::ParamObject& params) {
    std::vector<M_ArenaRecord> records;
    forEachObject(params, "list", [&](const engine::ParamObject& entry) {
        M_ArenaRecord record;
        record.idRecord = entry.getText("id");
        record.isWin = entry.getBool("win");
        record.point = entry.getInt("point");
        record.time = entry.getInt("time");
        // Read field by field and not through rankFrom: the opponent's rank and point are not
        // taken from this object, so both keep their defaults. The battle's own points are in
        // record.point.
        if (const engine::ParamObject* user = entry.tryGetObject("user_info")) {
            record.userRank.uid = longOf(*user, "uid");
            record.userRank.aId = user->getText("aid");
            record.userRank.name = user->getText("name");
            record.userRank.level = user->getInt("level");
            record.userRank.power = user->getInt("power");
            record.userRank.frameId = user->getInt("frame");
        }
        records.push_back(std::move(record));
    });
    // Turns the order of the reply round: entries A, B, C are returned as C, B, A.
    std::reverse(records.begin(), records.end());
    return records;
}

void ArenaHandle::handleLoadSceneArena(const engine::ParamObject& params) {
    if (!succeeded("scene", params)) return;
    const ArenaSceneData data = parseScene(params);
    // Stored apart from the screen update, so the count is right for other users of GameManager
    // even when no arena screen exists.
    if (GameManager::instance) GameManager::instance->nbFreeArena = data.free;
    if (ArenaUI::Instance)
        ArenaUI::Instance->SetData(data.myRank, data.rankList, data.team, data.timeLeft);
}

void ArenaHandle::handleGetListFightingArena(const engine::ParamObject& params) {
    if (!succeeded("opponents", params)) return;
    std::vector<M_RankL> opponents = rankListFrom(params, "list");
    if (ArenaUI::Instance) ArenaUI::Instance->HandleGetListFighting(std::move(opponents));
}

// The reply's content is not read beyond its error code; the screen is told to update its tickets
// after the success toast.
void ArenaHandle::handleBuyTicketArena(const engine::ParamObject& params) {
    if (!succeeded("tickets", params)) return;
    if (GameManager::instance) GameManager::instance->showNoti("S1008", false);
    if (ArenaUI::Instance) ArenaUI::Instance->UpdateTicket();
}

void ArenaHandle::handleFightingArena(const engine::ParamObject& params) {
    // Comes before any field is read, so the overlay goes even if reading the error code throws.
    hideLoading();
    // The result is not needed: the call is made for its log line and error toast, and a
    // successful answer needs no further step here.
    succeeded("attack", params);
}

// Passes true so that a refusal takes the loading overlay away. On success this handler leaves the
// overlay alone and only passes the data on.
void ArenaHandle::handleLoadSceneBattleSetup(const engine::ParamObject& params) {
    if (!succeeded("formation", params, true)) return;
    const ArenaFormationData data = parseFormation(params);
    if (ArenaUI::Instance) ArenaUI::Instance->HandleLoadSceneBattleSetup(data.heroes, data.team);
}

void ArenaHandle::handleGetListRecordArena(const engine::ParamObject& params) {
    if (!succeeded("records", params, true)) return;
    const std::vector<M_ArenaRecord> records = parseRecords(params);
    if (ArenaUI::Instance) ArenaUI::Instance->HandleGetListRecords(records);
}
