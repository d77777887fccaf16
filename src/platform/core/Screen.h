#pragma once
// The screen size in pixels, shared by the canvases that lay out on the screen and the cameras
// that convert screen points. Default 1920 x 1080. Main thread only.

#include "platform/core/Vector.h"

namespace engine {

class Screen {
public:
    static Vec2 size();
    static void setSize(Vec2 pixels);
};

}  // namespace engine
