#pragma once
// The friends screen, a popup of the home header: the heart counter ("MON1009"), four tabs
// (friend list, requests, add, blocked), the friend list with hearts, profile and attack, the
// settings panel and an information box. Every showing and every tab asks the server again.
// The friend replies reach it through `instance` only while it exists. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/M_Friend.h"

class FriendSetting;
class ItemFriendList;
class NodeAddFriend;
class NodeFriendBlocked;
class NodeFriendRequest;
namespace engine {
class Button;
class Image;
class RecyclingList;
class Text;
}  // namespace engine

class FriendUI : public engine::Behaviour {
public:
    static constexpr std::size_t kTabCount = 4;
    static constexpr std::int32_t kListTab = 0;
    static constexpr std::int32_t kRequestTab = 1;
    static constexpr std::int32_t kAddTab = 2;
    static constexpr std::int32_t kBlockTab = 3;

    static FriendUI* instance;

    engine::ObjRef<engine::Text> numbHead, txtCountFriend;
    std::string itemFriendPrf = "Prefabs/Friend/ItemFriendList";
    engine::ObjRef<engine::GameObject> NodeListFriend, NodeInfo, boxNoResult, NodeMyFriend;
    engine::ObjRef<FriendSetting> NodeSetting;
    engine::ObjRef<NodeFriendRequest> NodeRequest;
    engine::ObjRef<NodeAddFriend> NodeAdd;
    engine::ObjRef<NodeFriendBlocked> NodeBlock;
    std::array<engine::ObjRef<engine::Button>, kTabCount> ArrayButton;
    std::array<engine::ObjRef<engine::Image>, kTabCount> ImgIconBtn;
    std::array<std::string, kTabCount> SpriteEnable, SpriteDisable;
    /// The selected tab: 0 list, 1 requests, 2 add, 3 blocked.
    std::int32_t currType = kListTab;
    /// The open panel as other screens see it: -1 none, 0 requests, 1 add, 2 blocked.
    std::int32_t current_node = -1;
    /// The friend list keeps rows only for the friends in sight, bound again as it scrolls.
    engine::ObjRef<engine::RecyclingList> listFriend;
    /// The rows made so far, shown or not.
    std::vector<engine::ObjRef<ItemFriendList>> lstItemUI;
    /// The friend list in display order: what every row shows, also once scrolled away.
    std::vector<M_Friend> m_lstFriend;

    /// Writes current_node while the screen exists.
    static void setCurrentNode(std::int32_t node);
    /// Online first (server order kept), then the most recently active.
    static void sortFriends(std::vector<M_Friend>& friends);

    void SetDataFriend(std::vector<M_Friend> friends);
    void ExcuseSendAndReceive();
    void SearchResult(const std::vector<M_Friend>& players);
    void SuggestResult(std::vector<M_Friend> players);
    void ApplyAllSuggestResult();
    void AddFriendSuccess();
    void ListFriendRequest(std::vector<M_Friend> players);
    void RemoveAllItemRequest();
    void ListFriendBlocked(std::vector<M_Friend> players);
    /// Writes the heart counter from the currency cache.
    void updateMoney();
    /// A row's change (a heart sent or received) kept in the list, for when it is bound again.
    void keepFriend(const M_Friend& changed);
    /// Makes the friend list's rows from itemFriendPrf and binds them to m_lstFriend.
    void setFriendList(engine::RecyclingList& list);

    void OnTouchListFriend();
    void OnTouchRequestFriend();
    void OnTouchAddFriend();
    void OnTouchBlockFriend();
    void SendAndRececive();
    void OnFriendSetting();
    /// Hides the settings panel and shows the list tab again.
    void CloseSetting();
    void ShowBoxInfo();
    void PlayerInfo(const M_Friend&) {}
    void TutSendAndReceive() {}
    void TutBattlePvPOffline() {}

    /// Builds the screen into the home header's friends popup.
    static FriendUI* build(engine::GameObject& popup);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Shows the tab's panel, hides the others and marks the tab buttons.
    void selectTab(std::int32_t tab);
};
