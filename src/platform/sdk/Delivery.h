#pragma once
// Stand-in completions reach the game the way real SDK callbacks should: later, on the main
// thread, never inside the call that asked for them.

#include <functional>
#include <utility>

#include "platform/core/MainThread.h"

namespace engine::sdk {

inline void deliverLater(std::function<void()> completion) {
    if (completion) MainThread::post(std::move(completion));
}

}  // namespace engine::sdk
