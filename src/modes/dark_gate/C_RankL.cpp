/*
 * Fills ranking rows for both leaderboards and reward tiers, with rankText giving both the same
 * rank wording. A leaderboard row switches between a player look (avatar, frame, power) and an
 * alliance look (emblem, alliance level) by the record's type, and picks its score label from the
 * kind of the open raid screen. Rows can be filled again with other data, so each look also hides
 * the parts of the other.
 */
#include "modes/dark_gate/C_RankL.h"

#include <string>

#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "modes/C_LstItemReward.h"
#include "modes/dark_gate/BossRaid.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "social/ItemEmblemGuild.h"

namespace {

constexpr const char* kAvatarFolder = "Sprites/Avatar/Av_profile";
constexpr const char* kDefaultAvatar = "Sprites/Avatar/Av_profile/stT1015";

void showAvatar(const C_RankL& row, const M_RankL& rank) {
    // An avatar id without a picture falls back to the default one, so a reused row doesn't keep
    // the previous player's face.
    if (!ui_build::trySpriteWithId(row.imgAv, kAvatarFolder, "st" + rank.aId))
        ui_build::trySprite(row.imgAv, kDefaultAvatar);
    ui_build::trySprite(row.imgFrame,
                        "Sprites/AvatarFrame/ava_frame_" + std::to_string(rank.frameId));
}

}  // namespace

std::string rank_rows::rankText(std::int32_t type, std::int32_t rank) {
    const std::string term = GameManager::Translate("Rank");
    // Type 0 with rank 999 ends in "999" and with 1000 or 4200 in "1000+"; type 1 is capped from
    // 100. The -1 turns the cap off for other types.
    const std::int32_t threshold = type == 0 ? 1000 : type == 1 ? 100 : -1;
    if (threshold > 0 && rank >= threshold) return term + " " + std::to_string(threshold) + "+";
    return term + " " + std::to_string(rank);
}

engine::Routine C_RankL::_set(M_RankL rank) {
    fill(rank);
    co_return;
}

void C_RankL::fill(const M_RankL& rank) {
    if (rank.isEx) {
        ui_build::setText(txtPower, C_Util::formatMoneyByText(rank.power));
        ui_build::setText(txtName, rank.name);
        ui_build::setText(txtLevel, std::to_string(rank.level));
        ui_build::setText(txtLevelAl, "Lv." + std::to_string(rank.level));
        ui_build::setText(txtRank, rank_rows::rankText(rank.type, rank.rank));
        if (rank.type == 1) {
            // The same aId field holds the emblem for an alliance and the avatar id for a player.
            const auto [pattern, symbol] = guild_emblem::partsOrDefault(rank.aId);
            if (ItemEmblemGuild* emblem = itemEmblemGuild.get()) {
                emblem->SetData(pattern, symbol);
                emblem->gameObject()->setActive(true);
            }
            ui_build::setShown(flAvObj, false);
            ui_build::setShown(power, false);
            ui_build::setShown(lvAl, true);
        } else if (rank.type == 0) {
            showAvatar(*this, rank);
            ui_build::setShown(flAvObj, true);
            ui_build::setShown(power, true);
            ui_build::setShown(itemEmblemGuild, false);
            ui_build::setShown(lvAl, false);
        }
        if (const BossRaid* raid = BossRaid::instance) {
            if (raid->idAc == C_Enum::ID_DarkGate::EndlessNight) {
                ui_build::setShown(totalDeath, true);
                ui_build::setShown(totalDamage, false);
            } else if (raid->idAc == C_Enum::ID_DarkGate::DarkRealm) {
                ui_build::setShown(totalDamage, true);
                ui_build::setShown(totalDeath, false);
            }
        }
        ui_build::setText(txtPoint, C_Util::formatMoneyByText(rank.point));
    }
    // Runs for both outcomes: it hides a row without an entry, whose texts stay stale, and brings
    // back a row hidden by an earlier fill.
    gameObject()->setActive(rank.isEx);
}

engine::Routine C_RankR::_set(M_DGItem tier) {
    fill(tier);
    co_return;
}

void C_RankR::fill(const M_DGItem& tier) {
    ui_build::setText(number, rank_rows::rankText(tier.type, tier.rank));
    if (C_LstItemReward* rewards = lstItemReward.get())
        engine::scheduler().start(rewards->_set(tier.rewards));
}
