// The pacer's two steps: the measured one hands the engine the real time a slow frame took; the
// fixed one a scripted run uses hands it one frame period whatever the machine's load.
#include "FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

constexpr std::chrono::microseconds kPeriod{16'667};
constexpr std::chrono::milliseconds kSlowFrame{60};

TEST(FramePacer, TheFixedStepIgnoresASlowFrameAndTheMeasuredStepReportsIt) {
    FramePacer measured(kPeriod, FramePacer::Step::Measured);
    FramePacer fixed(kPeriod, FramePacer::Step::Fixed);
    measured.nextFrame();
    fixed.nextFrame();
    std::this_thread::sleep_for(kSlowFrame);  // a frame's work on a loaded machine
    EXPECT_GE(measured.nextFrame(), std::chrono::microseconds(kSlowFrame).count());
    EXPECT_EQ(fixed.nextFrame(), kPeriod.count());
    EXPECT_GE(fixed.lastWorkMicros(), std::chrono::microseconds(kSlowFrame).count())
        << "the work is still measured for the frame statistics";
}

}  // namespace
