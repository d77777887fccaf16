#pragma once
// The three reply shapes that fill an M_Friend: the friend list's full entry, the short
// player entry of the blocked, request, search and suggestion lists, and the friend info.
// A key of the wrong kind throws engine::ParamReadError; the callers log it.

#include <vector>

#include "social/M_Friend.h"

namespace engine {
class ParamObject;
}

namespace friend_entries {

M_Friend readFriendEntry(const engine::ParamObject& entry);
M_Friend readPlayerEntry(const engine::ParamObject& entry);
M_Friend readFriendInfo(const engine::ParamObject& reply);

/// Every object of the reply's "list", read by `read`, in array order.
std::vector<M_Friend> readList(const engine::ParamObject& reply,
                               M_Friend (*read)(const engine::ParamObject&));

}  // namespace friend_entries
