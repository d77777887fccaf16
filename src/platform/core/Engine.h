#pragma once
// The frame loop. One call of Engine::frame runs the numbered steps below, in this order; it
// is a contract that the game and every platform module rely on (and a golden test checks):
//    1 AdvanceClocks   the clocks take the frame's real delta (fixed step in tests)
//    2 DrainInbound    inbound services in registration order (input, socket bytes, HTTP
//                      completions), then posted main-thread work; each drains a snapshot
//    3 Start           Start for behaviours enabled since the last Start pass
//    4 Update          Update in creation order
//    5 Routines        the scheduler's update segment, due millisecond tasks, engine routines
//    6 Animation       animation timing and tweens (services)
//    7 LateUpdate      LateUpdate, then Start for behaviours enabled during steps 3 to 7
//    8 SlowRoutines    the scheduler's slow segment when its accumulator fires
//    9 Audio           audio control and queued audio notifications (services)
//   10 DestroyFlush    end-of-frame routine waits, then objects flagged by Destroy are freed
//   11 SceneLoad       pending scene loads and unloads
//   12 LayoutAndDraw   layout and drawing (services)
// Everything here runs on the main thread; only MainThread::post may be called elsewhere.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Hook.h"
#include "platform/core/Object.h"

namespace engine {

enum class FramePhase : std::uint8_t {
    None = 0,  // outside Engine::frame
    AdvanceClocks = 1,
    DrainInbound = 2,
    Start = 3,
    Update = 4,
    Routines = 5,
    Animation = 6,
    LateUpdate = 7,
    SlowRoutines = 8,
    Audio = 9,
    DestroyFlush = 10,
    SceneLoad = 11,
    LayoutAndDraw = 12,
};

/// One entry of the frame trace: a phase beginning (hook None, null object) or a hook call.
struct TraceEvent {
    FramePhase phase;
    Hook hook;
    ObjectId object;
};

class Engine {
public:
    using Service = std::function<void()>;
    using ServiceId = std::uint32_t;
    using TraceSink = std::function<void(const TraceEvent&)>;

    /// Runs one frame with the given real delta in microseconds.
    static void frame(std::int64_t realDeltaMicros);

    /// Registers a module's per-frame work for one of the service phases (DrainInbound,
    /// Animation, Audio, LayoutAndDraw). Services of a phase run in registration order; one
    /// that throws is logged and the others run.
    static ServiceId addService(FramePhase phase, std::string name, Service service);
    static void removeService(ServiceId id);

    /// The step being run, or None between frames.
    static FramePhase currentPhase();

    /// Receives every phase start and hook call while set (tests; null switches it off).
    static void setTraceSink(TraceSink sink);

    /// Frees every object (running their teardown hooks), forgets scenes, templates, services
    /// and posted work, and resets the clocks: a fresh engine for the next test.
    static void reset();
};

}  // namespace engine
