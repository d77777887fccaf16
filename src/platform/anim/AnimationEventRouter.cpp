#include "platform/anim/AnimationEventRouter.h"

#include "platform/core/Log.h"

namespace engine {

void AnimationEventRouter::bind(std::string name, Method method) {
    methods_[std::move(name)] = std::move(method);
}

void AnimationEventRouter::unbind(std::string_view name) {
    if (const auto it = methods_.find(name); it != methods_.end()) methods_.erase(it);
}

bool AnimationEventRouter::dispatch(const AnimationEventKey& key) {
    const auto it = methods_.find(key.functionName);
    if (it == methods_.end() || !it->second) {
        // Once per name: a looping clip would otherwise repeat the line every loop.
        if (reported_.insert(key.functionName).second) {
            log::error("animation event calls ", key.functionName, ", which nothing provides");
        }
        return false;
    }
    it->second(key);
    return true;
}

}  // namespace engine
