/*
 * Fills the arena's reward popup from the configured tiers and the player's rank record. Awake
 * loads the tiers, writes the header and opens the season tab; after that the tab buttons drive
 * everything. A tab handler sets curType first and then calls openTab, which swaps the tab art and
 * boxes and has fillList rebuild the rows for curType. That order matters, because fillList takes
 * its type from curType and not from the list it is given.
 */
#include "modes/arena/ArenaReward.h"

#include "connection/AvaPrf.h"
#include "data/C_Util.h"
#include "data/JSonConvert.h"
#include "data/QuickFunction.h"
#include "modes/arena/ArenaUI.h"
#include "modes/arena/ItemArenaRank.h"
#include "modes/arena/ItemArenaReward.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace {

// The tab drawn on top sits after the other one.
constexpr int kTabBehind = 0;
// Index 2 is the last place among the three children of the tab bar (two tabs and a divider), so
// the selected tab is drawn over the others.
constexpr int kTabInFront = 2;

void setTab(const engine::ObjRef<engine::Image>& tab, int siblingIndex, const std::string& sprite) {
    engine::Image* image = tab.get();
    if (!image) return;
    image->transform()->setSiblingIndex(siblingIndex);
    image->setSprite(sprite);
}

}  // namespace

void ArenaReward::Awake() {
    try {
        // A failed read is only logged: the dictionary stays empty, both tabs show no rows, and
        // the header and buttons still work.
        m_dictArenaReward = JSonConvert::GetArenaReward();
    } catch (const std::exception& failure) {
        engine::log::error("arena reward tiers not read: ", failure.what());
    }
    curType = kDaily;
    // Without an arena screen the header is filled from a default record.
    SetHeader(ArenaUI::Instance ? ArenaUI::Instance->m_myRank : M_RankL{});
    OnTouchSeason();
}

// The rank appears either as a medal picture or as text, never both: showMedal reports whether it
// found a medal for the rank, and the text is shown only when it did not.
void ArenaReward::SetHeader(const M_RankL& myRank) {
    ItemArenaRank::setAvatar(avatar, myRank);
    ui_build::setText(txtName, myRank.name);
    ui_build::setText(txtPoint, C_Util::formatNumberDot(static_cast<double>(myRank.point)));
    ui_build::setText(txtPower, C_Util::formatMoneyByText(myRank.power));
    const bool medal = ItemArenaRank::showMedal(imgRank, medalSprites, myRank.rank);
    ui_build::setShown(imgRank, medal);
    ui_build::setShown(txtRank, !medal);
    if (medal) return;
    // Rank -1 marks a player without a place, who gets a translated term instead of a number.
    if (myRank.rank == -1) {
        TermText::show(txtRank, "LB_Unranked");
        return;
    }
    // An earlier call may have tied the label to the unranked term, so that is cleared before
    // plain text such as "Rank 12" is written.
    TermText::clear(txtRank);
    ui_build::setText(txtRank, "Rank " + std::to_string(myRank.rank));
}

// Returns a copy; a type that is not in the configuration gives an empty list.
std::vector<M_IArenaReward> ArenaReward::GetDataListReward(std::string_view type) const {
    const std::vector<M_IArenaReward>* tiers = m_dictArenaReward.find(type);
    return tiers ? *tiers : std::vector<M_IArenaReward>{};
}

void ArenaReward::OnTouchSeason() {
    curType = kSeason;
    openTab(true);
}

void ArenaReward::OnTouchDaily() {
    curType = kDaily;
    openTab(false);
}

void ArenaReward::openTab(bool showSeason) {
    setTab(TabDaily, showSeason ? kTabBehind : kTabInFront, showSeason ? TabDisable : TabEnable);
    setTab(TabSeason, showSeason ? kTabInFront : kTabBehind, showSeason ? TabEnable : TabDisable);
    ui_build::setShown(daily.box, !showSeason);
    ui_build::setShown(season.box, showSeason);
    const TabList& shown = showSeason ? season : daily;
    fillList(shown);
    // 1 is the top of a vertical scroll view, so a newly opened tab starts at its first tier.
    if (engine::ScrollRect* list = shown.scroll.get()) list->setVerticalNormalizedPosition(1.0f);
}

// Old rows are removed before new ones are made, or each tab change would add a second set.
// Without a content node listRW is still updated, but no rows are created.
void ArenaReward::fillList(const TabList& list) {
    engine::Transform* rows = list.content.get();
    if (rows) QuickFunction::removeAllChildren(rows->gameObject());
    listRW = GetDataListReward(curType);
    for (const M_IArenaReward& tier : listRW) {
        // Tiers with an empty `top` get no row, so the number of rows can be lower than the size
        // of listRW.
        if (tier.top.empty()) continue;
        engine::GameObject* row = rows ? engine::Instantiate(itemPrefab, rows) : nullptr;
        if (ItemArenaReward* item = row ? row->getComponent<ItemArenaReward>() : nullptr)
            item->SetData(tier);
    }
}

// The popup is deactivated, not destroyed, so its header, rows and chosen tab stay in place.
void ArenaReward::OnTouchClose() {
    gameObject()->setActive(false);
}
