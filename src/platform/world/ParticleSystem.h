#pragma once
// The timing of a particle effect (what is emitted is art, not modelled here):
//   play() starts a run: it waits startDelay, then emits for duration seconds; a looping
//   system starts over at the end, a non-looping one stops playing.
//   Its clock is game time (scaled by Time::timeScale) times simulationSpeed, so a paused
//   game or a speed of 0 freezes the effect. Stepped at frame step 6 (animation timing).
//   playOnAwake (default true) starts a run each time the system is enabled, so a pooled
//   effect plays again when its object is shown again.
// Disabling the behaviour (or hiding its object) stops the run.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    /// Seconds of emission. Default 5; negative or not finite is refused (logged).
    float duration() const { return duration_; }
    void setDuration(float seconds);
    /// Seconds between play() and the first emission. Default 0; refused like duration.
    float startDelay() const { return startDelay_; }
    void setStartDelay(float seconds);
    /// Multiplies the clock. Default 1; negative or not finite is refused (logged).
    float simulationSpeed() const { return simulationSpeed_; }
    void setSimulationSpeed(float speed);
    /// Default false.
    bool loop() const { return loop_; }
    void setLoop(bool value) { loop_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool value) { playOnAwake_ = value; }

    /// Starts a run from the beginning unless one is playing.
    void play();
    /// Ends the run at once: not playing, time back to 0.
    void stop();
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_; }
    /// Simulated seconds since play(), delay included (within the current loop when looping).
    float time() const { return static_cast<float>(elapsedMicros_) / 1.0e6f; }

    /// Advances the run by `gameMicros` of game time (times simulationSpeed). The frame step
    /// calls this for every active and enabled system; tests may call it directly.
    void advance(std::int64_t gameMicros);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::int64_t runMicros() const;

    float duration_ = 5.0f;
    float startDelay_ = 0.0f;
    float simulationSpeed_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool playing_ = false;
    std::int64_t elapsedMicros_ = 0;
};

}  // namespace engine
