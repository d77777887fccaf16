#pragma once
// One alpha and two switches for a whole subtree. Groups above an element combine: alphas
// multiply, interactable and blocksRaycasts hold only when every group says so, stopping at a
// group that sets ignoreParentGroups (it still counts itself). Disabled or inactive groups
// count for nothing.

#include "platform/core/Redraw.h"
#include "platform/ui/UiBehaviour.h"

namespace engine {

class Transform;

class CanvasGroup : public UiBehaviour {
public:
    /// 0 to 1 (clamped on set). Default 1.
    float alpha() const { return alpha_; }
    void setAlpha(float alpha);
    /// Selectables below take input. Default true.
    bool interactable() const { return interactable_; }
    void setInteractable(bool value) { interactable_ = value; }
    /// Graphics below can be hit by pointer raycasts. Default true.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool value) {
        ignoreParentGroups_ = value;
        redraw::mark();
    }

    /// The combined alpha of the groups on and above `at`.
    static float groupAlpha(const Transform& at);
    static bool groupsAllowInteraction(const Transform& at);
    static bool groupsBlockRaycasts(const Transform& at);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
