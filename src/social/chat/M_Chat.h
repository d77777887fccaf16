#pragma once
// One chat: a public kind (0 global, 1 channel, 2 alliance) or one private conversation (3),
// keyed by its partner.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "social/chat/M_MessageChat.h"

struct M_Chat {
    std::int32_t type = 0;
    /// The kind's title, or for a conversation opened by a push, the author's name.
    std::string name;
    /// Top to bottom; new messages are appended.
    std::vector<M_MessageChat> lstMess;
    std::int64_t receiverId = 0;
    std::string receiverName;
    std::string receiverAvar;
    std::int32_t receiverLevel = 0;
    std::int32_t receiverFrame = 0;
};

using PublicChats = std::map<std::int32_t, M_Chat>;
