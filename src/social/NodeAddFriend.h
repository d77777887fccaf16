#pragma once
// Adding friends: player search by keyword (sent as typed), the suggested players, and a
// request to every suggested player. A suggested player added one by one loses his row at
// once but stays in uidF, so request-to-all still asks him. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/ItemFriendSetting.h"
#include "social/M_Friend.h"

namespace engine {
class InputField;
class ScrollRect;
}  // namespace engine

class NodeAddFriend : public engine::Behaviour {
public:
    static constexpr std::int32_t kMarker = 1;

    engine::ObjRef<engine::InputField> ipSearch;
    engine::ObjRef<engine::ScrollRect> scrollSearch, scrollSuggest;
    engine::ObjRef<engine::GameObject> boxContent, boxSuggest;
    std::string itemFriendSetting = ItemFriendSetting::kTemplate;
    /// Player id to that player's suggestion row: one row per id, the first one kept.
    std::map<std::int64_t, engine::ObjRef<ItemFriendSetting>> dictItScroll;
    std::vector<M_Friend> lstSuggestFriend;
    /// The ids of the last suggestion list, in list order.
    std::vector<std::int64_t> uidF;

    void OnTouchSearch();
    void SetData(const std::vector<M_Friend>& players);
    void SetDataSuggest(std::vector<M_Friend> players);
    void ApplyToAll();
    void HandleApplyAll();
    void RefreshRequest();
    /// After a friend request succeeded: every search row goes.
    void RemoveAllItem();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void showSearchView(bool search);
    void removeSuggestion(std::int64_t uid);
};
