#pragma once
// Animation events that call named methods: a key's functionName picks the method bound under
// that name, which receives the key with its payloads. Plug dispatch() into an animator's,
// clip player's or skeleton's hook. Main thread only.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/anim/AnimationClip.h"

namespace engine {

class AnimationEventRouter {
public:
    using Method = std::function<void(const AnimationEventKey& key)>;

    /// Binds (or rebinds) a method name.
    void bind(std::string name, Method method);
    void unbind(std::string_view name);

    /// Calls the method the key names. A name without a method is a data fault: logged the
    /// first time it is seen, and the call returns false.
    bool dispatch(const AnimationEventKey& key);

private:
    std::map<std::string, Method, std::less<>> methods_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
