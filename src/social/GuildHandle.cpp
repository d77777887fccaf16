/*
 * Turns the server's guild replies into changes of the alliance screen, the badges and the reward
 * popup. onMessage picks a handler by command number; the handler checks "ec", reads its records
 * and then reaches the screen through GuildUI::instance, which can be null. A ParamReadError
 * thrown while reading ends the handler and is logged in onMessage, so the order of reading and
 * changing decides what a malformed reply leaves behind. Create and join replies send a further
 * GoToGuild request. Its reply fills m_curtGuild, which the check-in, gift, office and
 * contribution handlers then update in place.
 */
#include "social/GuildHandle.h"

#include <string>
#include <vector>

#include "battle/RewardConditions.h"
#include "connection/CmdDefine.h"
#include "connection/LoadingManager.h"
#include "data/JsonRecord.h"
#include "data/ReplyLists.h"
#include "data/TableError.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/RepresentManager.h"
#include "social/GuildEntries.h"
#include "social/GuildOffices.h"
#include "social/GuildSendUtil.h"
#include "social/GuildUI.h"

namespace {

constexpr std::int16_t kGuildExists = 180;
constexpr const char* kCheckInBadge = "al_chat#al_checkin";
constexpr const char* kJoinedNotice = "Request Join Guild Success!";
constexpr const char* kGiftExp = "RES1026";

std::int16_t errorCode(const engine::ParamObject& params) {
    return params.getShort("ec");
}

/// True when "ec" is 0; otherwise the error toast.
bool succeeded(const engine::ParamObject& params) {
    const std::int16_t code = errorCode(params);
    if (code == 0) return true;
    // The code is passed as plain decimal text, so 180 is handed over as "180". The flag is false
    // here and true for the success notices.
    if (GameManager::instance) GameManager::instance->showNoti(std::to_string(code), false);
    return false;
}

void badge(bool on, const std::string& id) {
    if (NotiManager::instance) NotiManager::instance->RecNoti(on, {id});
}

// Shared by the guild search and by handleGoToGuild for a player without a guild. A missing "list"
// is logged and gives an empty result, so the caller still refreshes the screen.
std::vector<M_Guild> summaries(const engine::ParamObject& params) {
    std::vector<M_Guild> guilds;
    const engine::ParamArray* list = params.tryGetArray("list");
    if (!list) {
        engine::log::error("guild reply: \"list\" is missing or not an array");
        return guilds;
    }
    const std::size_t count = reply_lists::readCount(list->size(), "guild list");
    for (std::size_t i = 0; i < count; ++i)
        guilds.push_back(guild_entries::readSummary(list->getObject(i)));
    return guilds;
}

/// The reward popup over the rewards' popup records; its close flies the icons.
void showRewards(const std::vector<guild_entries::Reward>& rewards) {
    if (!GameManager::instance) return;
    RewardConditions::RewardList entries;
    // popupEntry gives null for kinds the popup does not list, so the popup can receive fewer
    // entries than there are rewards, or none.
    for (const auto& reward : rewards)
        if (auto entry = guild_entries::popupEntry(reward)) entries.push_back(std::move(entry));
    GameManager::instance->showRewardPrf(
        entries, nullptr,
        [] {
            // The screen is looked up again when the popup closes, because it can be gone by then.
            if (GuildUI::instance) GuildUI::instance->PlayAnimBezier();
        },
        false, true);
}

// Keeps every reward in order, including the kinds that showRewards leaves out of the popup.
std::vector<M_ItemRes> flightList(const std::vector<guild_entries::Reward>& rewards) {
    std::vector<M_ItemRes> items;
    for (const auto& reward : rewards) items.push_back(reward.item);
    return items;
}

// Common end of the join reply and the join push. Without the alliance screen neither the request
// nor the notice goes out.
void joined() {
    if (!GuildUI::instance) return;
    GuildSendUtil::GoToGuild();
    if (GameManager::instance) GameManager::instance->showNoti(kJoinedNotice, true);
}

}  // namespace

void GuildHandle::onMessage(const engine::ParamObject& params) {
    using Handler = void (*)(const engine::ParamObject&);
    // Position is meaning here: entry i serves GET_LIST_GUILD + i, so 25012 gives index 12 and
    // reaches handleClaimGiftGuild. A handler inserted or moved in the middle shifts every command
    // after it.
    static constexpr Handler kHandlers[] = {
        &handleGetListGuild,      &handleGetListGuildGift, &handleCreateGuild,
        &handleGetGuildInfo,      &handleLeaveGuild,       &handleLogGuild,
        &handleCheckInGuild,      &handleJoinGuild,        &handleRequestAccept,
        &handleNotiUserJoinGuild, &handleGoToGuild,        &handleSettingGuild,
        &handleClaimGiftGuild,    &handleRemoveGift,       &handleGetListRequest,
        &handleChangeOfficeGuild, &handleRemoveAllGift,
    };
    try {
        ENGINE_LOG_DEV("guild reply: ", params.dump());
        const std::int32_t cmdid = params.getInt(CmdDefine::CMDID);
        // The log push 31006 lies far outside the table (index 6006) and would be dropped by the
        // range check below, so it is matched first.
        if (cmdid == CmdDefine::NOTI_LOG_GUILD) return handleNotiLogGuild(params);
        const std::int32_t index = cmdid - CmdDefine::GET_LIST_GUILD;
        if (index < 0 || index >= static_cast<std::int32_t>(std::size(kHandlers))) return;
        kHandlers[index](params);
    } catch (const engine::ParamReadError& error) {
        // Only the current reply is given up. Badges and fields that the handler changed before
        // the throw keep their new values.
        engine::log::error("guild reply: ", error.what());
    }
}

void GuildHandle::handleGetListGuild(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    const std::vector<M_Guild> guilds = summaries(params);
    if (GuildUI::instance) GuildUI::instance->SetDataListGuild(guilds);
}

// A reply without "gift" is logged and still handed on as an empty list, so the screen is updated
// either way.
void GuildHandle::handleGetListGuildGift(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    std::vector<M_GiftGuildBox> gifts;
    if (const engine::ParamArray* list = params.tryGetArray("gift")) {
        const std::size_t count = reply_lists::readCount(list->size(), "guild gift list");
        gifts.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            gifts.push_back(guild_entries::readGift(list->getObject(i)));
    } else {
        engine::log::error("guild gift list without \"gift\"");
    }
    if (GuildUI::instance) GuildUI::instance->UpdateListGuildGift(gifts);
}

void GuildHandle::handleCreateGuild(const engine::ParamObject& params) {
    // Nothing of the new guild is read here; the reply to GoToGuild brings its details and
    // switches the screen.
    if (succeeded(params)) GuildSendUtil::GoToGuild();
}

void GuildHandle::handleGetGuildInfo(const engine::ParamObject& params) {
    const std::int16_t code = errorCode(params);
    if (code == kGuildExists && GuildUI::instance) GuildUI::instance->isExist = false;
    if (code != 0) return;
    // Reading comes before ShowBoxViewGuild, so a malformed reply throws while the current box is
    // still up.
    const M_Guild guild = guild_entries::readDetail(params);
    if (!GuildUI::instance) return;
    GuildUI::instance->ShowBoxViewGuild();
    GuildUI::instance->SetDataGuildOrther(guild);
}

// Serves both leaving and removing a member: "uid" names who is out. The player's own id resets
// the guild state and returns to the create box with a fresh list; another id goes to
// HandleKickFromGuild.
void GuildHandle::handleLeaveGuild(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    if (NotiManager::instance) NotiManager::instance->RemoveAll("alliance");
    const std::int64_t uid = params.getLong("uid");
    const bool own = GameManager::instance && uid == GameManager::instance->m_User.uId;
    if (GuildUI* screen = GuildUI::instance) {
        if (own) {
            screen->isExistGuild = false;
            screen->m_curtGuild = M_Guild();
            screen->ShowBoxCreateGuild();
            screen->GetListGuild();
        } else {
            screen->HandleKickFromGuild(uid);
        }
    }
    badge(false, "chat#type_2");
}

void GuildHandle::handleLogGuild(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    RootObjectLog log;
    // onMessage catches ParamReadError, while the JSON reader reports a wrong shape as TableError,
    // so that one is handled here and the log dialog stays closed.
    try {
        log = readJsonRecordText<RootObjectLog>(params.toJson());
    } catch (const TableError& error) {
        engine::log::error("guild log reply is not lists of entries: ", error.what());
        return;
    }
    if (GuildUI::instance) GuildUI::instance->ShowDialogGuildLog(log);
}

void GuildHandle::handleCheckInGuild(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    // Rewards are read before anything changes, so a malformed reply leaves the badge and the
    // checkIn flag as they were. The false selects int amounts.
    const auto rewards = guild_entries::readRewards(params, false);
    badge(false, kCheckInBadge);
    if (GuildUI* screen = GuildUI::instance) {
        screen->m_curtGuild.checkIn = true;
        // The experience is added before UpdateCheckIn, so the screen finds the raised totals in
        // m_curtGuild.
        guild_entries::addExperience(rewards, screen->m_curtGuild);
        screen->UpdateCheckIn(flightList(rewards));
    }
    showRewards(rewards);
}

void GuildHandle::handleJoinGuild(const engine::ParamObject& params) {
    if (succeeded(params)) joined();
}

void GuildHandle::handleRequestAccept(const engine::ParamObject& params) {
    // Called only for its error toast; a success changes nothing on the client. The gift removal
    // and log push handlers do the same.
    succeeded(params);
}

void GuildHandle::handleNotiUserJoinGuild(const engine::ParamObject& params) {
    if (succeeded(params)) joined();
}

void GuildHandle::handleGoToGuild(const engine::ParamObject& params) {
    // Hidden before the error check, so a refused request does not leave the loading display up.
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
    if (!succeeded(params)) return;
    if (params.getBool("inG")) {
        M_Guild guild = guild_entries::readDetail(params);
        guild.checkIn = params.getBool("check");
        // The badge is lit while the check-in is still open. It is set before the screen test, so
        // it is right even when the alliance screen does not exist.
        badge(!guild.checkIn, kCheckInBadge);
        GuildUI* screen = GuildUI::instance;
        if (!screen) return;
        // The record is stored first because SetDataGuildInfo is given the screen's own
        // m_curtGuild, not the local copy.
        screen->m_curtGuild = guild;
        screen->ShowBoxGuildInfo();
        screen->SetDataGuildInfo(screen->m_curtGuild);
        screen->isExistGuild = true;
        return;
    }
    const std::vector<M_Guild> guilds = summaries(params);
    GuildUI* screen = GuildUI::instance;
    if (!screen) return;
    screen->ShowBoxCreateGuild();
    screen->SetDataListGuild(guilds);
    screen->isExistGuild = false;
}

void GuildHandle::handleSettingGuild(const engine::ParamObject& params) {
    if (succeeded(params) && GuildUI::instance) GuildUI::instance->UpdateSettingGuild();
}

void GuildHandle::handleClaimGiftGuild(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    const std::string hash = params.getText("hash");
    // The gift's hash completes the badge id: hash "a1" clears "alliance#al_gift#item_a1". This
    // happens before the rewards are read, so the badge stays off even if reading them throws.
    badge(false, "alliance#al_gift#item_" + hash);
    const auto rewards = guild_entries::readRewards(params, true);
    // What the gift row shows when no flagged reward fits the cases below: a default item with
    // amount 1.
    M_ItemRes shown;
    shown.amount = 1;
    std::int64_t bonusGiftExp = 0;
    // Picks two things for the gift row. Given RES1026 with amount 50 and a hero fragment with
    // amount 10 and fx set, bonusGiftExp becomes 50 and shown becomes the fragment with 10. The
    // gift exp is taken before the fx test, so it counts without the flag. A later match replaces
    // an earlier one.
    for (const auto& reward : rewards) {
        if (reward.item.id == kGiftExp) bonusGiftExp = reward.item.amount;
        if (!reward.item.fx) continue;
        switch (RepresentManager::fromID(reward.item.id)) {
            case C_Enum::Represent::MONEY:
            case C_Enum::Represent::SPECIAL_ITEM:
            case C_Enum::Represent::FRAGMENT_HERO:
                // Starts from a fresh record so that only the id and amount carry over.
                shown = M_ItemRes();
                shown.id = reward.item.id;
                shown.amount = reward.item.amount;
                break;
            default:
                break;
        }
    }
    if (GuildUI* screen = GuildUI::instance) {
        guild_entries::addExperience(rewards, screen->m_curtGuild);
        screen->UpdateUIListGift(hash, shown, bonusGiftExp, flightList(rewards));
    }
    showRewards(rewards);
}

void GuildHandle::handleRemoveGift(const engine::ParamObject& params) {
    succeeded(params);
}

// As with the gift list, a missing "list" is logged and the screen gets an empty set of
// applicants.
void GuildHandle::handleGetListRequest(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    std::vector<M_MemberInGuild> applicants;
    if (const engine::ParamArray* list = params.tryGetArray("list")) {
        const std::size_t count = reply_lists::readCount(list->size(), "guild applications");
        for (std::size_t i = 0; i < count; ++i)
            applicants.push_back(guild_entries::readApplicant(list->getObject(i)));
    } else {
        engine::log::error("guild applications without \"list\"");
    }
    if (GuildUI::instance) GuildUI::instance->SetDataApplication(applicants);
}

void GuildHandle::handleChangeOfficeGuild(const engine::ParamObject& params) {
    const bool accepted = succeeded(params);
    // Must run before the early return: a refusal also has to empty the waiting notice, or it
    // would appear with the next successful change.
    guild_offices::officeChangeAnswered(accepted);
    if (!accepted) return;
    // All three offices are read before any is assigned, so a malformed reply cannot leave
    // m_curtGuild with a mix of old and new holders.
    const std::int64_t master = params.getLong("master");
    std::vector<std::int64_t> vice = params.getLongArray("vice");
    std::vector<std::int64_t> lead = params.getLongArray("lead");
    GuildUI* screen = GuildUI::instance;
    if (!screen) return;
    M_Guild& guild = screen->m_curtGuild;
    guild.master = master;
    guild.vice = std::move(vice);
    guild.lead = std::move(lead);
    // Needs master, vice and lead in place, and runs before the screen redraws its manager view.
    guild.applyOffices();
    screen->UpdateGuildManager();
}

void GuildHandle::handleRemoveAllGift(const engine::ParamObject& params) {
    if (succeeded(params) && GuildUI::instance) GuildUI::instance->RemoveALlGift();
}

void GuildHandle::handleNotiLogGuild(const engine::ParamObject& params) {
    succeeded(params);
}

void GuildHandle::handleContributeGuild(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    const std::string id = params.getText("id");
    GuildUI* screen = GuildUI::instance;
    M_Guild* guild = screen ? &screen->m_curtGuild : nullptr;
    if (guild) {
        // Uses find rather than indexing, so an unknown id does not add an empty entry to the map.
        if (auto found = guild->dictContributeInfo.find(id);
            found != guild->dictContributeInfo.end())
            ++found->second.count;
    }
    if (const engine::ParamArray* money = params.tryGetArray("money")) {
        // The test of guild in the condition skips the whole list when there is no screen, as the
        // balances have nowhere to go.
        for (std::size_t i = 0; i < money->size() && guild; ++i) {
            const engine::ParamObject& entry = money->getObject(i);
            M_MoneyCache balance;
            balance.id = entry.getText("id");
            balance.amount = entry.getLong("amount");
            // Each amount replaces the stored balance and is not added to it. Other ids are
            // ignored.
            if (balance.id == "GUI1001") guild->guild_book = balance;
            if (balance.id == "GUI1000") guild->guild_soul = balance;
            if (balance.id == "GUI1002") guild->guild_glory = balance;
        }
    }
    if (!screen) return;
    screen->UpdateGuildMoney(id);
    if (GameManager::instance) GameManager::instance->showNoti("Contribute Success!", true);
}
