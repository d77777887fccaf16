#include "social/NodeListGuildGift.h"

#include <algorithm>

#include "data/C_Util.h"
#include "data/Extensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"
#include "social/GuildSendUtil.h"

namespace {

constexpr const char* kGiftExp = "RES1026";

std::int64_t giftExperience(const std::vector<M_ItemRes>& rewards) {
    const auto found = std::find_if(rewards.begin(), rewards.end(),
                                    [](const M_ItemRes& r) { return r.id == kGiftExp; });
    return found == rewards.end() ? 0 : found->amount;
}

void showTerm(const engine::ObjRef<engine::Text>& text, std::string shown) {
    TermText::clear(text);
    ui_build::setText(text, std::move(shown));
    ui_build::setShown(text, true);
}

/// The unlock text with its first bracketed number (and each repeat of it) made the level.
std::string withLevel(std::string text, std::int32_t level) {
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
    if (NotiManager::instance) NotiManager::instance->RecNoti(!box.isClaim, {badgeId(box.hash)});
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
    if (engine::Button* open = btnOpen.get()) open->setInteractable(true);
    M_ItemRes closed;
    closed.id = box.id;
    closed.amount = 1;
    showReward(closed);
    clock = static_cast<float>(box.time);
    shownSecond_ = -1;
    ui_build::setShown(boxTime, box.time > 0);
    showTime();
    ui_build::setShown(btnOpen, true);
    ui_build::setShown(btnRemove, false);
    ui_build::setShown(txtClaimed, false);
}

void ItemGuildGift::showCondition() {
    const std::string& type = m_gift.type;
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
    button->onClick().removeAll();
    button->onClick().add([shown] {
        if (GameManager::instance) GameManager::instance->ShowItem_Info(shown);
    });
}

void ItemGuildGift::showSpecial(const M_ItemRes& shown) {
    const auto* special = GameManager::instance
                              ? GameManager::instance->ConfigItemSpecialDic.find(shown.id)
                              : nullptr;
    if (!special || !*special) return;
    showTerm(txtCondition, (*special)->name);
    showReward(shown);
}

void ItemGuildGift::showOpened(const M_ItemRes& shown, std::int64_t bonus) {
    isOpend = true;
    m_gift.isClaim = true;
    clock = -1.0f;
    ui_build::setShown(boxSavedGift, true);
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
    if (engine::Button* open = btnOpen.get()) open->setInteractable(false);
    GuildSendUtil::RequestClaimGiftGuild(m_gift.hash);
}

void ItemGuildGift::OnTouchRemove() {
    gameObject()->setActive(false);
    if (!m_gift.hash.empty()) GuildSendUtil::RequestRemoveGift(m_gift.hash);
}

void ItemGuildGift::showTime() {
    const auto second = static_cast<std::int64_t>(clock);
    if (second == shownSecond_) return;
    shownSecond_ = second;
    ui_build::setText(txtTime, C_Util::TimeStampRange(clock, "HH:mm:ss"));
}

void ItemGuildGift::Update() {
    if (isOpend || clock <= -1.0f) return;
    clock -= engine::Time::deltaTime();
    if (clock < 0.0f) {
        clock = -1.0f;
        gameObject()->setActive(false);
        return;
    }
    showTime();
}

// ---- The list ------------------------------------------------------------------------------

void NodeListGuildGift::OnEnable() {
    if (engine::ScrollRect* view = scroll.get()) view->setVerticalNormalizedPosition(1.0f);
}

void NodeListGuildGift::OnDisable() {
    dictBox.clear();
}

std::size_t NodeListGuildGift::GetNumberGiftNew(const std::vector<M_GiftGuildBox>& boxes) {
    return static_cast<std::size_t>(
        std::count_if(boxes.begin(), boxes.end(),
                      [](const M_GiftGuildBox& b) { return !b.isClaim && b.time > 0; }));
}

void NodeListGuildGift::_set(std::vector<M_GiftGuildBox> boxes) {
    dictBox.clear();
    std::stable_sort(
        boxes.begin(), boxes.end(),
        [](const M_GiftGuildBox& a, const M_GiftGuildBox& b) { return a.priority < b.priority; });
    engine::GameObject* parent = content.get();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        ItemGuildGift* row = i < lstItemGift.size() ? lstItemGift[i].get() : nullptr;
        if (!row) {
            engine::GameObject* made =
                parent ? engine::Instantiate(rowTemplate, parent->transform()) : nullptr;
            row = made ? made->getComponent<ItemGuildGift>() : nullptr;
            if (!row) continue;
            if (i < lstItemGift.size())
                lstItemGift[i] = row;
            else
                lstItemGift.emplace_back(row);
        }
        row->gameObject()->setActive(true);
        row->_set(boxes[i]);
        row->transform()->setSiblingIndex(static_cast<int>(i));
        dictBox.insert_or_assign(boxes[i].hash, engine::ObjRef<ItemGuildGift>(row));
    }
    for (std::size_t i = boxes.size(); i < lstItemGift.size(); ++i)
        ui_build::setShown(lstItemGift[i], false);
    if (engine::ScrollRect* view = scroll.get()) view->setVerticalNormalizedPosition(1.0f);
    ui_build::setShown(nodeNoResult, boxes.empty());
    showCounter(GetNumberGiftNew(boxes), boxes.size());
}

void NodeListGuildGift::showCounter(std::size_t fresh, std::size_t total) {
    ui_build::setText(txtGiftCap, GameManager::Translate("gift_cap") + ": " +
                                      std::to_string(fresh) + "/" + std::to_string(total));
}

void NodeListGuildGift::UpdateUIList(const std::string& hash, const M_ItemRes& shown,
                                     std::int64_t bonus) {
    const auto found = dictBox.find(hash);
    if (ItemGuildGift* row = found == dictBox.end() ? nullptr : found->second.get()) {
        row->UpdateUIGiftOpend(shown, bonus);
        row->transform()->setAsLastSibling();
        const auto at = std::find_if(lstItemGift.begin(), lstItemGift.end(),
                                     [row](const auto& each) { return each.get() == row; });
        if (at != lstItemGift.end()) std::rotate(at, at + 1, lstItemGift.end());
    }
    UpdateUIRemoveAllGift(true);
}

void NodeListGuildGift::UpdateUIRemoveAllGift(bool textOnly) {
    std::size_t total = 0;
    std::size_t fresh = 0;
    for (const auto& each : lstItemGift) {
        ItemGuildGift* row = each.get();
        if (!row || !row->gameObject()->activeSelf()) continue;
        ++total;
        if (!row->isOpend)
            ++fresh;
        else if (!textOnly)
            row->gameObject()->setActive(false);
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
