#include "shell/TextImage.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/ui/Image.h"

void TextImage::updateSprite(std::string sprite, float speed) {
    if (engine::Image* image = textImage.get()) image->setSprite(std::move(sprite));
    engine::ClipPlayer* player = animation.get();
    if (!player) return;
    const std::string_view clip = player->defaultClipName();
    if (clip.empty()) return;
    player->setSpeed(clip, speed);
    player->play(clip);
}
