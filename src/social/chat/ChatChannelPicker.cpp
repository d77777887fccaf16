/*
 * Draws the channel model as row and button objects and carries taps back to it. A channel list or
 * a tap first changes the model, then the affected layout is cleared and filled again from
 * templates, so the widgets hold no state that must survive a change. Rows and buttons reach the
 * picker through a reference set when they are made. The static instance is how an arriving
 * channel list finds the picker.
 */
#include "social/chat/ChatChannelPicker.h"

#include "connection/AvaPrf.h"
#include "connection/HandleUserInfo.h"
#include "connection/UserSendUtil.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

ChatChannelPicker* ChatChannelPicker::instance = nullptr;

namespace {

constexpr engine::Color kRoom{0.3f, 0.75f, 0.35f, 1.0f};
constexpr engine::Color kFull{0.8f, 0.25f, 0.2f, 1.0f};

/// Removes the children of a layout: hidden at once, so the new ones lay out alone this frame,
/// and freed at the end of the frame, since a tapped row is still running its click.
void clearChildren(const engine::ObjRef<engine::GameObject>& layout) {
    engine::GameObject* parent = layout.get();
    if (!parent) return;
    const auto children = parent->transform()->children();
    // The child list is copied first, so hiding and destroying the rows cannot disturb the walk
    // over it.
    const std::vector<engine::Transform*> made(children.begin(), children.end());
    for (engine::Transform* row : made) {
        row->gameObject()->setActive(false);
        engine::Destroy(row->gameObject());
    }
}

// Finds the live components of one type under a layout, in child order. Cleared rows remain
// children until the end of the frame, so those already flagged for destruction are left out;
// otherwise old and new rows would both be returned right after a rebuild.
template <class Row>
std::vector<Row*> rowsUnder(const engine::ObjRef<engine::GameObject>& layout) {
    std::vector<Row*> found;
    engine::GameObject* parent = layout.get();
    if (!parent) return found;
    for (engine::Transform* made : parent->transform()->children())
        if (!made->gameObject()->isDestroyFlagged())
            if (Row* row = made->gameObject()->getComponent<Row>()) found.push_back(row);
    return found;
}

}  // namespace

void ChannelPrf::setData(const M_ChatChannel& channel) {
    id = channel.id;
    ui_build::setText(channelName, channel.name);
    ui_build::setShown(state, channel.is_in);
    // The sprites are art content; the colour tells the two states apart without them.
    if (engine::Image* mark = ChannelState.get()) mark->setColor(channel.is_full ? kFull : kRoom);
    // The channel the player is already in cannot be tapped, so no move to it is requested again.
    if (engine::Button* pressed = button.get()) pressed->setInteractable(!channel.is_in);
    ui_build::setShown(avatar, channel.is_in);
    // The avatar is shown on the joined row alone, so the other rows stop before looking up the
    // player's data.
    if (!channel.is_in) return;
    engine::GameObject* holder = avatar.get();
    AvaPrf* face = holder ? holder->getComponent<AvaPrf>() : nullptr;
    if (face && GameManager::instance) {
        face->setData(GameManager::instance->m_User.avaId);
        face->SetLevel(GameManager::instance->m_User.level);
    }
}

void ChannelPrf::onClick() {
    // The picker rebuilds the rows during this call, which destroys this very row. Passing its own
    // id by reference works because the destruction is put off to the end of the frame.
    if (ChatChannelPicker* shown = picker.get()) shown->onClickChannel(id);
}

void GroupChannelButton::setData(const GroupChannelPrf& shown) {
    group = shown;
    ui_build::setText(GroupName, shown.GroupName);
    // The object's name has to equal the group title, because onClick sends it as the chosen name
    // and the model highlights the group whose title matches it.
    gameObject()->setName(shown.GroupName);
    ui_build::setShown(imgActived, shown.imgActived);
}

void GroupChannelButton::onClick() {
    if (ChatChannelPicker* shown = picker.get())
        shown->loadAllChannel(group.begin, group.finish, gameObject()->name());
}

void ChatChannelPicker::Awake() {
    instance = this;
}

void ChatChannelPicker::OnDestroy() {
    // A newer picker may have taken over instance in its own Awake, and destroying the older one
    // must not clear that.
    if (instance == this) instance = nullptr;
}

void ChatChannelPicker::OnEnable() {
    // The request goes through the repeat guard because this runs at every showing, and the popup
    // can be closed and reopened quickly.
    QuickFunction::checkCall(this, &ChatChannelPicker::requestList);
    for (const auto& scroll : {chatGroupScrl, allChannelScrl})
        if (engine::ScrollRect* view = scroll.get()) view->setNormalizedPosition({0.0f, 1.0f});
}

void ChatChannelPicker::requestList() {
    UserSendUtil::RequestsGetListChannel();
}

void ChatChannelPicker::setData(std::vector<M_ChatChannel> channels) {
    model.setData(std::move(channels));
    showRows();
    showGroups();
}

void ChatChannelPicker::loadAllChannel(std::int32_t first, std::int32_t last,
                                       const std::string& chosenName) {
    model.loadAllChannel(first, last, chosenName);
    showRows();
    showGroups();
}

void ChatChannelPicker::onClickChannel(const std::string& id) {
    model.onClickChannel(id);
    // A move changes neither the page nor the chosen group, so the group buttons are left as they
    // are.
    showRows();
}

// Rebuilds the row objects from model.rows. The joined line is set even when the layout or the
// template is missing, since it does not depend on the rows.
void ChatChannelPicker::showRows() {
    clearChildren(channelLayout);
    engine::GameObject* parent = channelLayout.get();
    if (parent && channelPrf)
        for (const M_ChatChannel& channel : model.rows) {
            engine::GameObject* made = engine::Instantiate(channelPrf, parent->transform());
            ChannelPrf* row = made ? made->getComponent<ChannelPrf>() : nullptr;
            // An object without the row component is skipped and the remaining channels are still
            // shown.
            if (!row) continue;
            row->picker = this;
            row->setData(channel);
        }
    ui_build::setText(currentJoined, model.currentJoined);
}

void ChatChannelPicker::showGroups() {
    clearChildren(groupChannelLayout);
    engine::GameObject* parent = groupChannelLayout.get();
    if (!parent || !groupChannelPrf) return;
    for (std::size_t i = 0; i < model.groups.size(); ++i) {
        engine::GameObject* made = engine::Instantiate(groupChannelPrf, parent->transform());
        GroupChannelButton* group = made ? made->getComponent<GroupChannelButton>() : nullptr;
        if (!group) continue;
        made->setName(std::to_string(i));
        // Without this reference a tap on the button does nothing, as onClick checks it first.
        group->picker = this;
        group->setData(model.groups[i]);
    }
}

std::vector<ChannelPrf*> ChatChannelPicker::shownRows() const {
    return rowsUnder<ChannelPrf>(channelLayout);
}

std::vector<GroupChannelButton*> ChatChannelPicker::shownGroups() const {
    return rowsUnder<GroupChannelButton>(groupChannelLayout);
}
