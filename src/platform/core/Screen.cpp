#include "platform/core/Screen.h"

#include "platform/core/Redraw.h"

namespace engine {

namespace {
Vec2& current() {
    static Vec2 pixels{1920.0f, 1080.0f};
    return pixels;
}
}  // namespace

Vec2 Screen::size() {
    return current();
}

void Screen::setSize(Vec2 pixels) {
    if (current() != pixels) redraw::mark();
    current() = pixels;
}

}  // namespace engine
