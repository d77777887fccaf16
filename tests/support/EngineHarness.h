#pragma once
// A fresh engine for one test: resets it on construction and destruction, and steps whole
// frames with a fixed delta. Also a trace recorder for asserting on the frame order.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace testing_support {

class EngineHarness {
public:
    static constexpr std::int64_t kFrameMicros = 20'000;  // 50 frames a second, exact

    explicit EngineHarness(std::int64_t frameMicros = kFrameMicros);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    void step(int frames = 1);
    /// Whole frames until at least `seconds` of frame time have passed.
    void runFor(double seconds);
    std::int64_t frameMicros() const { return frameMicros_; }

private:
    std::int64_t frameMicros_;
};

/// Records the engine's trace as text while alive: "#4" when phase 4 begins, "4 Update Name"
/// for a hook call on the object named Name.
class TraceRecorder {
public:
    TraceRecorder();
    ~TraceRecorder();
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    /// The hook lines only, without the phase markers.
    std::vector<std::string> hooks() const;
    void add(std::string line) { lines_.push_back(std::move(line)); }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

class EngineTest : public ::testing::Test {
protected:
    EngineHarness engine;
};

}  // namespace testing_support
