#pragma once
// The audio mixer: a tree of groups ("Master", "Master/Music", ...) and exposed parameters,
// each the attenuation of one group in decibels. A source routed to a group is heard at its
// own volume times the gain of the group and of every ancestor (gain = 10^(dB / 20)).
//
// Levels run from kMixerFloorDecibels (silence) to kMixerCeilingDecibels. The game computes
// levels as 20 log10(volume), which is minus infinity for a volume of 0: setFloat takes that
// (and anything lower) as the floor, so a muted slider is silence, never a non-number.
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr float kMixerFloorDecibels = -80.0f;
inline constexpr float kMixerCeilingDecibels = 20.0f;

/// 20 log10(volume) within [floor, ceiling]; 0, negative and NaN volumes give the floor.
float volumeToDecibels(float volume);
/// 10^(dB / 20); the floor and below (and NaN) give 0.
float decibelsToVolume(float decibels);

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& name() const { return name_; }  // the last path component
    const std::string& path() const { return path_; }  // "Master/Music"
    /// This group's own attenuation; 0 dB unless an exposed parameter sets it.
    float decibels() const { return decibels_; }
    /// The linear gain of this group and its ancestors together.
    float gain() const;

private:
    friend class AudioMixer;
    std::string name_;
    std::string path_;
    const AudioMixerGroup* parent_ = nullptr;
    float decibels_ = 0.0f;
};

struct AudioMixerDef {
    struct Exposed {
        std::string name;   // the parameter name the game sets ("Music")
        std::string group;  // the path of the group it attenuates ("Master/Music")
    };
    std::string name;
    std::vector<std::string> groups;  // paths; a group's parent path must come before it
    std::vector<Exposed> exposed;
};

class AudioMixer {
public:
    /// Groups with a missing parent and parameters on unknown groups are logged and left out.
    static std::shared_ptr<AudioMixer> create(const AudioMixerDef& def);
    /// The game's mixer: "Master" with "Music", "Ambient" and "Sound_Effect" below it, each
    /// attenuated by the exposed parameter of the same name.
    static AudioMixerDef gameMixer();

    const std::string& name() const { return name_; }

    /// Groups whose path is subPath or lies below it ("Master" matches them all), in
    /// definition order. Each keeps the mixer alive.
    std::vector<std::shared_ptr<AudioMixerGroup>> findMatchingGroups(std::string_view subPath);

    /// Sets an exposed parameter in decibels, clamped to the floor and ceiling. An unknown
    /// name or NaN is logged and refused (false).
    bool setFloat(std::string_view name, float decibels);
    /// The parameter's value, or nullopt for an unknown name.
    std::optional<float> getFloat(std::string_view name) const;

private:
    AudioMixer() = default;
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    const Parameter* parameter(std::string_view name) const;

    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Parameter> parameters_;
    std::weak_ptr<AudioMixer> self_;
};

}  // namespace engine
