/*
 * Splits a flat channel list into numbered pages of ten and keeps the visible page, the group
 * buttons and the joined line in step with it. The full list stays in packet; rows and groups are
 * copies rebuilt from it, so a change goes into packet first and a rebuild follows.
 */
#include "social/chat/ChatChannel.h"

#include <algorithm>

#include "connection/UserSendUtil.h"
#include "shell/GameManager.h"

void GroupChannelPrf::setData(std::int32_t first, std::int32_t last,
                              const std::string& chosenName) {
    GroupName = GameManager::Translate("LB_Channels") + " " + std::to_string(first) + " - " +
                std::to_string(last);
    begin = first;
    finish = last;
    // The match is on the whole translated title, so a caller has to pass back the title exactly
    // as it was built here.
    imgActived = chosenName == GroupName || chosenName == "0";
}

void ChatChannel::setData(std::vector<M_ChatChannel> channels) {
    packet = std::move(channels);
    Cstart = 1;
    // An empty list gives Cend 0, and buildRows(1, 0) then makes no rows.
    Cend = std::min<std::int32_t>(static_cast<std::int32_t>(packet.size()), kPerGroup);
    buildRows(Cstart, Cend);
    buildGroups("0");
}

void ChatChannel::loadAllChannel(std::int32_t first, std::int32_t last,
                                 const std::string& chosenName) {
    buildRows(first, last);
    buildGroups(chosenName);
    Cstart = first;
    Cend = last;
}

void ChatChannel::onClickChannel(const std::string& id) {
    UserSendUtil::RequestsChannel(id);
    updateJoinChannel(id);
}

void ChatChannel::updateJoinChannel(const std::string& id) {
    for (M_ChatChannel& channel : packet) {
        channel.is_in = channel.id == id;
        if (channel.is_in) updateCurrentJoined(channel.name);
    }
    // The rows are copies, so the new is_in flags show only after this rebuild of the current
    // page.
    buildRows(Cstart, Cend);
}

void ChatChannel::updateCurrentJoined(const std::string& name) {
    currentJoined = GameManager::Translate("Currently joined") + " " + name;
}

void ChatChannel::buildRows(std::int32_t first, std::int32_t last) {
    rows.clear();
    ++rowBuilds;
    const auto count = static_cast<std::int32_t>(packet.size());
    // Both ends are clamped to the list: with 23 channels, a request for 21 to 30 yields 21, 22
    // and 23. The initial range 0 to 0 yields nothing.
    for (std::int32_t number = std::max(first, 1); number <= std::min(last, count); ++number) {
        const M_ChatChannel& channel = packet[static_cast<std::size_t>(number - 1)];
        if (channel.is_in) updateCurrentJoined(channel.name);
        rows.push_back(channel);
    }
}

void ChatChannel::buildGroups(const std::string& chosenName) {
    groups.clear();
    const auto count = static_cast<std::int32_t>(packet.size());
    for (std::int32_t first = 1; first <= count; first += kPerGroup) {
        GroupChannelPrf& group = groups.emplace_back();
        // The last group is cut to the list's end: 23 channels give 1-10, 11-20 and 21-23, the
        // last from min(21 + 9, 23).
        group.setData(first, std::min(first + kPerGroup - 1, count), chosenName);
    }
}
