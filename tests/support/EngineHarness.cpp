#include "support/EngineHarness.h"

#include "platform/core/GameObject.h"

namespace testing_support {

EngineHarness::EngineHarness(std::int64_t frameMicros) : frameMicros_(frameMicros) {
    engine::Engine::reset();
}

EngineHarness::~EngineHarness() {
    engine::Engine::reset();
}

void EngineHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Engine::frame(frameMicros_);
}

void EngineHarness::runFor(double seconds) {
    const auto total = static_cast<std::int64_t>(seconds * 1e6);
    for (std::int64_t elapsed = 0; elapsed < total; elapsed += frameMicros_)
        engine::Engine::frame(frameMicros_);
}

TraceRecorder::TraceRecorder() {
    engine::Engine::setTraceSink([this](const engine::TraceEvent& event) {
        const std::string phase = std::to_string(static_cast<int>(event.phase));
        if (event.hook == engine::Hook::None) {
            lines_.push_back("#" + phase);
            return;
        }
        const auto* object = static_cast<engine::GameObject*>(engine::Object::lookup(event.object));
        lines_.push_back(phase + " " + std::string(engine::hookName(event.hook)) + " " +
                         (object ? object->name() : std::string("?")));
    });
}

TraceRecorder::~TraceRecorder() {
    engine::Engine::setTraceSink(nullptr);
}

std::vector<std::string> TraceRecorder::hooks() const {
    std::vector<std::string> result;
    for (const auto& line : lines_) {
        if (line.front() != '#') result.push_back(line);
    }
    return result;
}

}  // namespace testing_support
