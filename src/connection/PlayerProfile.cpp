/*
 * Shows one other player and acts on that player. GetPlayerInfo sends the request, and
 * SetDataPlayer later takes the resulting M_Friend, checks it, keeps it in m_friend and fills the
 * widgets. The touch handlers read their target from m_friend and do nothing while it is empty, so
 * SetDataPlayer has to run before they have an effect. Hiding the popup removes the hero cells,
 * and showing it again makes the block and delete buttons usable.
 */
#include "connection/PlayerProfile.h"

#include "connection/AvaPrf.h"
#include "connection/LoadingManager.h"
#include "connection/ProfileWidgets.h"
#include "connection/UserSendUtil.h"
#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RichText.h"
#include "shell/C_HeroLH.h"
#include "shell/GameManager.h"
#include "shell/UiManager.h"
#include "social/CampaignStage.h"
#include "social/FriendSendUtil.h"
#include "social/FriendUI.h"
#include "social/GuildSendUtil.h"

PlayerProfile* PlayerProfile::Instance = nullptr;
// Called by OnTouchMessage with the chat partner; while no function is set, that step is skipped.
std::function<void(const M_Friend&)> PlayerProfile::startPrivateChat;

namespace {

// Compared with FriendUI's current_node in showButtons; on this tab none of the four action
// buttons is shown.
constexpr std::int32_t kBlockedListTab = 2;
constexpr float kHeroCellScale = 0.9f;
constexpr int kPopupSortingOrder = 100;

void setText(const engine::ObjRef<engine::Text>& text, std::string value) {
    if (engine::Text* shown = text.get()) shown->setText(std::move(value));
}

void setShown(const engine::ObjRef<engine::Button>& button, bool shown) {
    if (engine::Button* widget = button.get()) widget->gameObject()->setActive(shown);
}

void setInteractable(const engine::ObjRef<engine::Button>& button, bool interactable) {
    if (engine::Button* widget = button.get()) widget->setInteractable(interactable);
}

}  // namespace

void PlayerProfile::Awake() {
    // The first popup keeps the pointer; a later one does not replace it while it is set.
    if (!Instance) Instance = this;
}

void PlayerProfile::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PlayerProfile::OnEnable() {
    // Undoes the locks that OnTouchBlock and OnTouchDeleteFriend set, which therefore last until
    // the popup is next enabled.
    setInteractable(btnBlock, true);
    setInteractable(btnDelete, true);
}

void PlayerProfile::OnDisable() {
    // A popup shown again has no heroes until SetDataPlayer fills it.
    removeHeroes();
}

void PlayerProfile::removeHeroes() {
    if (engine::GameObject* box = heroBox.get()) QuickFunction::removeAllChildren(box);
}

// Only asks: the popup's contents do not change here, and the loading icon put up here is not
// taken down by this class.
void PlayerProfile::GetPlayerInfo(std::int64_t uid, bool isFriend) {
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
    if (isFriend) {
        FriendSendUtil::FriendInfo(uid);
    } else {
        UserSendUtil::GetOtherPlayerInfo(uid);
    }
}

void PlayerProfile::SetDataPlayer(const M_Friend& player) {
    // Read before anything is changed, so a campaign text that does not parse leaves the previous
    // player on show and in m_friend.
    const std::optional<CampaignStage> stage = CampaignStage::read(player.campaign);
    DATA_FAIL_IF_VOID(!stage, "player ", player.uid, ": campaign \"", player.campaign,
                      "\" is not chapter,station");
    // Set together with the widgets, so the buttons act on the player the popup shows.
    m_friend = player;
    // Needed although OnDisable clears the cells too: a second player may arrive while the popup
    // stays open.
    removeHeroes();
    setText(txtName, engine::escapeRichText(player.name));
    if (AvaPrf* widget = avatar.get()) {
        widget->setData(player.avaid);
        widget->SetLevel(player.level);
        widget->SetFrameAva(player.frame);
    }
    setText(txtAlliance,
            GameManager::Translate("Alliance") + ": " + engine::escapeRichText(player.guildName));
    setText(txtStatus, engine::escapeRichText(player.status));
    // Chapter and station count from 0 and are shown from 1: chapter 2, station 4 reads "3 - 5".
    setText(txtStage, GameManager::Translate("Stage_Progression") + " " +
                          std::to_string(stage->chapter + 1) + " - " +
                          std::to_string(stage->station + 1));
    setText(txtServer, GameManager::Translate("LB_Server") + " " + std::to_string(player.sid));
    setText(txtPower, C_Util::formatMoneyByText(player.power));
    setText(txtId, "ID: " + std::to_string(player.uid));
    if (engine::GameObject* box = heroBox.get()) {
        const engine::Template* cellTemplate = engine::Templates::find(heroPrf);
        for (const auto& character : player.lstCharacter) {
            engine::GameObject* cellObject = engine::Instantiate(cellTemplate, box->transform());
            // Leaves only the loop, so the buttons below are still set for this player.
            if (!cellObject) break;  // logged by Instantiate
            cellObject->transform()->setLocalScale(
                {kHeroCellScale, kHeroCellScale, kHeroCellScale});
            if (auto* cell = cellObject->getComponent<C_HeroLH>()) cell->SetCharacter(character);
        }
    }
    showButtons(player.isFriend);
}

// A friend gets block, delete and message; anyone else gets just add friend. On the blocked tab
// all four are hidden. Without a FriendUI the tab counts as not blocked.
void PlayerProfile::showButtons(bool isFriend) {
    const bool blockedList =
        FriendUI::instance && FriendUI::instance->current_node == kBlockedListTab;
    setShown(btnBlock, isFriend && !blockedList);
    setShown(btnDelete, isFriend && !blockedList);
    setShown(btnMessage, isFriend && !blockedList);
    setShown(btnAddFriend, !isFriend && !blockedList);
}

void PlayerProfile::hide() {
    // Deactivating the object leads to OnDisable, which removes the hero cells.
    gameObject()->setActive(false);
}

void PlayerProfile::OnTouchDeleteFriend() {
    if (!m_friend) return;
    FriendSendUtil::DeleteFriend(m_friend->uid);
    // Prevents a second delete request from the same showing.
    setInteractable(btnDelete, false);
    hide();
}

void PlayerProfile::OnTouchBlock() {
    if (!m_friend) return;
    FriendSendUtil::BlockFriend(m_friend->uid);
    // The popup stays open after a block, so this lock is what stops a repeated request.
    setInteractable(btnBlock, false);
}

void PlayerProfile::RequestAddFriend() {
    if (m_friend) FriendSendUtil::RequestAddFriend(m_friend->uid);
}

void PlayerProfile::KickFromGuild() {
    if (!m_friend) return;
    // The leave request carries the shown player's uid, not that of the user.
    GuildSendUtil::RequestLeaveGuild(m_friend->uid);
    hide();
}

void PlayerProfile::OnTouchMessage() {
    if (!m_friend) return;
    const M_Friend partner = *m_friend;  // hiding may end this popup's turn
    hide();
    // The chat scene comes up before the partner is handed over, so the private chat starts with
    // the scene already requested.
    if (UiManager::instance) UiManager::instance->showChatScene(true);
    if (startPrivateChat) startPrivateChat(partner);
}

engine::GameObject* PlayerProfile::build(const engine::Template&) {
    using namespace profile_widgets;
    // The popup() helper must be called before the local variable of the same name is declared
    // below, which hides it.
    engine::GameObject* root = popup("PlayerProfile", {900.0f, 620.0f});
    // Made under the game manager, outside any screen: it draws on a canvas of its own, above
    // the screens.
    auto* canvas = root->addComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kPopupSortingOrder);
    root->addComponent<engine::GraphicRaycaster>();
    auto* popup = root->addComponent<PlayerProfile>();
    engine::GameObject* avatarObject =
        engine::Instantiate("Prefabs/Profile/AvaPrf", root->transform());
    // If the template cannot be made, avatar stays unbound and SetDataPlayer skips that part.
    if (avatarObject) popup->avatar = avatarObject->getComponent<AvaPrf>();
    popup->txtName = label(*root, "txtName", {{0.0f, 250.0f}, {500.0f, 40.0f}});
    popup->txtAlliance = label(*root, "txtAlliance", {{0.0f, 200.0f}, {500.0f, 36.0f}});
    popup->txtStatus = label(*root, "txtStatus", {{0.0f, 150.0f}, {500.0f, 36.0f}});
    popup->txtStage = label(*root, "txtStage", {{0.0f, 100.0f}, {500.0f, 36.0f}});
    popup->txtServer = label(*root, "txtServer", {{0.0f, 50.0f}, {500.0f, 36.0f}});
    popup->txtPower = label(*root, "txtPower", {{0.0f, 0.0f}, {500.0f, 36.0f}});
    popup->txtId = label(*root, "txtId", {{0.0f, -50.0f}, {500.0f, 36.0f}});
    popup->heroBox = child(*root, "heroBox", {{0.0f, -150.0f}, {800.0f, 120.0f}});
    // Makes a button of the bottom row and ties it to a method of this popup. The row steps by 200
    // with buttons 160 wide, leaving gaps of 40; the caller keeps the returned pointer so that
    // showButtons can hide it.
    const auto addButton = [&](const char* name, const char* caption, float x,
                               void (PlayerProfile::*method)()) {
        engine::Button* pressed = button(*root, name, caption, {{x, -260.0f}, {160.0f, 56.0f}});
        pressed->onClick().add(bind(popup, method));
        return pressed;
    };
    popup->btnBlock = addButton("btnBlock", "LB_Block", -300.0f, &PlayerProfile::OnTouchBlock);
    popup->btnDelete =
        addButton("btnDelete", "LB_Delete", -100.0f, &PlayerProfile::OnTouchDeleteFriend);
    popup->btnMessage = addButton("btnMessage", "LB_Chat", 100.0f, &PlayerProfile::OnTouchMessage);
    popup->btnAddFriend =
        addButton("btnAddFriend", "LB_AddFriend", 300.0f, &PlayerProfile::RequestAddFriend);
    // Not kept in a field: the close button is shown whatever the player's relation.
    button(*root, "btnClose", "LB_CloseMark", {{420.0f, 280.0f}, {56.0f, 56.0f}})
        ->onClick()
        .add(bind(popup, &PlayerProfile::hide));
    return root;
}
