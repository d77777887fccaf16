#pragma once
// What stands in for a sprite that has no picture: a colour that depends only on the sprite's
// path (so a placeholder looks the same in every run and every screenshot) and a short label.

#include <string_view>

#include "platform/core/Geometry.h"

namespace engine::render {

/// An opaque, mid-bright colour from a hash of the path.
Color placeholderColor(std::string_view spritePath);

/// The last component of the path ("UI/Icons/gold.png" gives "gold.png"); the path itself
/// when it has no separator. A view into the argument.
std::string_view placeholderLabel(std::string_view spritePath);

}  // namespace engine::render
