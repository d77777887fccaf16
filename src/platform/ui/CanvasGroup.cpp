#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Redraw.h"

namespace engine {
namespace {

/// Visits the enabled groups from `at` upward until one ignores its parents; stops early when
/// the visitor returns false.
template <class Visit>
void forEachGroup(const Transform& at, Visit visit) {
    for (const Transform* t = &at; t; t = t->parent()) {
        const CanvasGroup* group = t->gameObject()->getComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        if (!visit(*group) || group->ignoreParentGroups()) return;
    }
}

}  // namespace

void CanvasGroup::setAlpha(float alpha) {
    DATA_FAIL_IF_VOID(!std::isfinite(alpha), "canvas group '", name(), "' alpha is not a number");
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    redraw::mark();
}

float CanvasGroup::groupAlpha(const Transform& at) {
    float alpha = 1.0f;
    forEachGroup(at, [&](const CanvasGroup& group) {
        alpha *= group.alpha_;
        return true;
    });
    return alpha;
}

bool CanvasGroup::groupsAllowInteraction(const Transform& at) {
    bool allowed = true;
    forEachGroup(at, [&](const CanvasGroup& group) { return allowed = group.interactable_; });
    return allowed;
}

bool CanvasGroup::groupsBlockRaycasts(const Transform& at) {
    bool blocks = true;
    forEachGroup(at, [&](const CanvasGroup& group) { return blocks = group.blocksRaycasts_; });
    return blocks;
}

}  // namespace engine
