/*
 * Turns a leaderboard record and a separately given rank into the pictures and texts of one row,
 * used for the list and for the player's own row alike.
 */
#include "modes/tower/LeaderPlayerPrf.h"

#include <string>

#include "data/C_Util.h"
#include "data/Extensions.h"
#include "modes/tower/TowerOfTime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

std::string LeaderPlayerPrf::completionText(std::int32_t time) {
    // Without this check an unset time of 0 would be printed as a date in 1970.
    if (time <= 0) return {};
    return GameManager::Translate("Completed on") + " " +
           C_Util::ConvertFromTimestamp(static_cast<double>(time), "M/d/yyyy");
}

void LeaderPlayerPrf::UpdateUI(const M_UserTower& entry, int n) {
    // The fallback picture is used only when no sprite is found for the player's avatar id.
    if (!ui_build::trySpriteWithId(imgAvatar, "Sprites/Avatar/Av_profile", "st" + entry.avaId))
        ui_build::trySprite(imgAvatar, kFallbackAvatar);
    ui_build::trySprite(imgFrame, "Sprites/AvatarFrame/ava_frame_" + std::to_string(entry.frameId));
    ui_build::setText(txtName, entry.dName);
    ui_build::setText(txtPower, C_Util::formatMoneyByText(entry.power));
    ui_build::setText(txtLevel, std::to_string(entry.level));
    ui_build::setText(txtFloor, TowerOfTime::floorText(std::to_string(entry.floor)));
    ui_build::setText(txtComplete, completionText(entry.time));
    // The player's own row is filled again with each leaderboard, so an earlier glory image has to
    // go before the new rank is applied.
    ui_build::setShown(imgGlory, false);
    if (n <= 0) {
        ui_build::setText(txtRank, {});
    } else if (n <= 3) {
        ui_build::setShown(imgGlory, true);
        ui_build::trySprite(imgGlory, "Sprites/Glory/glory_" + std::to_string(n));
    } else {
        ui_build::setText(txtRank, std::to_string(n));
    }
}

void LeaderPlayerPrf::OnClick() {
    // The player's own entry has no action, so tapping it does nothing.
    if (action) action();
}
