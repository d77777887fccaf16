#pragma once
// What the requests and blocked panels share: a list of player rows under a container with
// a count text and an empty state, the open-panel marker of the friends screen while shown,
// and the recount when a row removes itself. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/ItemFriendSetting.h"
#include "social/M_Friend.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

class FriendRowPanel : public engine::Behaviour {
public:
    /// Row template.
    std::string ItemFriendSetting = ::ItemFriendSetting::kTemplate;
    engine::ObjRef<engine::GameObject> NodeContent;
    engine::ObjRef<engine::GameObject> nodeNoResult;
    engine::ObjRef<engine::Text> txtCountRequest;
    std::vector<engine::ObjRef<::ItemFriendSetting>> lstItemUI;
    std::int32_t countFriend = 0;
    engine::ObjRef<engine::ScrollRect> scroll;

    /// Replaces the rows by one per player; an empty list shows the empty state.
    void SetDataItem(std::vector<M_Friend> players);
    /// Count text and countFriend become the number of rows still present.
    void UpdateNumb();

protected:
    struct Kind {
        std::int32_t marker;     // the friends screen's current_node while shown
        const char* countTerm;   // the count text's term
        std::int32_t rowKind;    // ItemFriendSetting kind
        bool newestFirst;        // the last received player first
        bool clearsEmptyOnShow;  // showing hides the empty state
    };
    virtual Kind kind() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    void writeCount(std::int32_t count);
    void destroyRows();
    std::vector<::ItemFriendSetting*> presentRows() const;
};
