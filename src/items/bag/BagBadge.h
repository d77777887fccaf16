#pragma once
// The red dot the bag adds to its tiles and tab buttons: hidden until its node is lit.

#include "shell/C_Node.h"
#include "shell/UiBuild.h"

namespace bag_badge {

inline C_Node* add(engine::GameObject& owner, float size) {
    const float inset = size * 0.6f;
    engine::GameObject* dot =
        ui_build::panel(owner.transform(), "noti",
                        ui_build::at({1.0f, 1.0f}, {-inset, -inset}, {size, size}),
                        {0.9f, 0.15f, 0.15f, 1.0f})
            ->gameObject();
    dot->setActive(false);
    auto* node = dot->addComponent<C_Node>();
    node->noti = dot;
    return node;
}

}  // namespace bag_badge
