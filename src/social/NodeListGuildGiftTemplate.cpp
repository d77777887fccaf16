// The gift tab's widget trees: the recycling list with its counter and remove-all inside the
// gift box, and one gift row.

#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/TermText.h"
#include "shell/UiRecyclingList.h"
#include "shell/rewardPrf.h"
#include "social/GuildUI.h"
#include "social/GuildViewBuild.h"
#include "social/NodeGuildInfo.h"
#include "social/NodeListGuildGift.h"

namespace {

using namespace ui_build;
using guild_view::bindTap;

// Builds one row and stores its widgets in the ItemGuildGift fields, through which the row's own
// methods reach them. The texts and states set here are just a start; _set puts in the box's data
// when the row is bound.
engine::GameObject* buildRow(const engine::Template&) {
    engine::GameObject* root = sizedRoot("ItemGuildGift", {680, 110});
    root->addComponent<engine::Image>()->setColor(guild_view::kRowFace);
    auto* row = root->addComponent<ItemGuildGift>();
    // If the reward cell can't be made, itemReward stays empty and showReward returns early, so
    // the row still works without its picture.
    if (engine::GameObject* cell = engine::Instantiate("Prefabs/rewardPrf", root->transform())) {
        place(*cell, root->transform(), at({0, 0.5f}, {60, 0}, {90, 90}));
        row->itemReward = cell->getComponent<rewardPrf>();
    }
    row->txtName = label(root->transform(), "txtName", at({0, 0.5f}, {250, 32}, {260, 30}), 22);
    row->txtDesc = label(root->transform(), "txtDesc", at({0, 0.5f}, {250, 0}, {260, 28}), 18);
    row->txtCondition =
        label(root->transform(), "txtCondition", at({0, 0.5f}, {250, -30}, {260, 28}), 18);
    engine::GameObject* timeBox =
        child(root->transform(), "boxTime", at({1, 0.5f}, {-230, 0}, {130, 40}));
    row->txtTime = label(timeBox->transform(), "txtTime", {}, 22);
    row->boxTime = timeBox;
    // Lies at the same anchor and offset as boxTime, so the two must not show together: the
    // countdown belongs to a closed box, the bonus and claimed text to an opened one.
    engine::GameObject* saved =
        child(root->transform(), "boxSavedGift", at({1, 0.5f}, {-230, 0}, {130, 80}));
    row->txtBonusGift =
        label(saved->transform(), "txtBonusGift", at({0.5f, 0.5f}, {0, 18}, {130, 30}), 20);
    engine::Text* claimed =
        label(saved->transform(), "txtClaimed", at({0.5f, 0.5f}, {0, -18}, {130, 30}), 18);
    TermText::show(claimed, "LB_Claimed");
    row->txtClaimed = claimed;
    saved->setActive(false);
    row->boxSavedGift = saved;
    engine::Button* open =
        termButton(root->transform(), "btnOpen", at({1, 0.5f}, {-75, 0}, {120, 50}), "LB_Open");
    bindTap(open, row, &ItemGuildGift::OnTouchOpend);
    row->btnOpen = open;
    // Takes the very place of btnOpen and starts hidden. The row's _set and showOpened swap the
    // two, so a change to one position needs the other changed too.
    engine::Button* remove =
        termButton(root->transform(), "btnRemove", at({1, 0.5f}, {-75, 0}, {120, 50}), "LB_Remove");
    bindTap(remove, row, &ItemGuildGift::OnTouchRemove);
    remove->gameObject()->setActive(false);
    row->btnRemove = remove;
    // The badge has no id yet; _set gives it one from the box's hash, the same id that the list
    // raises or clears through NotiManager.
    row->noti =
        badge(root->transform(), "noti", at({0, 1}, {12, -12}, {18, 18}), {0.9f, 0.2f, 0.2f, 1.0f});
    return root;
}

// Walks from the guild screen to its gift box and gives null if a link is missing. Otherwise the
// list is built on first use, so callers need no separate setup.
NodeListGuildGift* giftList() {
    GuildUI* screen = GuildUI::instance;
    NodeGuildInfo* info = screen ? screen->nodeGuildInfo.get() : nullptr;
    engine::GameObject* box = info ? info->BoxRightGift.get() : nullptr;
    return box ? NodeListGuildGift::attach(*box) : nullptr;
}

}  // namespace

NodeListGuildGift* NodeListGuildGift::attach(engine::GameObject& box) {
    // Makes repeated calls harmless: the hooks come through here each time, and building again
    // would stack a second list and counter in the same box.
    if (auto* existing = box.getComponent<NodeListGuildGift>()) return existing;
    auto* node = box.addComponent<NodeListGuildGift>();
    engine::RecyclingList* rows =
        recyclingList(box.transform(), "ScrollGifts", {{0, 0}, {1, 1}, {0, 25}, {-20, -70}});
    engine::ScrollRect* list = rows->gameObject()->getComponent<engine::ScrollRect>();
    node->scroll = list;
    node->content = contentOf(*list);
    // Finds the template that registerFeature adds under kRow, so registration has to come before
    // the first attach.
    node->rowTemplate = engine::Templates::find(kRow);
    node->setRows(*rows);
    engine::Text* none = label(box.transform(), "nodeNoResult", centred({500, 50}), 26);
    TermText::show(none, "LB_NoResult");
    // Starts hidden; _set shows it when a list arrives with no boxes.
    none->gameObject()->setActive(false);
    node->nodeNoResult = none->gameObject();
    node->txtGiftCap = label(box.transform(), "txtGiftCap", at({0, 0}, {150, 30}, {260, 36}), 22);
    bindTap(termButton(box.transform(), "btnRemoveAll", at({1, 0}, {-110, 30}, {200, 46}),
                       "LB_RemoveAll"),
            node, &NodeListGuildGift::RemoveAllGift);
    return node;
}

void NodeListGuildGift::registerFeature() {
    engine::Templates::add(kRow, &buildRow);
    // The three hooks look the list up on each call and capture nothing, so they hold no pointer
    // to a screen that may have been closed. Without a screen the call is dropped.
    GuildUI::panels.gifts = [](const std::vector<M_GiftGuildBox>& boxes) {
        if (NodeListGuildGift* list = giftList()) list->_set(boxes);
    };
    GuildUI::panels.giftOpened = [](const std::string& hash, const M_ItemRes& shown,
                                    std::int64_t bonus) {
        if (NodeListGuildGift* list = giftList()) list->UpdateUIList(hash, shown, bonus);
    };
    GuildUI::panels.removeOpenedGifts = [] {
        // False asks for the full form, which takes the opened boxes out of the list and doesn't
        // merely rewrite the counter.
        if (NodeListGuildGift* list = giftList()) list->UpdateUIRemoveAllGift(false);
    };
}
