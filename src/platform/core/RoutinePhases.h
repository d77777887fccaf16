#pragma once
// The frame loop's entry points into routines and tasks, in frame order. Main thread only.

namespace engine::routines {

/// Frame step 5: the game scheduler's update segment, then the millisecond tasks that are
/// due, then the components' engine routines.
void runUpdatePhase();

/// Frame step 8. Call it every frame: it gathers game time and runs the slow segment when
/// 1/7 s has gathered, at most once a frame (a long hitch does not replay missed ticks).
void runSlowPhase();

/// After step 9, before the destroy flush: routines waiting for the end of the frame.
void runEndOfFramePhase();

/// Ends every routine and task and clears the slow accumulator (tests, shutdown).
void reset();

}  // namespace engine::routines
