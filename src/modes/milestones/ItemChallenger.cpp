/*
 * Shows one stage of an area and passes a touch on to MilestoneUI with the stored M_WoL and stage.
 * SetWol is expected before SetDataItem, which falls back to its area argument without it. The
 * static helpers for names and badge ids also serve the stage dialog and its challenge rows, so a
 * change to them shows there too.
 */
#include "modes/milestones/ItemChallenger.h"

#include "connection/AvaPrf.h"
#include "modes/milestones/BoxMilestone.h"
#include "modes/milestones/MilestoneUI.h"
#include "platform/core/Log.h"
#include "shell/C_Node.h"
#include "shell/UiBuild.h"

namespace {

/// Bytes of the UTF-8 character that starts with `lead` (a stray byte counts as one).
std::size_t characterBytes(unsigned char lead) {
    // The highest bound is tested first because each later test would also accept the larger
    // values: 0xE2 passes 0xC0 as well, but has to count as 3 bytes.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string ItemChallenger::shortName(std::string_view name) {
    std::size_t bytes = 0;
    std::size_t characters = 0;
    while (bytes < name.size() && characters < kNameCut) {
        bytes += characterBytes(static_cast<unsigned char>(name[bytes]));
        ++characters;
    }
    // A last character with missing bytes can carry the count past the end of the name.
    bytes = std::min(bytes, name.size());
    // Nine characters come back whole. A name of exactly ten also gets the dots, although nothing
    // was cut from it.
    if (characters < kNameCut) return std::string(name);
    return std::string(name.substr(0, bytes)) + "...";
}

std::string ItemChallenger::stageBadge(int area, int stage) {
    return BoxMilestone::areaBadge(area) + "#play_" + std::to_string(area) + "_" +
           std::to_string(stage);
}

std::string ItemChallenger::stageIcon(int area, int stage) {
    const std::string number = std::to_string(stage);
    // 4 and 5 are the numbers of DialogMilestoneInfo::kHeroArea and kAllianceArea and have to stay
    // equal to them.
    if (area == 4) return "Sprites/Milestone/ic_hero_" + number;
    if (area == 5) return "Sprites/Milestone/ic_alliance_" + number;
    return "Sprites/Milestone/ic_" + number;
}

void ItemChallenger::SetDataItem(const M_UserMilestone& player, int area) {
    const int rowArea = m_wol ? m_wol->area : area;
    if (C_Node* badge = noti.get()) {
        badge->Init(BoxMilestone::areaBadge(area) + "#play_" + std::to_string(rowArea) + "_" +
                        std::to_string(player.typeMilestone),
                    BoxMilestone::areaBadge(area), false);
    }
    m_player = player;
    // The id -1 is the mark for a stage nobody has reached; the name and avatar are then left
    // unfilled, as their box is hidden.
    const bool nobody = player.uId == -1;
    ui_build::setShown(boxNoUser, nobody);
    ui_build::setShown(boxInfo, !nobody);
    if (!nobody) {
        if (AvaPrf* avatar = avatarPrefab.get()) {
            avatar->setData(player.avaId);
            avatar->SetLevel(static_cast<std::int32_t>(player.level));
        }
        ui_build::setText(txtName, shortName(player.uName));
    }
    ui_build::trySprite(imgType, stageIcon(area, player.typeMilestone));
}

void ItemChallenger::OnTouchItem() {
    ENGINE_LOG_DEV("milestone stage touched: ", m_player.typeMilestone);
    if (MilestoneUI::instance)
        MilestoneUI::instance->ShowDialogMilestonInfo(m_wol, m_player.typeMilestone);
}
