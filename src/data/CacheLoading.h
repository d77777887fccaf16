#pragma once
// The routines behind every cache's loading, kept out of the cache template so each is
// compiled once.

#include <functional>
#include <string>

#include "platform/core/Routine.h"

namespace cache_loading {

/// One step a frame: unless isLoaded() holds at the first step, runs request once, then logs
/// "Cache: Loading...: " + name and waits a frame until condition() holds. No time limit.
engine::Routine load(std::function<bool()> isLoaded, std::function<void()> request,
                     std::function<bool()> condition, std::string name);

/// Starts load(...) on the scheduler's update segment and waits until it has ended.
engine::Routine loadAndWait(std::function<bool()> isLoaded, std::function<void()> request,
                            std::function<bool()> condition, std::string name);

}  // namespace cache_loading
