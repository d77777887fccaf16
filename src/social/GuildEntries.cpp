/*
 * Converts guild replies into guild, member, gift and reward objects. Arrays of objects go through
 * forEachObject, which treats a missing array as empty after logging it. Rewards take a further
 * path: readRewards produces the list, popupEntry turns one reward into the object type that fits
 * its kind, and addExperience adds the experience rewards to a guild. Key names differ between
 * reply forms, so the readers are not interchangeable.
 */
#include "social/GuildEntries.h"

#include "data/M_Character.h"
#include "data/M_GemCache.h"
#include "data/M_ItemCache.h"
#include "data/ReplyLists.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/C_Enum.h"
#include "shell/RepresentManager.h"

namespace guild_entries {

namespace {

constexpr const char* kGuildExp = "RES1025";
constexpr const char* kGiftExp = "RES1026";

// Adds to whatever the vector already holds. An absent key is accepted silently, unlike a missing
// array in forEachObject.
void appendLongs(std::vector<std::int64_t>& into, const engine::ParamObject& params,
                 const char* key) {
    if (!params.containsKey(key)) return;
    for (std::int64_t id : params.getLongArray(key)) into.push_back(id);
}

/// Calls visit for each object of the array at key; a missing array is logged.
template <class Visit>
void forEachObject(const engine::ParamObject& params, const char* key, Visit visit) {
    const engine::ParamArray* list = params.tryGetArray(key);
    if (!list) {
        engine::log::error("guild reply: \"", key, "\" is missing or not an array");
        return;
    }
    const std::size_t count = reply_lists::readCount(list->size(), key);
    for (std::size_t i = 0; i < count; ++i) visit(list->getObject(i));
}

}  // namespace

// Reads the short form of a guild. The master's name comes ready as text here, whereas readDetail
// finds it among the members; fields not in this form, such as the notice, keep their defaults.
M_Guild readSummary(const engine::ParamObject& entry) {
    M_Guild guild;
    guild.id = entry.getLong("id");
    guild.avarId = entry.getText("aid");
    guild.member = entry.getShort("member");
    guild.level = entry.getShort("lv");
    guild.name = entry.getText("name");
    guild.point = entry.getLong("point");
    guild.max = entry.getShort("max");
    guild.language = entry.getText("language");
    guild.guildMaster = entry.getText("gMaster");
    guild.verif = entry.getText("verif");
    guild.reqPow = entry.getLong("power");
    guild.levelGift = entry.getShort("lvGift");
    return guild;
}

M_MemberInGuild readMember(const engine::ParamObject& entry) {
    M_MemberInGuild member;
    member.id = entry.getLong("id");
    member.avarId = entry.getText("aid");
    member.name = entry.getText("name");
    member.sex = entry.getShort("sex");
    member.time = entry.getInt("time");
    member.level = entry.getInt("level");
    member.frame = entry.getInt("frame");
    member.power = entry.getLong("power");
    return member;
}

// Close to readMember, but the id is under "uid" and no time is read, so that field keeps its
// default.
M_MemberInGuild readApplicant(const engine::ParamObject& entry) {
    M_MemberInGuild applicant;
    applicant.id = entry.getLong("uid");
    applicant.avarId = entry.getText("aid");
    applicant.name = entry.getText("name");
    applicant.sex = entry.getShort("sex");
    applicant.power = entry.getLong("power");
    applicant.level = entry.getInt("level");
    applicant.frame = entry.getInt("frame");
    return applicant;
}

M_Guild readDetail(const engine::ParamObject& params) {
    M_Guild guild;
    // In this form "gid" fills id and "id" fills dId, while in readSummary "id" fills id. The
    // required power also has another key: "reqPow" here, "power" there.
    guild.id = params.getLong("gid");
    guild.dId = params.getText("id");
    guild.name = params.getText("name");
    guild.avarId = params.getText("aid");
    guild.point = params.getLong("point");
    guild.level = params.getShort("lv");
    guild.exp = params.getLong("exp");
    guild.expGift = params.getLong("expGift");
    guild.levelGift = params.getShort("lvGift");
    guild.idPet = params.getText("pet");
    guild.master = params.getLong("master");
    guild.reqPow = params.getLong("reqPow");
    guild.reqLv = params.getShort("reqLv");
    guild.max = params.getShort("max");
    guild.verif = params.getText("verif");
    guild.notice = params.getText("notice");
    guild.language = params.getText("language");
    appendLongs(guild.vice, params, "vice");
    appendLongs(guild.lead, params, "lead");
    forEachObject(params, "member", [&guild](const engine::ParamObject& entry) {
        guild.members.push_back(readMember(entry));
    });
    // Has to run after the master, vice, lead and member data are in and before the loop below,
    // which depends on isMaster; readMember does not set that flag.
    guild.applyOffices();
    // With no member marked as master, guildMaster keeps its default.
    for (const M_MemberInGuild& member : guild.members)
        if (member.isMaster) guild.guildMaster = member.name;
    return guild;
}

M_GiftGuildBox readGift(const engine::ParamObject& entry) {
    M_GiftGuildBox gift;
    gift.id = entry.getText("id");
    // Builds a text key from the id: id "12" gives "gGift_name_12".
    gift.name = "gGift_name_" + gift.id;
    gift.hash = entry.getText("hash");
    gift.type = entry.getText("type");
    gift.time = entry.getInt("time");
    gift.isClaim = entry.getBool("use");
    // Rewards are optional in a gift. Testing the key first avoids the error that forEachObject
    // logs for a missing array, and priority becomes 1 when the key is present, even if the array
    // is empty.
    if (entry.containsKey("reward")) {
        gift.priority = 1;
        forEachObject(entry, "reward", [&gift](const engine::ParamObject& reward) {
            M_ItemRes item;
            item.id = reward.getText("id");
            item.amount = reward.getLong("amount");
            // The copy must be taken before the item is moved into the list. If several rewards
            // carry the flag, the last one is kept.
            if (reward.getBool("display")) gift.itemDisplay = item;
            gift.listRewards.push_back(std::move(item));
        });
    }
    // These three are optional; an absent one leaves the gift's default in place.
    if (auto from = entry.tryGetText("from")) gift.from = std::string(*from);
    if (auto buy = entry.tryGetText("buy")) gift.buy = std::string(*buy);
    if (auto level = entry.tryGetInt("level")) gift.level = *level;
    return gift;
}

// longAmount selects between two reply forms. When true, the amount is read as a long and
// "display" fills fx; when false, the amount is read as an int and fx is left alone.
std::vector<Reward> readRewards(const engine::ParamObject& params, bool longAmount) {
    std::vector<Reward> rewards;
    forEachObject(params, "reward", [&](const engine::ParamObject& entry) {
        Reward reward;
        reward.item.id = entry.getText("id");
        reward.item.amount = longAmount ? entry.getLong("amount") : entry.getInt("amount");
        if (longAmount) reward.item.fx = entry.getBool("display");
        // The level is read for STONE rewards alone; other kinds keep the default.
        if (RepresentManager::fromID(reward.item.id) == C_Enum::Represent::STONE)
            reward.level = entry.getInt("level");
        rewards.push_back(std::move(reward));
    });
    return rewards;
}

// Picks the concrete type from the kind that the item id maps to. Kinds without a case give null,
// so callers must check before using the result.
std::shared_ptr<I_ID> popupEntry(const Reward& reward) {
    const M_ItemRes& item = reward.item;
    switch (RepresentManager::fromID(item.id)) {
        case C_Enum::Represent::HERO: {
            // The hero entry carries no amount. Its id and type are set before UpdateConfig is
            // called.
            auto hero = std::make_shared<M_Character>();
            hero->id = item.id;
            hero->type = C_Enum::CharacterType::Hero;
            hero->UpdateConfig();
            return hero;
        }
        case C_Enum::Represent::WEAPON: {
            auto equipment = std::make_shared<M_ItemCache>();
            equipment->id = item.id;
            equipment->amount = item.amount;
            return equipment;
        }
        case C_Enum::Represent::STONE: {
            auto gem = std::make_shared<M_GemCache>();
            gem->id = item.id;
            gem->amount = item.amount;
            // The level that readRewards took from the reply ends up here.
            gem->level = reward.level;
            return gem;
        }
        case C_Enum::Represent::MONEY:
        case C_Enum::Represent::SPECIAL_ITEM:
        case C_Enum::Represent::FRAGMENT_HERO:
        case C_Enum::Represent::RES: {
            auto plain = std::make_shared<M_ItemRes>();
            plain->id = item.id;
            plain->amount = item.amount;
            return plain;
        }
        default:
            return nullptr;
    }
}

// Sums matching rewards into the guild's current totals: two gift experience rewards of 50 and 30
// raise expGift by 80. Other ids are ignored, and neither level is changed here. Each call adds
// again, so a reply should be applied once.
void addExperience(const std::vector<Reward>& rewards, M_Guild& guild) {
    for (const Reward& reward : rewards) {
        if (reward.item.id == kGiftExp) guild.expGift += reward.item.amount;
        if (reward.item.id == kGuildExp) guild.exp += reward.item.amount;
    }
}

}  // namespace guild_entries
