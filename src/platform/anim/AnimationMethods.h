#pragma once
// Named methods that animation events call. A behaviour registers its methods on its own
// object; an animator or clip player on that object calls, for each event key, every method
// registered under the key's functionName, in registration order, passing the key with its
// payloads. A receiver that is destroyed (flagged or freed) is skipped and forgotten; a
// disabled one is still called, as events belong to the object. Main thread only.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/ObjRef.h"

namespace engine {

class Behaviour;

class AnimationMethods final : public Component {
public:
    using Method = std::function<void(const AnimationEventKey& key)>;

    /// Adds a method of `receiver`, which must sit on this component's object.
    void add(Behaviour& receiver, std::string name, Method method);
    /// Drops every method of `receiver`.
    void removeAll(const Behaviour& receiver);

    /// Calls the methods named by the key. False when no live receiver has one. Methods added
    /// during the call are called from the next event on.
    bool call(const AnimationEventKey& key);

private:
    struct Entry {
        std::string name;
        ObjRef<Behaviour> receiver;
        Method method;
        bool live = true;
    };
    void compact();

    std::deque<Entry> entries_;  // a deque keeps a running method in place while others are added
    int calling_ = 0;
    bool haveDead_ = false;
};

/// Registers `method` under `name` for animation events on the receiver's object (adding the
/// object's AnimationMethods when it has none). The receiver must be awake.
void registerAnimationMethod(Behaviour& receiver, std::string name,
                             AnimationMethods::Method method);

}  // namespace engine
