#pragma once
// The channel picker's model: the last channel list (1016) in the reply's order, shown ten a
// time with one group a ten (channels 1-10, 11-20, ...), and the move to a tapped channel
// (1017), marked at the tap without waiting for the reply. Channel numbers count from 1.
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "connection/HandleUserInfo.h"

using M_ChatChannel = ChatChannelRow;

struct GroupChannelPrf {
    /// The term "LB_Channels" + " " + begin + " - " + finish.
    std::string GroupName;
    std::int32_t begin = 0;
    std::int32_t finish = 0;
    bool imgActived = false;

    /// Chosen "0" (a new list) highlights every group; otherwise only the one named.
    void setData(std::int32_t first, std::int32_t last, const std::string& chosenName);
};

class ChatChannel {
public:
    static constexpr std::int32_t kPerGroup = 10;

    /// "Currently joined" + " " + the current channel's name.
    std::string currentJoined;
    std::int32_t Cstart = 0;
    std::int32_t Cend = 0;
    /// The last channel list, in the reply's order.
    std::vector<M_ChatChannel> packet;
    /// The rows shown (channels Cstart to Cend) and the group buttons.
    std::vector<M_ChatChannel> rows;
    std::vector<GroupChannelPrf> groups;
    /// Rebuilds of the rows since creation (each removes and creates every row).
    int rowBuilds = 0;

    /// The channel list arrived: first page, every group highlighted.
    void setData(std::vector<M_ChatChannel> channels);
    /// A group was chosen: its channels, and only its highlight.
    void loadAllChannel(std::int32_t first, std::int32_t last, const std::string& chosenName);
    /// A row was tapped: the move goes out and the channel is marked at once.
    void onClickChannel(const std::string& id);
    void updateJoinChannel(const std::string& id);
    void updateCurrentJoined(const std::string& name);

private:
    void buildRows(std::int32_t first, std::int32_t last);
    void buildGroups(const std::string& chosenName);
};
