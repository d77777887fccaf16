/*
 * Fills an area panel from its M_WoL: the badge, the translated name, the picture, then an
 * ItemChallenger row for each entry of list_player. Each row keeps the same M_WoL, which it needs
 * later to open the stage dialog.
 */
#include "modes/milestones/BoxMilestone.h"

#include "modes/milestones/ItemChallenger.h"
#include "modes/milestones/MilestoneUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

std::string BoxMilestone::areaBadge(int area) {
    return std::string(MilestoneUI::kBadge) + "#area_" + std::to_string(area);
}

void BoxMilestone::SetDataBox(const std::shared_ptr<M_WoL>& area) {
    // A null area leaves the panel as it was, including m_wol.
    if (!area) return;
    if (C_Node* badge = noti.get()) badge->Init(areaBadge(area->area), MilestoneUI::kBadge, true);
    m_wol = area;
    ui_build::setText(txtMilestone, GameManager::Translate(area->name));
    // The area's picture shows in its own colours; without one the panel keeps its shade.
    if (ui_build::trySprite(imgBgr, "Sprites/Milestone/FR_" + std::to_string(area->area)))
        imgBgr.get()->setColor(engine::Color::white());
    engine::GameObject* rows = nodeContent.get();
    if (!rows) return;
    for (const M_UserMilestone& player : area->list_player) {
        engine::GameObject* made = engine::Instantiate(itemChallenger, rows->transform());
        auto* row = made ? made->getComponent<ItemChallenger>() : nullptr;
        if (!row) {
            // A row that cannot be made is logged and skipped; the remaining players still get
            // theirs.
            engine::log::error("milestone row template ", itemChallenger, " not made");
            continue;
        }
        // SetWol comes first because SetDataItem takes the area number of the row's badge id from
        // the stored M_WoL.
        row->SetWol(area);
        row->SetDataItem(player, area->area);
    }
}

void BoxMilestone::SetDelegate(engine::GameObject* parent) {
    m_parent = parent;
}
