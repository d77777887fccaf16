#include "FramePacer.h"

#include <thread>

#include "platform/core/FrameRate.h"

FramePacer::FramePacer(std::chrono::microseconds framePeriod, Step step)
    : period_(framePeriod), step_(step), due_(Clock::now() + framePeriod), last_(Clock::now()) {}

std::int64_t FramePacer::nextFrame() {
    const auto now = Clock::now();
    work_ = std::chrono::duration_cast<std::chrono::microseconds>(now - last_).count();
    if (now < due_) std::this_thread::sleep_until(due_);
    const auto frameStart = Clock::now();
    const std::chrono::microseconds period{engine::FrameRate::periodMicros(period_.count())};
    due_ = (now > due_ ? frameStart : due_) + period;
    const auto delta = std::chrono::duration_cast<std::chrono::microseconds>(frameStart - last_);
    last_ = frameStart;
    return step_ == Step::Fixed ? period.count() : delta.count();
}
