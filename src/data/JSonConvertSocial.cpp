// Loaders of the guild, mail, honour and language tables.

#include "data/JSonConvert.h"
#include "data/JSonConvertRead.h"

using engine::ParamJsonObject;
using table_read::forEachRow;
using table_read::load;
using table_read::readWholeCatching;

EmblemGuild JSonConvert::GetListAvatarGuild() {
    // After a failure the caller gets a default record and cannot tell it from the result alone;
    // the log has the reason. The other readWholeCatching loaders below behave the same way, while
    // GetGuildGift throws.
    return readWholeCatching<EmblemGuild>("CFG_Guild/AvatarGuild");
}

std::vector<M_GiftGuild> JSonConvert::GetGuildGift() {
    return load("CFG_Guild/GiftGuild", [](const ParamJsonObject& table) {
        std::vector<M_GiftGuild> gifts;
        // The key "gift" occurs at two depths: here it is the array of guild levels, and inside
        // each row it is that level's reward list. The vector keeps the row order and does not
        // check for repeated levels.
        forEachRow(table, "gift", [&](const ParamJsonObject& row) {
            gifts.push_back(M_GiftGuild{.level = row.getInt("level"),
                                        .upCost = row.getLong("upCost"),
                                        .listReward = table_read::readItemResList(row, "gift")});
        });
        return gifts;
    });
}

ObjectTextLog JSonConvert::GetListTextLogGuild() {
    return readWholeCatching<ObjectTextLog>("CFG_Guild/log");
}

RootGuild JSonConvert::GetConfigGuild() {
    return readWholeCatching<RootGuild>("CFG_Guild/Guild");
}

RequirementGuild JSonConvert::GetConfigRequirementGuild() {
    return readWholeCatching<RequirementGuild>("CFG_Guild/RequestGuildConfig");
}

ListGuildLanguage JSonConvert::GetConfigGuildLanguage() {
    return readWholeCatching<ListGuildLanguage>("CFG_Guild/GuildLang");
}

M_Contribution JSonConvert::GetCongifContribute() {
    return readWholeCatching<M_Contribution>("CFG_Guild/Contribution");
}

OrderedDict<std::string, std::string> JSonConvert::getMailConfig() {
    // Filled from outside the loader, so entries read before a failure survive: if the third key
    // cannot be read, the first two are still returned.
    OrderedDict<std::string, std::string> settings;
    table_read::loadCatching("CFG_Mail/MailConfig", [&](const ParamJsonObject& table) {
        for (std::string_view key : table.keys())
            settings.add(std::string(key), table.getText(key));
    });
    return settings;
}

int JSonConvert::getMailExprite() {
    // Unlike getMailConfig, this has no fallback: a missing table or "expire" value reaches the
    // caller as a TableError.
    return load("CFG_Mail/time",
                [](const ParamJsonObject& table) { return table.getInt("expire"); });
}

RecordDict<int, M_Honor> JSonConvert::honorBenefitsConfig() {
    return load("CFG_User/honor", [](const ParamJsonObject& table) {
        RecordDict<int, M_Honor> levels;
        // Entries here wrap the item one level deeper, as in {"reward": {"id": "gem", "amount":
        // 10}}, so readItemResList does not fit.
        const auto rewardsOf = [](const ParamJsonObject& row, std::string_view key) {
            std::vector<M_ItemRes> rewards;
            forEachRow(row, key, [&](const ParamJsonObject& entry) {
                rewards.push_back(table_read::readItemRes(entry.getObject("reward")));
            });
            return rewards;
        };
        forEachRow(table, "listHonor", [&](const ParamJsonObject& row) {
            auto honor = std::make_shared<M_Honor>();
            honor->id = row.getInt("id");
            honor->name = row.getText("name");
            // Both arrays must be present in each row. An empty one gives an empty list, but an
            // absent one fails the whole table.
            honor->reward = rewardsOf(row, "rewards_1");
            honor->benefit = rewardsOf(row, "benefits_1");
            levels.add(honor->id, honor);
        });
        return levels;
    });
}

OrderedDict<std::string, std::string> JSonConvert::LanguageDict() {
    return load("CFG_User/list_language", [](const ParamJsonObject& table) {
        OrderedDict<std::string, std::string> languages;
        // The array inside the table has the same name as the table file; the two strings are
        // independent of each other.
        forEachRow(table, "list_language", [&](const ParamJsonObject& row) {
            languages.add(row.getText("id"), row.getText("name"));
        });
        return languages;
    });
}
