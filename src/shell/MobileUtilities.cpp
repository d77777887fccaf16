#include "shell/MobileUtilities.h"

#include <algorithm>

#include "platform/sdk/Sdk.h"
#include "platform/ui/Canvas.h"

int MobileUtilities::GetKeyboardHeight(bool) {
    return engine::sdk::services().device.keyboardHeight();
}

float MobileUtilities::GetKeyboardHeightRatio(bool includeInput) {
    const float screenHeight = engine::Canvas::screenSize().y;
    if (screenHeight <= 0.0f) return 0.0f;
    return std::clamp(static_cast<float>(GetKeyboardHeight(includeInput)) / screenHeight, 0.0f,
                      1.0f);
}
