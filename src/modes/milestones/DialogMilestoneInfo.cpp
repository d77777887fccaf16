/*
 * Drives the stage dialog in two steps. RequestGetInfo stores the area, ties the tab badges to its
 * stages, asks the server for the stage and marks the tab; SetDataBox later builds the challenge
 * rows from the players it is given. The challenge texts and rewards come from GameManager's
 * dictWol, not from the players. m_wol is what the tab methods work on, so RequestGetInfo has to
 * run before a tab can ask for anything.
 */
#include "modes/milestones/DialogMilestoneInfo.h"

#include "data/QuickFunction.h"
#include "modes/milestones/BoxMilestone.h"
#include "modes/milestones/ItemChallenger.h"
#include "modes/milestones/ItemCollectChallenger.h"
#include "modes/milestones/MilestoneSendUtil.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/ScrollRect.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

// The span views the member array itself, so it is valid only while the dialog lives. Any area
// other than 4 and 5 gets the four default buttons.
std::span<engine::ObjRef<engine::Button>> DialogMilestoneInfo::buttonsOf(int area) {
    if (area == kHeroArea) return ArrayButtonHero;
    if (area == kAllianceArea) return ArrayButtonAlliance;
    return ArrayButton;
}

// Chooses by the same area numbers as buttonsOf, so badge k belongs to tab k.
std::span<engine::ObjRef<C_Node>> DialogMilestoneInfo::badgesOf(int area) {
    if (area == kHeroArea) return ArrNotiBtnHero;
    if (area == kAllianceArea) return ArrNotiBtnAlliance;
    return ArrNotiBtn;
}

void DialogMilestoneInfo::RequestGetInfo(const std::shared_ptr<M_WoL>& area, int stage) {
    if (!area) return;
    m_wol = area;
    const std::span<engine::ObjRef<C_Node>> badges = badgesOf(area->area);
    // Badges and stages are paired by position, and the shorter side sets the limit: four badges
    // with three players touch only badges 0 to 2.
    const std::size_t count = std::min(badges.size(), area->list_player.size());
    for (std::size_t k = 0; k < count; ++k) {
        if (C_Node* badge = badges[k].get())
            badge->Init(ItemChallenger::stageBadge(area->area, area->list_player[k].typeMilestone),
                        BoxMilestone::areaBadge(area->area), false);
    }
    MilestoneSendUtil::GetWolInfo(area->area, stage);
    ControlBtn(stage);
}

void DialogMilestoneInfo::ControlBtn(int tab) {
    // Without a stored area the number 0 is used, which selects the default tab set.
    const int area = m_wol ? m_wol->area : 0;
    ui_build::setShown(boxTabHero, area == kHeroArea);
    ui_build::setShown(boxTabAlliance, area == kAllianceArea);
    ui_build::setShown(boxTabDefault, area != kHeroArea && area != kAllianceArea);
    const std::span<engine::ObjRef<engine::Button>> buttons = buttonsOf(area);
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        engine::Button* button = buttons[k].get();
        if (!button) continue;
        // The current tab is locked, so pressing it again cannot repeat its request.
        button->setInteractable(static_cast<int>(k) != tab);
        auto* image = button->getComponent<engine::Image>();
        if (image && !image->sprite().empty()) image->setNativeSize();
    }
}

// The tab is marked before the request goes out; the old rows stay until SetDataBox replaces them.
void DialogMilestoneInfo::touchTab(int tab) {
    ControlBtn(tab);
    if (m_wol) MilestoneSendUtil::GetWolInfo(m_wol->area, tab);
}

void DialogMilestoneInfo::SetDataBox(const std::vector<M_UserMilestone>& players, int area,
                                     int stage) {
    const GameManager* manager = GameManager::instance;
    const auto* found = manager ? manager->dictWol.find(area) : nullptr;
    // Both the lookup and the entry it finds can be null, so both are tested before the entry is
    // used.
    if (!found || !*found) {
        engine::log::warn("milestone dialog: area ", area, " is not configured");
        return;
    }
    const M_WoLProgression* progression = (*found)->listWolProgress.find(stage);
    if (!progression) {
        engine::log::warn("milestone dialog: area ", area, " has no stage ", stage);
        return;
    }
    engine::GameObject* rows = NodeContent.get();
    // Old rows are removed only after the area and the stage were found; an unknown one returns
    // earlier and keeps the previous content.
    QuickFunction::removeAllChildren(rows);
    ui_build::setText(txtDialog, GameManager::Translate(progression->name));
    // Challenge k is matched with player entry k, so the order of both lists matters. Five
    // challenges with three players make three rows.
    const std::size_t count = std::min(progression->listChallenges.size(), players.size());
    for (std::size_t k = 0; rows && k < count; ++k) {
        engine::GameObject* made = engine::Instantiate(ItemChallengerPref, rows->transform());
        auto* row = made ? made->getComponent<ItemCollectChallenger>() : nullptr;
        if (!row) {
            engine::log::error("challenge row template ", ItemChallengerPref, " not made");
            continue;
        }
        // SetArea must precede SetData, which builds its badge ids from the stored area and stage;
        // otherwise they would hold the default -1.
        row->SetArea(area, stage);
        row->SetData(progression->listChallenges[k], players[k], static_cast<int>(k));
    }
    if (engine::ScrollRect* view = scroll.get()) view->setVerticalNormalizedPosition(1.0f);
}
