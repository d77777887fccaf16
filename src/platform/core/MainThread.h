#pragma once
// Work handed to the main thread from anywhere (SDK stand-in threads, HTTP workers). It runs
// at frame step 2, after the other inbound pumps, in posting order. Each frame drains a
// snapshot: work posted while draining waits for the next frame.

#include <cstddef>
#include <functional>

namespace engine {

class MainThread {
public:
    /// Thread-safe.
    static void post(std::function<void()> work);
    /// Thread-safe.
    static std::size_t pendingCount();
    /// Frame step 2 (main thread). Work that throws is logged and the rest runs.
    static void drain();
    /// Drops pending work without running it.
    static void reset();
};

}  // namespace engine
