#pragma once
// The other-player reply (social 3200) read into an M_Friend. The reply is read whole: a key
// of another kind, a hero that is not an object or an "id" that is not a decimal player id
// is a logged error and gives nothing.

#include <optional>

#include "social/M_Friend.h"

namespace engine {
class ParamObject;
}

std::optional<M_Friend> readOtherPlayer(const engine::ParamObject& params);
