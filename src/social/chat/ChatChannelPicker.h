#pragma once
// The channel picker popup of the chat screen: the group buttons on the left, the channel rows
// of the chosen group on the right and the "Currently joined" line. Each showing asks for the
// channel list (1016) through the repeat guard; a tapped row moves the player (1017) and is
// marked at once. Rows and buttons are made anew at every change. Main thread only.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/chat/ChatChannel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Template;
class Text;
}  // namespace engine
class AvaPrf;
class ChatChannelPicker;

/// One channel row: its name, the joined mark, the player's avatar when joined, and whether the
/// channel has room.
class ChannelPrf : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> channelName;
    engine::ObjRef<engine::GameObject> state;
    engine::ObjRef<engine::GameObject> avatar;
    engine::ObjRef<engine::Image> ChannelState;
    std::string avail = "Sprites/Chat/channel_avail";
    std::string unavail = "Sprites/Chat/channel_unavail";
    std::string id;
    engine::ObjRef<engine::Button> button;
    engine::ObjRef<ChatChannelPicker> picker;

    void setData(const M_ChatChannel& channel);
    void onClick();
};

/// A group button's view of its `GroupChannelPrf`.
class GroupChannelButton : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> GroupName;
    engine::ObjRef<engine::GameObject> imgActived;
    GroupChannelPrf group;
    engine::ObjRef<ChatChannelPicker> picker;

    void setData(const GroupChannelPrf& shown);
    void onClick();
};

class ChatChannelPicker : public engine::Behaviour {
public:
    static constexpr const char* kChannelRow = "Prefabs/Chat/ChannelPrf";
    static constexpr const char* kGroupButton = "Prefabs/Chat/GroupChannelPrf";
    static ChatChannelPicker* instance;

    ChatChannel model;
    engine::ObjRef<engine::Text> currentJoined;
    engine::ObjRef<engine::ScrollRect> chatGroupScrl;
    engine::ObjRef<engine::ScrollRect> allChannelScrl;
    engine::ObjRef<engine::GameObject> groupChannelLayout;
    engine::ObjRef<engine::GameObject> channelLayout;
    const engine::Template* groupChannelPrf = nullptr;
    const engine::Template* channelPrf = nullptr;

    void setData(std::vector<M_ChatChannel> channels);
    void loadAllChannel(std::int32_t first, std::int32_t last, const std::string& chosenName);
    void onClickChannel(const std::string& id);
    /// The rows and buttons on screen, in order (for the views and their tests).
    std::vector<ChannelPrf*> shownRows() const;
    std::vector<GroupChannelButton*> shownGroups() const;

    /// The row and group templates and the 1016 hand-over.
    static void registerFeature();
    /// The popup, hidden, under `parent`.
    static ChatChannelPicker* build(engine::Transform* parent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void requestList();
    void showRows();
    void showGroups();
};
