#include "platform/ui/UiBehaviour.h"

#include "platform/core/ComponentCast.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace engine {

UiBehaviour::UiBehaviour() {
    LayoutRebuilder::acquireFrameService();
}

UiBehaviour::~UiBehaviour() {
    LayoutRebuilder::releaseFrameService();
}

RectTransform* UiBehaviour::rectTransform() const {
    return componentCast<RectTransform>(transform());
}

}  // namespace engine
