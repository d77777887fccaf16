#include "support/LogCapture.h"

#include <algorithm>

namespace testing_support {

ScopedLogCapture::ScopedLogCapture()
    : previous_(engine::log::setSink([this](const engine::LogRecord& record) {
          lines_.push_back({record.channel, record.level, std::string(record.message)});
      })) {}

ScopedLogCapture::~ScopedLogCapture() {
    engine::log::setSink(std::move(previous_));
}

int ScopedLogCapture::count(engine::LogLevel level) const {
    return static_cast<int>(std::count_if(
        lines_.begin(), lines_.end(), [level](const Line& line) { return line.level == level; }));
}

bool ScopedLogCapture::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [fragment](const Line& line) {
        return line.message.find(fragment) != std::string::npos;
    });
}

int ScopedLogCapture::countContaining(std::string_view fragment) const {
    return static_cast<int>(std::count_if(
        lines_.begin(), lines_.end(),
        [fragment](const Line& line) { return line.message.find(fragment) != std::string::npos; }));
}

ScopedAssertCapture::ScopedAssertCapture()
    : previous_(engine::setAssertHandler([this](const engine::AssertFailure& failure) {
          messages_.emplace_back(failure.message);
      })) {}

ScopedAssertCapture::~ScopedAssertCapture() {
    engine::setAssertHandler(std::move(previous_));
}

}  // namespace testing_support
