#include "platform/core/Screen.h"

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
    current() = pixels;
}

}  // namespace engine
