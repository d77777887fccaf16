#pragma once
// The board's praise word: shows a word sprite and plays its pop animation at a speed.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class ClipPlayer;
class Image;
}  // namespace engine

class TextImage : public engine::Behaviour {
public:
    /// The board's praise word: a word image with its pop clip.
    static constexpr const char* kTemplate = "Prefabs/Puzzle/TextPraise";
    /// The praise words, the mildest first; the board draws from the fourth on.
    static const std::vector<std::string>& praiseSprites();
    static void registerTemplate();

    engine::ObjRef<engine::Image> textImage;
    engine::ObjRef<engine::ClipPlayer> animation;

    /// Shows the sprite, sets the default clip's speed and plays it.
    void updateSprite(std::string sprite, float speed);
};
