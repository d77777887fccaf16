#include "platform/world/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

struct ParticleRegistry {
    std::vector<ParticleSystem*> systems;  // creation order
    Engine::ServiceId service = 0;
};

ParticleRegistry& registry() {
    static ParticleRegistry instance;
    return instance;
}

void stepAll() {
    const std::int64_t delta = Time::deltaTimeMicros();
    // Indexes, not iterators: a system's step can make or destroy others.
    auto& systems = registry().systems;
    for (std::size_t i = 0; i < systems.size(); ++i) {
        ParticleSystem* system = systems[i];
        if (system->isActiveAndEnabled()) system->advance(delta);
    }
}

std::int64_t toMicros(float seconds) {
    return std::llround(static_cast<double>(seconds) * 1.0e6);
}

bool isValidSpan(float seconds) {
    return std::isfinite(seconds) && seconds >= 0.0f;
}

}  // namespace

ParticleSystem::ParticleSystem() {
    ParticleRegistry& r = registry();
    if (r.systems.empty())
        r.service = Engine::addService(FramePhase::Animation, "particles", stepAll);
    r.systems.push_back(this);
}

ParticleSystem::~ParticleSystem() {
    ParticleRegistry& r = registry();
    std::erase(r.systems, this);
    if (r.systems.empty()) {
        Engine::removeService(r.service);
        r.service = 0;
    }
}

void ParticleSystem::setDuration(float seconds) {
    DATA_FAIL_IF_VOID(!isValidSpan(seconds), "particle system '", name(), "' duration ", seconds,
                      " refused");
    duration_ = seconds;
}

void ParticleSystem::setStartDelay(float seconds) {
    DATA_FAIL_IF_VOID(!isValidSpan(seconds), "particle system '", name(), "' start delay ", seconds,
                      " refused");
    startDelay_ = seconds;
}

void ParticleSystem::setSimulationSpeed(float speed) {
    DATA_FAIL_IF_VOID(!isValidSpan(speed), "particle system '", name(), "' simulation speed ",
                      speed, " refused");
    simulationSpeed_ = speed;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) play();
}

void ParticleSystem::OnDisable() {
    stop();
}

void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    elapsedMicros_ = 0;
}

void ParticleSystem::stop() {
    playing_ = false;
    elapsedMicros_ = 0;
}

std::int64_t ParticleSystem::runMicros() const {
    return toMicros(startDelay_) + toMicros(duration_);
}

void ParticleSystem::advance(std::int64_t gameMicros) {
    if (!playing_ || gameMicros <= 0) return;
    elapsedMicros_ += std::llround(static_cast<double>(gameMicros) * simulationSpeed_);
    const std::int64_t run = runMicros();
    if (elapsedMicros_ < run) return;
    if (!loop_ || run == 0) {
        stop();
        return;
    }
    // The delay belongs to the first run only; later loops emit at once.
    const std::int64_t loopLength = std::max<std::int64_t>(toMicros(duration_), 1);
    elapsedMicros_ = toMicros(startDelay_) + (elapsedMicros_ - run) % loopLength;
}

}  // namespace engine
