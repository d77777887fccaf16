#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace engine {

bool Selectable::isInteractable() const {
    return interactable_ && CanvasGroup::groupsAllowInteraction(*transform());
}

bool Selectable::canRespond() const {
    return isActiveAndEnabled() && isInteractable();
}

}  // namespace engine
