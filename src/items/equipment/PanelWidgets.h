#pragma once
// The equipment panels' widgets: buttons that, disabled, ignore taps and wear a grey
// material, and stacks of attribute lines.

#include <string>

#include "platform/core/ObjRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"

namespace panel_widgets {

inline void setEnabled(const engine::ObjRef<engine::Button>& button, bool enabled,
                       const char* greyMaterial) {
    engine::Button* target = button.get();
    if (!target) return;
    target->setInteractable(enabled);
    if (auto* face = target->gameObject()->getComponent<engine::Image>())
        face->setMaterialName(enabled ? std::string() : std::string(greyMaterial));
}

inline bool isEnabled(const engine::ObjRef<engine::Button>& button) {
    const engine::Button* target = button.get();
    return target && target->interactable();
}

/// Lines under `node` stacked top to bottom.
inline void stackRows(engine::GameObject* node, float spacing) {
    if (!node) return;
    auto* rows = node->addComponent<engine::VerticalLayoutGroup>();
    rows->setSpacing(spacing);
    rows->setChildControlHeight(false);
    rows->setChildForceExpandHeight(false);
}

}  // namespace panel_widgets
