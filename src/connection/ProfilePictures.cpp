/*
 * Turns an avatar id or frame number into a sprite path, with a default picture to fall back on,
 * and puts the path on an image. avatar() and frame() return an optional that show() takes as it
 * is, so a lookup that found nothing reaches the widget as "draw nothing".
 */
#include "connection/ProfilePictures.h"

#include "data/QuickFunction.h"
#include "platform/ui/Image.h"

namespace {

std::optional<std::string> picture(const char* folder, const std::string& fileName) {
    const auto path = QuickFunction::pathWithId(folder, fileName);
    if (!path) return std::nullopt;
    return QuickFunction::getAssetImages(*path);
}

std::string frameName(std::int32_t frameNumber) {
    return "ava_frame_" + std::to_string(frameNumber);
}

}  // namespace

std::optional<std::string> ProfilePictures::avatar(std::string_view avatarId) {
    if (auto found = picture(kAvatarFolder, "st" + std::string(avatarId))) return found;
    return QuickFunction::getAssetImages(kFallbackAvatar);
}

std::optional<std::string> ProfilePictures::frame(std::int32_t frameNumber, bool withFallback) {
    if (auto found = picture(kFrameFolder, frameName(frameNumber))) return found;
    if (!withFallback) return std::nullopt;
    return picture(kFrameFolder, frameName(0));
}

void ProfilePictures::show(engine::Image* image, const std::optional<std::string>& sprite) {
    if (!image) return;
    image->setSprite(sprite.value_or(""));
    // No picture draws nothing: an image without a sprite would be a white box.
    image->setEnabled(sprite.has_value());
    // Comes after setSprite, because the native size is that of the sprite now set.
    if (sprite) image->setNativeSize();
}
