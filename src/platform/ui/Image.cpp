#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Redraw.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteCatalog.h"

namespace engine {

void Image::setSprite(std::string path) {
    if (path == sprite_) return;
    sprite_ = std::move(path);
    spriteInfoVersion_ = 0;
    redraw::mark();
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::markLayoutForRebuild(*rect);
}

void Image::setFillAmount(float amount) {
    DATA_FAIL_IF_VOID(std::isnan(amount), "image '", name(), "' fill amount is not a number");
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
    redraw::mark();
}

void Image::setNativeSize() {
    RectTransform* rect = rectTransform();
    DATA_FAIL_IF_VOID(!rect, "image '", name(), "' has no rectangle to size");
    DATA_FAIL_IF_VOID(sprite_.empty(), "image '", name(), "' has no sprite to take the size of");
    const SpriteInfo* info = spriteInfo();
    DATA_FAIL_IF_VOID(!info, "image '", name(), "': sprite '", sprite_, "' is not known");
    rect->setSizeWithCurrentAnchors(Axis::Horizontal, static_cast<float>(info->width));
    rect->setSizeWithCurrentAnchors(Axis::Vertical, static_cast<float>(info->height));
}

const SpriteInfo* Image::spriteInfo() const {
    const std::uint64_t version = SpriteCatalog::version();
    if (spriteInfoVersion_ != version) {
        spriteInfo_ = sprite_.empty() ? nullptr : SpriteCatalog::find(sprite_);
        spriteInfoVersion_ = version;
    }
    return spriteInfo_;
}

LayoutSizes Image::layoutSizes(Axis axis) const {
    const SpriteInfo* info = spriteInfo();
    const float size = !info                      ? 0.0f
                       : axis == Axis::Horizontal ? static_cast<float>(info->width)
                                                  : static_cast<float>(info->height);
    return {0.0f, size, -1.0f};
}

bool Image::hitsContent(Vec2 localPoint) const {
    if (alphaHitThreshold_ <= 0.0f) return true;
    if (alphaHitThreshold_ > 1.0f) return false;
    const SpriteInfo* info = spriteInfo();
    if (!info || info->alpha.empty() || info->width == 0 || info->height == 0) return true;
    const Rect r = rectTransform()->rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    // The sprite stretches over the rectangle; rows of the alpha data run from the top.
    const float u = (localPoint.x - r.x) / r.width;
    const float v = (r.yMax() - localPoint.y) / r.height;
    const int px =
        std::clamp(static_cast<int>(u * static_cast<float>(info->width)), 0, info->width - 1);
    const int py =
        std::clamp(static_cast<int>(v * static_cast<float>(info->height)), 0, info->height - 1);
    const auto index = static_cast<std::size_t>(py) * static_cast<std::size_t>(info->width) +
                       static_cast<std::size_t>(px);
    return static_cast<float>(info->alpha[index]) / 255.0f >= alphaHitThreshold_;
}

}  // namespace engine
