#pragma once
// The system mouse cursor as the game sets it: an image (sprite path, "" for the system's
// arrow), the hot spot in the image's pixels, how it is drawn, and whether it shows. The
// front end reads this state; nothing else acts on it. Main thread only.

#include <string>

#include "platform/core/Vector.h"

namespace engine {

enum class CursorMode { Auto, ForceSoftware };

class Cursor {
public:
    static void setCursor(std::string texturePath, Vec2 hotSpot, CursorMode mode);
    static const std::string& texturePath();
    static Vec2 hotSpot();
    static CursorMode mode();
    /// Default true.
    static bool visible();
    static void setVisible(bool visible);
    /// Back to the system arrow, shown.
    static void reset();
};

}  // namespace engine
