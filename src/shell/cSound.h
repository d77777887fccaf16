#pragma once
// The start and end sounds of one tween channel's pass. An empty clip plays nothing and skips
// its wait.

#include <memory>

namespace engine {
class AudioClip;
}

struct cSound {
    std::shared_ptr<const engine::AudioClip> Begin;  // played as the pass starts
    std::shared_ptr<const engine::AudioClip> End;    // played as the pass ends
    bool DelayBegin = false;  // after the start sound, wait for the clip to finish
    bool DelayEnd = false;    // after the end sound, wait for the clip to finish
};
