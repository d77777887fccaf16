// Loaders of the guild, mail, honour and language tables.

#include "data/JSonConvert.h"
#include "data/JSonConvertRead.h"

using engine::ParamObject;
using table_read::forEachRow;
using table_read::load;
using table_read::readWholeCatching;

EmblemGuild JSonConvert::GetListAvatarGuild() {
    return readWholeCatching<EmblemGuild>("CFG_Guild/AvatarGuild");
}

std::vector<M_GiftGuild> JSonConvert::GetGuildGift() {
    return load("CFG_Guild/GiftGuild", [](const ParamObject& table) {
        std::vector<M_GiftGuild> gifts;
        forEachRow(table, "gift", [&](const ParamObject& row) {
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

OrderedDict<std::string, std::string> JSonConvert::getMailConfig() {
    OrderedDict<std::string, std::string> settings;
    table_read::loadCatching("CFG_Mail/MailConfig", [&](const ParamObject& table) {
        for (const engine::ParamEntry& entry : table.entries())
            settings.add(entry.key, table.getText(entry.key));
    });
    return settings;
}

int JSonConvert::getMailExprite() {
    return load("CFG_Mail/time", [](const ParamObject& table) { return table.getInt("expire"); });
}

RecordDict<int, M_Honor> JSonConvert::honorBenefitsConfig() {
    return load("CFG_User/honor", [](const ParamObject& table) {
        RecordDict<int, M_Honor> levels;
        const auto rewardsOf = [](const ParamObject& row, std::string_view key) {
            std::vector<M_ItemRes> rewards;
            forEachRow(row, key, [&](const ParamObject& entry) {
                rewards.push_back(table_read::readItemRes(entry.getObject("reward")));
            });
            return rewards;
        };
        forEachRow(table, "listHonor", [&](const ParamObject& row) {
            auto honor = std::make_shared<M_Honor>();
            honor->id = row.getInt("id");
            honor->name = row.getText("name");
            honor->reward = rewardsOf(row, "rewards_1");
            honor->benefit = rewardsOf(row, "benefits_1");
            levels.add(honor->id, honor);
        });
        return levels;
    });
}

OrderedDict<std::string, std::string> JSonConvert::LanguageDict() {
    return load("CFG_User/list_language", [](const ParamObject& table) {
        OrderedDict<std::string, std::string> languages;
        forEachRow(table, "list_language", [&](const ParamObject& row) {
            languages.add(row.getText("id"), row.getText("name"));
        });
        return languages;
    });
}
