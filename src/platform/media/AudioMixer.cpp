#include "platform/media/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {

float volumeToDecibels(float volume) {
    if (!(volume > 0.0f)) return kMixerFloorDecibels;
    return std::clamp(20.0f * std::log10(volume), kMixerFloorDecibels, kMixerCeilingDecibels);
}

float decibelsToVolume(float decibels) {
    if (!(decibels > kMixerFloorDecibels)) return 0.0f;
    return std::pow(10.0f, std::min(decibels, kMixerCeilingDecibels) / 20.0f);
}

float AudioMixerGroup::gain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* group = this; group; group = group->parent_)
        gain *= decibelsToVolume(group->decibels_);
    return gain;
}

std::shared_ptr<AudioMixer> AudioMixer::create(const AudioMixerDef& def) {
    std::shared_ptr<AudioMixer> mixer(new AudioMixer());
    mixer->self_ = mixer;
    mixer->name_ = def.name;
    for (const std::string& path : def.groups) {
        const std::size_t slash = path.rfind('/');
        const AudioMixerGroup* parent = nullptr;
        if (slash != std::string::npos) {
            const std::string_view parentPath = std::string_view(path).substr(0, slash);
            for (const auto& group : mixer->groups_) {
                if (group->path_ == parentPath) parent = group.get();
            }
            if (!parent) {
                log::error("mixer ", def.name, ": group ", path, " has no parent group; left out");
                continue;
            }
        }
        auto group = std::make_unique<AudioMixerGroup>();
        group->name_ = slash == std::string::npos ? path : path.substr(slash + 1);
        group->path_ = path;
        group->parent_ = parent;
        mixer->groups_.push_back(std::move(group));
    }
    for (const AudioMixerDef::Exposed& exposed : def.exposed) {
        const auto found =
            std::find_if(mixer->groups_.begin(), mixer->groups_.end(),
                         [&](const auto& group) { return group->path_ == exposed.group; });
        if (found == mixer->groups_.end()) {
            log::error("mixer ", def.name, ": parameter ", exposed.name, " names no group ",
                       exposed.group);
            continue;
        }
        mixer->parameters_.push_back({exposed.name, found->get()});
    }
    return mixer;
}

AudioMixerDef AudioMixer::gameMixer() {
    return {"Mixer",
            {"Master", "Master/Music", "Master/Ambient", "Master/Sound_Effect"},
            {{"Music", "Master/Music"},
             {"Ambient", "Master/Ambient"},
             {"Sound_Effect", "Master/Sound_Effect"}}};
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::findMatchingGroups(
    std::string_view subPath) {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    const std::shared_ptr<AudioMixer> self = self_.lock();
    for (const auto& group : groups_) {
        const std::string_view path = group->path_;
        const bool below = path.size() > subPath.size() &&
                           path.substr(0, subPath.size()) == subPath && path[subPath.size()] == '/';
        // The aliasing constructor: the group handle shares the mixer's ownership.
        if (path == subPath || below) found.emplace_back(self, group.get());
    }
    return found;
}

const AudioMixer::Parameter* AudioMixer::parameter(std::string_view name) const {
    for (const Parameter& p : parameters_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

bool AudioMixer::setFloat(std::string_view name, float decibels) {
    const Parameter* p = parameter(name);
    DATA_FAIL_IF(!p, false, "mixer ", name_, ": no exposed parameter ", name);
    DATA_FAIL_IF(std::isnan(decibels), false, "mixer ", name_, ": parameter ", name, " set to NaN");
    p->group->decibels_ = std::clamp(decibels, kMixerFloorDecibels, kMixerCeilingDecibels);
    return true;
}

std::optional<float> AudioMixer::getFloat(std::string_view name) const {
    const Parameter* p = parameter(name);
    if (!p) return std::nullopt;
    return p->group->decibels_;
}

}  // namespace engine
