#include "platform/ui/Cursor.h"

namespace engine {
namespace {

struct CursorState {
    std::string texturePath;
    Vec2 hotSpot{};
    CursorMode mode = CursorMode::Auto;
    bool visible = true;
};

CursorState& state() {
    static CursorState instance;
    return instance;
}

}  // namespace

void Cursor::setCursor(std::string texturePath, Vec2 hotSpot, CursorMode mode) {
    CursorState& s = state();
    s.texturePath = std::move(texturePath);
    s.hotSpot = hotSpot;
    s.mode = mode;
}

const std::string& Cursor::texturePath() {
    return state().texturePath;
}
Vec2 Cursor::hotSpot() {
    return state().hotSpot;
}
CursorMode Cursor::mode() {
    return state().mode;
}
bool Cursor::visible() {
    return state().visible;
}
void Cursor::setVisible(bool visible) {
    state().visible = visible;
}
void Cursor::reset() {
    state() = CursorState{};
}

}  // namespace engine
