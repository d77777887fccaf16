#pragma once
// Records log lines and failed asserts for the life of the object, so a test can assert that
// bad input was reported (and that good input was not).

#include <string>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"

namespace testing_support {

class ScopedLogCapture {
public:
    struct Line {
        engine::LogChannel channel;
        engine::LogLevel level;
        std::string message;
    };

    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    int count(engine::LogLevel level) const;
    int errors() const { return count(engine::LogLevel::Error); }
    bool contains(std::string_view fragment) const;
    /// The lines whose message holds `fragment`.
    int countContaining(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    engine::log::Sink previous_;
};

class ScopedAssertCapture {
public:
    ScopedAssertCapture();
    ~ScopedAssertCapture();
    ScopedAssertCapture(const ScopedAssertCapture&) = delete;
    ScopedAssertCapture& operator=(const ScopedAssertCapture&) = delete;

    int count() const { return static_cast<int>(messages_.size()); }
    const std::vector<std::string>& messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
    engine::AssertHandler previous_;
};

}  // namespace testing_support
