#include "platform/core/Behaviour.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"

namespace engine {

Behaviour::~Behaviour() {
    Lifecycle::onBehaviourFreed(*this);
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Lifecycle::refreshBehaviour(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        log::error("routine not started: '", name(), "' is inactive, disabled or destroyed");
        return {};
    }
    return routines_.start(std::move(routine), gameObject()->id());
}

}  // namespace engine
