/*
 * Builds a settings request from a guild record, sends it, and later writes the sent values into a
 * record. fromGuild fills in the current settings, so a caller can change one and still send the
 * full set. send leaves a copy on the guild screen, and GuildUI::UpdateSettingGuild applies that
 * copy through applyTo on success.
 */
#include "social/GuildSettingsRequest.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "social/GuildSendUtil.h"
#include "social/GuildSettingsForm.h"
#include "social/GuildUI.h"

GuildSettingsRequest GuildSettingsRequest::fromGuild(const M_Guild& guild,
                                                     const std::vector<Power>& rows) {
    GuildSettingsRequest request;
    GuildSettingsForm emblem;
    emblem.takeEmblem(guild.avarId);
    request.pattern = emblem.m_pattern;
    request.symbol = emblem.m_symbol;
    request.desc = guild.notice;
    request.verif = guild.verif;
    request.language = guild.language;
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const Power& row) { return row.point == guild.reqPow; });
    // The id and the point come from the same row, because the server gets the id while the record
    // keeps the point. With no rows at all, power stays empty and reqPow stays 0.
    if (found != rows.end()) {
        request.power = found->id;
        request.reqPow = found->point;
    } else if (!rows.empty()) {
        engine::log::warn("guild power ", guild.reqPow, " has no requirement row; sending ",
                          rows.front().id);
        request.power = rows.front().id;
        request.reqPow = rows.front().point;
    }
    return request;
}

void GuildSettingsRequest::send() const {
    // Another send before the reply replaces the kept copy. Without a screen the request still
    // goes out, but nothing is kept for applyTo.
    if (GuildUI::instance) GuildUI::instance->settingsSent = *this;
    GuildSendUtil::RequestSettingGuild(pattern, symbol, desc, verif, power, language);
}

void GuildSettingsRequest::applyTo(M_Guild& guild) const {
    // Rejoins the two parts that takeEmblem splits: "pat3" and "sym7" become "pat3_sym7".
    guild.avarId = pattern + "_" + symbol;
    guild.verif = verif;
    guild.reqPow = reqPow;
    guild.language = language;
    if (setsNotice) guild.notice = desc;
}
