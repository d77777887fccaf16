#include "platform/anim/AnimationMethods.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {

void AnimationMethods::add(Behaviour& receiver, std::string name, Method method) {
    ENGINE_ASSERT(receiver.gameObject() == gameObject(),
                  "animation methods belong to the receiver's own object");
    if (!method) return;
    entries_.push_back(Entry{std::move(name), &receiver, std::move(method)});
}

void AnimationMethods::removeAll(const Behaviour& receiver) {
    for (Entry& entry : entries_) {
        if (entry.receiver.id() == receiver.id()) entry.live = false;
    }
    haveDead_ = true;
    compact();
}

bool AnimationMethods::call(const AnimationEventKey& key) {
    bool called = false;
    const std::size_t count = entries_.size();
    ++calling_;
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (!entry.live || entry.name != key.functionName) continue;
        if (!entry.receiver.alive()) {
            entry.live = false;
            haveDead_ = true;
            continue;
        }
        called = true;
        entry.method(key);
    }
    --calling_;
    compact();
    return called;
}

void AnimationMethods::compact() {
    if (calling_ > 0 || !haveDead_) return;
    std::erase_if(entries_, [](const Entry& entry) { return !entry.live; });
    haveDead_ = false;
}

void registerAnimationMethod(Behaviour& receiver, std::string name,
                             AnimationMethods::Method method) {
    GameObject* object = receiver.gameObject();
    ENGINE_ASSERT(object != nullptr, "registerAnimationMethod needs an awake receiver");
    if (!object) return;
    AnimationMethods* methods = object->getComponent<AnimationMethods>();
    if (!methods) methods = object->addComponent<AnimationMethods>();
    methods->add(receiver, std::move(name), std::move(method));
}

}  // namespace engine
