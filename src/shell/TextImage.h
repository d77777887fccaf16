#pragma once
// The board's praise word: shows a word sprite and plays its pop animation at a speed.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class ClipPlayer;
class Image;
}  // namespace engine

class TextImage : public engine::Behaviour {
public:
    engine::ObjRef<engine::Image> textImage;
    engine::ObjRef<engine::ClipPlayer> animation;

    /// Shows the sprite, sets the default clip's speed and plays it.
    void updateSprite(std::string sprite, float speed);
};
