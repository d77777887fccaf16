#include "shell/C_ImageButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"

void C_ImageButton::Start() {
    engine::Image* image = getComponent<engine::Image>();
    if (!image) {
        engine::log::error("image button ", name(), " has no image");
        return;
    }
    image->setAlphaHitTestMinimumThreshold(alpha);
}

void C_ImageButton::OnClick() {
    engine::log::info("OnClick: ", name());
}
