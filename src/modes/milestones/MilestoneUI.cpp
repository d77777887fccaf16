/*
 * Runs the monument screen from its request to its arrow badges. Enabling the screen asks for the
 * stages; SetData takes the areas, rebuilds the carousel and the tower box, and then sets the
 * arrows for the panel in view. Later panel changes come in through OnSelected and set them again.
 * The stage dialog is opened from here with a request of its own, and its players are passed on to
 * it. All of this relies on dictWol, whose size bounds the panel index, so SetData replaces it
 * first.
 */
#include "modes/milestones/MilestoneUI.h"

#include "data/QuickFunction.h"
#include "modes/milestones/BoxMilestone.h"
#include "modes/milestones/DialogMilestoneInfo.h"
#include "modes/milestones/MilestoneSendUtil.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/ScrollSnap.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

MilestoneUI* MilestoneUI::instance = nullptr;

namespace {

/// Whether any child of `children` at a position in [from, to] (walked in `step`) is lit;
/// positions outside the list are skipped.
bool anyLit(const NotiManager& badges, const std::vector<std::string>& children, int from, int to,
            int step) {
    // The sign of the step picks the end test, so the same loop walks left or right. A step of 0
    // would never end. A range that is already past its end gives false.
    for (int at = from; step > 0 ? at <= to : at >= to; at += step) {
        if (at < 0 || at >= static_cast<int>(children.size())) continue;
        if (badges.isLit(children[static_cast<std::size_t>(at)])) return true;
    }
    return false;
}

}  // namespace

void MilestoneUI::Awake() {
    if (!instance) instance = this;
}

void MilestoneUI::OnDestroy() {
    // Only the registered screen clears the pointer; a second copy being destroyed leaves the
    // first one in place.
    if (instance == this) instance = nullptr;
}

void MilestoneUI::OnEnable() {
    MilestoneSendUtil::RequestGetWol();
}

// Empties the carousel only. The tower box stays until the next SetData replaces it.
void MilestoneUI::OnDisable() {
    removePanels();
}

// Panels are taken out through the carousel when there is one, and the plain child removal is the
// fallback without it.
void MilestoneUI::removePanels() {
    if (engine::ScrollSnap* carousel = scroll.get()) {
        carousel->removeAllPanels();
        return;
    }
    QuickFunction::removeAllChildren(NodeContentA.get());
}

void MilestoneUI::SetData(const RecordDict<int, M_WoL>& areas) {
    dictWol = areas;
    // A second answer while shown rebuilds the carousel rather than adding to it.
    removePanels();
    std::vector<BoxMilestone*> panels;
    const int tower = static_cast<int>(C_Enum::AREA_WOL::TOWER);
    for (const auto& [area, record] : dictWol) {
        if (area == tower) continue;
        engine::GameObject* made = engine::Instantiate(boxMilestonePrf);
        auto* panel = made ? made->getComponent<BoxMilestone>() : nullptr;
        if (!panel) {
            engine::log::error("milestone panel template ", boxMilestonePrf, " not made");
            // An object without the panel component was never given a parent, so it is destroyed
            // here instead of being left over.
            if (made) engine::Destroy(made);
            continue;
        }
        if (engine::ScrollSnap* carousel = scroll.get())
            carousel->addPanel(*made);
        else if (NodeContentA.get())
            made->transform()->setParent(NodeContentA.get()->transform(), false);
        panels.push_back(panel);
    }
    // Data is matched by position, not by the loop above: panel 0 takes area 0, panel 1 area 2 and
    // panel 2 area 3. An area that is not found leaves its panel in the carousel without data.
    for (std::size_t p = 0; p < panels.size(); ++p) {
        panels[p]->SetDelegate(gameObject());
        const int area = areaOfPanel(static_cast<int>(p));
        const auto* found = dictWol.find(area);
        if (!found || !*found) {
            engine::log::warn("milestone panel ", p, ": area ", area, " is not configured");
            continue;
        }
        panels[p]->SetDataBox(*found);
    }
    if (engine::GameObject* box = NodeContentB.get()) {
        QuickFunction::removeAllChildren(box);
        engine::GameObject* made = engine::Instantiate(boxMilestonePrf, box->transform());
        if (made) ui_build::place(*made, box->transform(), {});  // the box fills its holder
        if (auto* towerBox = made ? made->getComponent<BoxMilestone>() : nullptr) {
            towerBox->SetDelegate(gameObject());
            const auto* found = dictWol.find(tower);
            if (found && *found) towerBox->SetDataBox(*found);
        }
    }
    checkNearestPanel();
}

// Without a carousel panel 0 is assumed. With no areas the test 0 < 0 fails and the arrows are
// left as they are.
void MilestoneUI::checkNearestPanel() {
    const engine::ScrollSnap* carousel = scroll.get();
    const int nearest = carousel ? carousel->nearestPanel() : 0;
    ENGINE_LOG_DEV("milestone panel: ", nearest);
    if (nearest < static_cast<int>(dictWol.size())) CheckNotiChange(nearest);
}

// While the carousel reports a selection its target panel counts, otherwise the nearest one; the
// event's own number is used only without a carousel.
void MilestoneUI::OnSelected(int selected) {
    const engine::ScrollSnap* carousel = scroll.get();
    const int panel = !carousel                ? selected
                      : carousel->isSelected() ? carousel->targetPanel()
                                               : carousel->nearestPanel();
    ENGINE_LOG_DEV("milestone panel: ", panel);
    if (panel < static_cast<int>(dictWol.size())) CheckNotiChange(panel);
}

void MilestoneUI::CheckNotiChange(int panel) {
    NotiManager* badges = NotiManager::instance;
    if (!badges) return;
    const M_Node* monument = badges->tree.find(kBadge);
    const std::vector<std::string> children =
        monument ? monument->childs : std::vector<std::string>{};
    const int length = static_cast<int>(children.size());
    // The tower has no panel and counting starts at 0, hence the 2: six areas including the tower
    // make panels 0 to 4. For panel 2, at position 5, the left arrow checks positions 4 and 3 and
    // the right arrow those from 6 on.
    const int last = static_cast<int>(dictWol.size()) - 2;
    // Panel p's node stands at position p + 3, after the two arrows and the tower box.
    const bool prev = panel > 0 && anyLit(*badges, children, panel + 2, 3, -1);
    const bool next = panel != last && anyLit(*badges, children, panel + 4, length - 1, 1);
    badges->RecNoti(prev, {kPrevBadge});
    badges->RecNoti(next, {kNextBadge});
}

// The global qualifier is needed because the member of the same name hides the class. The dialog
// is shown at once, before its request is answered.
void MilestoneUI::ShowDialogMilestonInfo(const std::shared_ptr<M_WoL>& area, int stage) {
    if (!area) return;
    ENGINE_LOG_DEV("milestone dialog: area ", area->area);
    ::DialogMilestoneInfo* dialog = DialogMilestoneInfo.get();
    if (!dialog) return;
    dialog->gameObject()->setActive(true);
    dialog->RequestGetInfo(area, stage);
}

void MilestoneUI::SetDataDialogMilestone(const std::vector<M_UserMilestone>& players, int area,
                                         int stage) {
    if (::DialogMilestoneInfo* dialog = DialogMilestoneInfo.get())
        dialog->SetDataBox(players, area, stage);
}

// An empty reward list opens no window.
void MilestoneUI::GetReward(const std::vector<M_ItemRes>& rewards) {
    if (rewards.empty() || !GameManager::instance) return;
    GameManager::instance->showRewardPrf(rewards, nullptr, nullptr, true);
}

void MilestoneUI::ShowBoxInfo() {
    if (engine::GameObject* box = boxInfo.get()) box->setActive(true);
}

void MilestoneUI::OnTouchBack() {
    if (UiManager::instance) UiManager::instance->showMilestone(false);
}
