/*
 * Keeps the guild gift boxes and their countdowns in boxes_ and shows them through a few recycled
 * ItemGuildGift rows. NodeListGuildGift::_set sorts and stores the boxes, showBoxes passes their
 * count to the recycling list, and bindRow fills a row from the box at its index. Update counts
 * the stored clocks down, so boxes out of view run on too, and copies the values to the rows. Taps
 * on a row send requests; a claim's result arrives in UpdateUIList, which changes the stored box
 * and refreshes. setRows has to come first, since without rows_ no box is drawn.
 */
#include "social/NodeListGuildGift.h"

#include <algorithm>

#include "data/C_Util.h"
#include "data/Extensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/UiRecyclingList.h"
#include "shell/rewardPrf.h"
#include "social/GuildSendUtil.h"

namespace {

constexpr const char* kGiftExp = "RES1026";

// Reads the amount of the first reward whose id is kGiftExp; a box without one gives 0, which the
// row shows as "+0".
std::int64_t giftExperience(const std::vector<M_ItemRes>& rewards) {
    const auto found = std::find_if(rewards.begin(), rewards.end(),
                                    [](const M_ItemRes& r) { return r.id == kGiftExp; });
    return found == rewards.end() ? 0 : found->amount;
}

void showTerm(const engine::ObjRef<engine::Text>& text, std::string shown) {
    // The same text may have been given a term by TermText::show for an earlier box, so that is
    // cleared before the composed string is written.
    TermText::clear(text);
    ui_build::setText(text, std::move(shown));
    ui_build::setShown(text, true);
}

/// The unlock text with its first bracketed number (and each repeat of it) made the level.
std::string withLevel(std::string text, std::int32_t level) {
    // With level 12, "[1] or [1], not [5]" becomes "12 or 12, not [5]": only repeats of the first
    // mark are replaced. The search goes on behind the inserted value, here two characters
    // further. A text without a mark comes back unchanged.
    const std::vector<std::string> found = Extensions::getRegexPattern(text, R"(\[\d+\])");
    if (found.empty()) return text;
    const std::string& mark = found.front();
    const std::string value = std::to_string(level);
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

}  // namespace

// ---- Rows ----------------------------------------------------------------------------------

void ItemGuildGift::_set(const M_GiftGuildBox& box) {
    m_gift = box;
    if (C_Node* badge = noti.get()) badge->Init(badgeId(box.hash), kBadgeParent, false);
    TermText::show(txtName, box.name);
    showCondition();  // an opened box keeps its kind's text unless it shows a special item
    if (box.isClaim) {
        const M_ItemRes shown = box.itemDisplay;
        showOpened(shown, giftExperience(box.listRewards));
        return;
    }
    isOpend = false;
    ui_build::setShown(boxSavedGift, false);
    ui_build::setShown(btnRemove, false);
    // OnTouchOpend switches this button off, and a row reused for another box would otherwise stay
    // locked.
    if (engine::Button* open = btnOpen.get()) open->setInteractable(true);
    M_ItemRes closed;
    closed.id = box.id;
    closed.amount = 1;
    showReward(closed);
    // Forgets the last written second, so that showClock writes the time even if the previous box
    // in this row stood at the same one.
    shownSecond_ = -1;
    ui_build::setShown(boxTime, box.time > 0);
    showClock(static_cast<float>(box.time));
    ui_build::setShown(btnOpen, true);
    ui_build::setShown(btnRemove, false);
    ui_build::setShown(txtClaimed, false);
}

void ItemGuildGift::showCondition() {
    const std::string& type = m_gift.type;
    // Both lines start hidden, because a type may fill one, both or neither. Type "3" shows a line
    // just for a name that isn't empty, and an unknown type shows none.
    ui_build::setShown(txtDesc, false);
    ui_build::setShown(txtCondition, false);
    if (type == "0") {
        TermText::show(txtCondition, "gift_create_guild");
        ui_build::setShown(txtCondition, true);
    } else if (type == "1") {
        TermText::show(txtCondition, "gift_daily");
        ui_build::setShown(txtCondition, true);
    } else if (type == "2") {
        showTerm(txtCondition,
                 withLevel(GameManager::Translate("LB_guild_gift_unlock"), m_gift.level));
    } else if (type == "3") {
        if (!m_gift.buy.empty())
            showTerm(txtDesc, GameManager::Translate("Purchased") + " <color=#0A849B>" +
                                  engine::escapeRichText(m_gift.buy) + "</color>");
        if (!m_gift.from.empty())
            showTerm(txtCondition,
                     GameManager::Translate("From") + " " + engine::escapeRichText(m_gift.from));
    }
}

void ItemGuildGift::showReward(const M_ItemRes& shown) {
    rewardPrf* cell = itemReward.get();
    if (!cell) return;
    cell->UpdateUI(shown);
    engine::Button* button = cell->gameObject()->getComponentInChildren<engine::Button>(true);
    if (!button) return;
    // The cell lives on while its row is reused; without this, one tap would open the info of each
    // item shown here before. The handler captures the item by value, as the argument is gone by
    // the time of the tap.
    button->onClick().removeAll();
    button->onClick().add([shown] {
        if (GameManager::instance) GameManager::instance->ShowItem_Info(shown);
    });
}

void ItemGuildGift::showSpecial(const M_ItemRes& shown) {
    const auto* special = GameManager::instance
                              ? GameManager::instance->ConfigItemSpecialDic.find(shown.id)
                              : nullptr;
    // Covers both an id that isn't in the dictionary and an entry that is null. In either case the
    // condition text from showCondition stays.
    if (!special || !*special) return;
    showTerm(txtCondition, (*special)->name);
    showReward(shown);
}

void ItemGuildGift::showOpened(const M_ItemRes& shown, std::int64_t bonus) {
    isOpend = true;
    m_gift.isClaim = true;
    clock = -1.0f;
    ui_build::setShown(boxSavedGift, true);
    // Hides the purchase line that showCondition may have just shown; the condition line stays
    // visible, and showSpecial can replace its text with the item's name.
    ui_build::setShown(txtDesc, false);
    ui_build::setShown(txtCondition, true);
    ui_build::setShown(btnOpen, false);
    ui_build::setShown(btnRemove, true);
    ui_build::setShown(boxTime, false);
    ui_build::setShown(txtClaimed, true);
    ui_build::setText(txtBonusGift, "+" + C_Util::formatNumberDot(static_cast<double>(bonus)));
    showSpecial(shown);
}

void ItemGuildGift::UpdateUIGiftOpend(const M_ItemRes& shown, std::int64_t bonus) {
    showOpened(shown, bonus);
}

void ItemGuildGift::OnTouchOpend() {
    if (m_gift.hash.empty()) return;
    // Blocks a second claim for the same box while the request is under way. The row changes to
    // its opened look later, when the list is told of the result.
    if (engine::Button* open = btnOpen.get()) open->setInteractable(false);
    GuildSendUtil::RequestClaimGiftGuild(m_gift.hash);
}

void ItemGuildGift::OnTouchRemove() {
    // The list may show another box in this row at once.
    const std::string hash = m_gift.hash;
    // Inside a list the stored box must go, or the next refresh would bring it back. A row outside
    // a list has nothing stored and just hides itself.
    if (NodeListGuildGift* list = gameObject()->getComponentInParent<NodeListGuildGift>())
        list->dropBox(hash);
    else
        gameObject()->setActive(false);
    if (!hash.empty()) GuildSendUtil::RequestRemoveGift(hash);
}

void ItemGuildGift::showClock(float seconds) {
    clock = seconds;
    // The fraction is cut off: 59.9 and 59.1 both give 59, so the text is formatted once for that
    // second and not on every frame.
    const auto second = static_cast<std::int64_t>(clock);
    if (second == shownSecond_) return;
    shownSecond_ = second;
    ui_build::setText(txtTime, C_Util::TimeStampRange(clock, "HH:mm:ss"));
}

// ---- The list ------------------------------------------------------------------------------

void NodeListGuildGift::OnEnable() {
    if (engine::ScrollRect* view = scroll.get()) view->setVerticalNormalizedPosition(1.0f);
}

void NodeListGuildGift::OnDisable() {
    // Drops just the lookup of rows; the boxes stay in boxes_, and bindRow enters rows again as
    // they are bound.
    dictBox.clear();
}

std::size_t NodeListGuildGift::GetNumberGiftNew(const std::vector<M_GiftGuildBox>& boxes) {
    return static_cast<std::size_t>(
        std::count_if(boxes.begin(), boxes.end(),
                      [](const M_GiftGuildBox& b) { return !b.isClaim && b.time > 0; }));
}

void NodeListGuildGift::setRows(engine::RecyclingList& list) {
    rows_ = &list;
    ui_build::setTemplateRows(list, *this, &NodeListGuildGift::lstItemGift,
                              &NodeListGuildGift::boxes_, &NodeListGuildGift::bindRow);
}

void NodeListGuildGift::bindRow(ItemGuildGift& row, std::size_t index) {
    // A reused row still carries its former box's hash. That entry is erased only if it points to
    // this row, because another row may have taken over that box in the meantime.
    const auto previous = dictBox.find(row.m_gift.hash);
    if (previous != dictBox.end() && previous->second.get() == &row) dictBox.erase(previous);
    const Shown& shown = boxes_[index];
    row._set(shown.box);
    // An opened box with a bonus of 0 counts too, as -1 is the mark for none. This call comes
    // after _set, which has already shown the bonus from the box's own rewards. For a closed box,
    // showClock likewise replaces the full time with what is left.
    if (shown.openedBonus >= 0)
        row.UpdateUIGiftOpend(shown.box.itemDisplay, shown.openedBonus);
    else if (!shown.box.isClaim)
        row.showClock(shown.clock);
    dictBox.insert_or_assign(shown.box.hash, engine::ObjRef<ItemGuildGift>(&row));
}

void NodeListGuildGift::showBoxes() {
    if (engine::RecyclingList* list = rows_.get())
        list->setItemCount(static_cast<int>(boxes_.size()));
    // With fewer boxes some rows get switched off without being bound again, so their entries, and
    // those of destroyed rows, are cleared here.
    std::erase_if(dictBox, [](const auto& entry) {
        const ItemGuildGift* row = entry.second.get();
        return !row || !row->gameObject()->activeSelf();
    });
}

void NodeListGuildGift::_set(std::vector<M_GiftGuildBox> boxes) {
    dictBox.clear();
    // Lower priority values come first, and boxes with equal ones keep the order they arrived in.
    std::stable_sort(
        boxes.begin(), boxes.end(),
        [](const M_GiftGuildBox& a, const M_GiftGuildBox& b) { return a.priority < b.priority; });
    const std::size_t fresh = GetNumberGiftNew(boxes);
    boxes_.clear();
    boxes_.reserve(boxes.size());
    for (M_GiftGuildBox& box : boxes) {
        // Every box's badge, in view or not.
        if (NotiManager::instance)
            NotiManager::instance->RecNoti(!box.isClaim, {ItemGuildGift::badgeId(box.hash)});
        // A time below zero ends at the next frame, as a time of zero does.
        const float clock = static_cast<float>(std::max(box.time, 0));
        // The move empties the box, so the count, the badge and the clock are taken from it
        // beforehand. boxes_ must be complete before showBoxes, because bindRow reads it by index.
        boxes_.push_back({std::move(box), clock, -1});
    }
    if (engine::ScrollRect* view = scroll.get()) view->setVerticalNormalizedPosition(1.0f);
    showBoxes();
    ui_build::setShown(nodeNoResult, boxes_.empty());
    showCounter(fresh, boxes_.size());
}

void NodeListGuildGift::Update() {
    const float step = engine::Time::deltaTime();
    bool expired = false;
    for (Shown& shown : boxes_) {
        if (shown.box.isClaim) continue;
        shown.clock -= step;
        expired = expired || shown.clock < 0.0f;
    }
    if (expired) {
        std::erase_if(boxes_,
                      [](const Shown& shown) { return !shown.box.isClaim && shown.clock < 0.0f; });
        showBoxes();
        return;
    }
    const engine::RecyclingList* list = rows_.get();
    if (!list) return;
    for (int slot = 0; slot < list->rowCount(); ++slot) {
        const int item = list->rowItem(slot);
        // A slot can be without an item, or hold an index from before the list shrank; both must
        // be kept away from boxes_.
        if (item < 0 || static_cast<std::size_t>(item) >= boxes_.size()) continue;
        const Shown& shown = boxes_[static_cast<std::size_t>(item)];
        engine::GameObject* object = list->row(slot);
        ItemGuildGift* row = object ? object->getComponent<ItemGuildGift>() : nullptr;
        if (row && !shown.box.isClaim) row->showClock(shown.clock);
    }
}

void NodeListGuildGift::dropBox(const std::string& hash) {
    std::erase_if(boxes_, [&hash](const Shown& shown) { return shown.box.hash == hash; });
    showBoxes();
}

void NodeListGuildGift::showCounter(std::size_t fresh, std::size_t total) {
    ui_build::setText(txtGiftCap, GameManager::Translate("gift_cap") + ": " +
                                      std::to_string(fresh) + "/" + std::to_string(total));
}

void NodeListGuildGift::UpdateUIList(const std::string& hash, const M_ItemRes& shown,
                                     std::int64_t bonus) {
    const auto found = std::find_if(boxes_.begin(), boxes_.end(),
                                    [&hash](const Shown& each) { return each.box.hash == hash; });
    if (found != boxes_.end()) {
        // The fields are written before the rotate, since afterwards found refers to the box that
        // moved up. Opening A in A, B, C gives B, C, A. The number of boxes is unchanged, so
        // refresh is enough.
        found->box.isClaim = true;
        found->box.itemDisplay = shown;
        found->openedBonus = bonus;
        std::rotate(found, found + 1, boxes_.end());  // an opened box goes last
        if (engine::RecyclingList* list = rows_.get()) list->refresh();
    }
    UpdateUIRemoveAllGift(true);
}

// With textOnly true only the counter is rewritten and opened boxes stay, as after a claim; with
// false they are erased and the no-result note is set as well. If no closed box is left, the
// counter reads 0/0 even while opened ones are still listed.
void NodeListGuildGift::UpdateUIRemoveAllGift(bool textOnly) {
    const std::size_t total = boxes_.size();
    const auto fresh = static_cast<std::size_t>(std::count_if(
        boxes_.begin(), boxes_.end(), [](const Shown& shown) { return !shown.box.isClaim; }));
    if (!textOnly) {
        std::erase_if(boxes_, [](const Shown& shown) { return shown.box.isClaim; });
        showBoxes();
    }
    if (fresh == 0) {
        ui_build::setText(txtGiftCap, GameManager::Translate("gift_cap") + ": 0/0");
        if (!textOnly) ui_build::setShown(nodeNoResult, true);
        return;
    }
    showCounter(fresh, total);
    if (!textOnly) ui_build::setShown(nodeNoResult, false);
}

void NodeListGuildGift::RemoveAllGift() {
    GuildSendUtil::RemoveAllGift();
}
