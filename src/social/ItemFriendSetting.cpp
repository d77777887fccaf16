/*
 * Shows one player in the request, add and blocked panels, with the kind passed to SetDataItem
 * choosing which buttons appear. The handlers act on the stored copy of the player and do nothing
 * before it is set. Declining, accepting and unblocking send their request and then go through
 * removeSelf, which destroys the row and tells the panel. Adding leaves the row's fate to the
 * callback.
 */
#include "social/ItemFriendSetting.h"

#include "connection/AvaPrf.h"
#include "data/C_Util.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "social/FriendRowPanel.h"
#include "social/FriendSendUtil.h"
#include "social/FriendWidgets.h"

using friend_widgets::setButtonShown;

std::string ItemFriendSetting::badgeId() const {
    return "friends_fr_" + std::to_string(m_friend ? m_friend->uid : 0);
}

void ItemFriendSetting::SetDelegate(FriendRowPanel* parent) {
    m_parent = parent;
}

// Fills the row and shows the buttons of its kind. The kind is not stored, so the handlers rely on
// the right buttons being visible.
void ItemFriendSetting::SetDataItem(const M_Friend& player, std::int32_t kind) {
    m_friend = player;
    friend_widgets::showAvatar(prefAvatar, player);
    ui_build::setText(name, engine::escapeRichText(player.name));
    ui_build::setText(power, C_Util::formatMoneyByText(player.power));
    // Accept, add and unblock share one position in build, so at most one of them may be shown. A
    // kind outside 0 to 2 hides all four buttons.
    setButtonShown(btnCancel, kind == kRequest);
    setButtonShown(btnAccept, kind == kRequest);
    setButtonShown(btnAddFriend, kind == kAdd);
    setButtonShown(btnRestore, kind == kBlocked);
    // A gender other than 0 or 1 hides both icons.
    ui_build::setShown(icFemale, player.gender == 1);
    ui_build::setShown(icMale, player.gender == 0);
    // Add and blocked rows stop here, so they never register or turn on a request badge.
    if (kind != kRequest) return;
    if (C_Node* node = noti.get()) node->Init(badgeId(), kBadgeParent, true);
    friend_widgets::recBadge(badgeId(), true);
}

void ItemFriendSetting::OnTouchAddFriend() {
    if (!m_friend) return;
    FriendSendUtil::RequestAddFriend(m_friend->uid);
    if (m_callback) {
        // Calling m_callback directly would run a function object that is destroyed together with
        // the row.
        const auto callback = m_callback;  // the callback may destroy this row
        callback(*m_friend);
    }
}

void ItemFriendSetting::OnTouchDeleteRequest() {
    if (!m_friend) return;
    FriendSendUtil::DeleteFriendRequest(m_friend->uid);
    // The badge is keyed by player id and not tied to the row's lifetime here, so it is turned off
    // explicitly before the row goes.
    friend_widgets::recBadge(badgeId(), false);
    removeSelf();
}

void ItemFriendSetting::OnTouchAcceptRequest() {
    if (!m_friend) return;
    FriendSendUtil::AcceptFriendRequest(m_friend->uid);
    friend_widgets::recBadge(badgeId(), false);
    removeSelf();
}

// No badge to clear, since only request rows turn one on.
void ItemFriendSetting::OnTouchRestore() {
    if (!m_friend) return;
    FriendSendUtil::RestoreFriend(m_friend->uid);
    removeSelf();
}

void ItemFriendSetting::OnTouchShowProfile() {
    if (m_friend && GameManager::instance)
        GameManager::instance->ShowPlayerProfile(m_friend->uid, false);
}

// Callers send their request and clear the badge first, as this is the row's last step. The panel
// is told after Destroy, and a row without a panel is simply destroyed.
void ItemFriendSetting::removeSelf() {
    engine::Destroy(gameObject());
    if (FriendRowPanel* panel = m_parent.get()) panel->UpdateNumb();
}

// Builds all buttons and both gender icons for every kind; SetDataItem later hides those that
// don't apply.
engine::GameObject* ItemFriendSetting::build(const engine::Template&) {
    using namespace profile_widgets;
    engine::GameObject* root = panel("ItemFriendSetting", {700.0f, 96.0f});
    friend_widgets::setBacking(*root);
    auto* row = root->addComponent<ItemFriendSetting>();
    row->prefAvatar = friend_widgets::addAvatar(*root, {{-300.0f, 0.0f}, {120.0f, 120.0f}});
    row->name = label(*root, "name", {{-130.0f, 18.0f}, {220.0f, 30.0f}});
    row->power = label(*root, "power", {{-130.0f, -18.0f}, {220.0f, 30.0f}});
    // Both gender icons occupy the same spot, so showing the two together would overlap them.
    row->icMale =
        ui_build::panel(root->transform(), "icMale", placed({{10.0f, 18.0f}, {24.0f, 24.0f}}),
                        {0.3f, 0.5f, 0.9f, 1.0f})
            ->gameObject();
    row->icFemale =
        ui_build::panel(root->transform(), "icFemale", placed({{10.0f, 18.0f}, {24.0f, 24.0f}}),
                        {0.9f, 0.4f, 0.6f, 1.0f})
            ->gameObject();
    // Binds each tap to a method of this row and leaves the button enabled; the kinds differ by
    // visibility, not by interactability.
    const auto addButton = [&](const char* name, const char* caption, float x,
                               void (ItemFriendSetting::*method)()) {
        engine::Button* pressed = ui_build::imageButton(
            root->transform(), name, placed({{x, 0.0f}, {90.0f, 60.0f}}), caption);
        pressed->onClick().add(bind(row, method));
        friend_widgets::setInteractable(pressed, true);
        return pressed;
    };
    addButton("btnProfile", "LB_Profile", 100.0f, &ItemFriendSetting::OnTouchShowProfile);
    row->btnCancel =
        addButton("btnCancel", "LB_Decline", 200.0f, &ItemFriendSetting::OnTouchDeleteRequest);
    row->btnAccept =
        addButton("btnAccept", "LB_Accept", 300.0f, &ItemFriendSetting::OnTouchAcceptRequest);
    row->btnAddFriend =
        addButton("btnAddFriend", "LB_AddFriend", 300.0f, &ItemFriendSetting::OnTouchAddFriend);
    row->btnRestore =
        addButton("btnRestore", "LB_Unblock", 300.0f, &ItemFriendSetting::OnTouchRestore);
    row->noti = child(*root, "noti", {{340.0f, 40.0f}, {16.0f, 16.0f}})->addComponent<C_Node>();
    return root;
}
