#pragma once
// Keyboard keys. Printable keys use their lower-case ASCII code; the rest follow on from 256.

#include <cstdint>

namespace engine {

// clang-format off: one row per key family reads better than one key a line
enum class KeyCode : std::uint16_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift = 304,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
};
// clang-format on

/// One past the largest key code: the size of per-key tables.
inline constexpr std::uint16_t kKeyCodeCount = 512;

}  // namespace engine
