#include "platform/anim/AnimatedBehaviour.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "platform/anim/AnimationMethods.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Time.h"

namespace engine {

// Steps the registered components once a frame. Components are held by handle, so one freed
// in the middle of a pass (DestroyImmediate from an event method) just reads as missing; the
// list is compacted after the pass. Components that awake during a pass join at its end.
class AnimationStepper {
public:
    static AnimationStepper& instance() {
        static AnimationStepper stepper;
        return stepper;
    }

    void enrol(AnimatedBehaviour& component) {
        ensureService();
        members_.emplace_back(&component);
    }

private:
    // Engine::reset drops every service with its closure; the token the closure holds then
    // expires, which tells the next enrolment to register again.
    void ensureService() {
        if (!serviceToken_.expired()) return;
        auto token = std::make_shared<int>(0);
        serviceToken_ = token;
        members_.clear();  // handles from before the reset
        Engine::addService(FramePhase::Animation, "animation", [token] { instance().stepAll(); });
    }

    void stepAll() {
        const AnimTicks scaled = Time::deltaTimeMicros();
        const AnimTicks unscaled = Time::unscaledDeltaTimeMicros();
        const std::size_t count = members_.size();
        for (std::size_t i = 0; i < count; ++i) {
            AnimatedBehaviour* component = members_[i].get();
            if (!component || !component->isActiveAndEnabled()) continue;
            advanceOne(*component,
                       component->updateMode() == AnimationUpdateMode::Scaled ? scaled : unscaled);
        }
        std::erase_if(members_,
                      [](const ObjRef<AnimatedBehaviour>& member) { return !member.valid(); });
    }

    // An event method that throws is logged; the other components still step.
    static void advanceOne(AnimatedBehaviour& component, AnimTicks delta) {
        const ObjRef<AnimatedBehaviour> handle(&component);
        const CallbackScope inCallback(component.gameObject());
        component.advancing_ = true;
        try {
            component.advance(delta);
        } catch (const std::exception& e) {
            log::error("exception while animating ", component.name(), ": ", e.what());
        } catch (...) {
            log::error("unknown exception while animating ", component.name());
        }
        if (handle.valid()) component.advancing_ = false;
    }

    std::vector<ObjRef<AnimatedBehaviour>> members_;  // awake order
    std::weak_ptr<int> serviceToken_;
};

void AnimatedBehaviour::Awake() {
    AnimationStepper::instance().enrol(*this);
}

bool AnimatedBehaviour::refuseWhileAdvancing(const char* what) const {
    ENGINE_ASSERT(!advancing_, what);
    return advancing_;
}

void AnimatedBehaviour::callAnimationMethod(const AnimationEventKey& key) {
    AnimationMethods* methods = getComponent<AnimationMethods>();
    if (methods && methods->call(key)) return;
    // Once per name: a looping clip would otherwise repeat the line every loop.
    if (reportedMissing_.insert(key.functionName).second) {
        log::error("animation event ", key.functionName, " on ", name(), " has no receiver");
    }
}

}  // namespace engine
