/*
 * Fills a ranking row from one M_RankL record, formatting power and rank through the shared number
 * helper and the level as a plain number.
 */
#include "social/C_Guild.h"

#include <string>

#include "data/C_Util.h"
#include "modes/M_RankL.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"

void C_Guild::set(const M_RankL& entry) {
    ui_build::setText(txtPower, C_Util::formatMoneyByText(entry.power));
    // Escaped so that markup characters in a name are shown as text instead of being read as tags.
    ui_build::setText(txtName, engine::escapeRichText(entry.name));
    ui_build::setText(txtLevel, std::to_string(entry.level));
    ui_build::setText(txtRank, C_Util::formatMoneyByText(entry.rank));
    if (!ui_build::trySpriteWithId(imgAv, kAvatarFolder, "st" + entry.aId))
        ui_build::trySprite(imgAv, kFallbackAvatar);
    ui_build::trySpriteWithId(imgFrame, kFrameFolder, "ava_frame_" + std::to_string(entry.frameId));
}
