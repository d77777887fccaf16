#include "platform/render/WorldPainter.h"

#include <algorithm>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/render/Placeholder.h"

namespace engine::render {
namespace {

constexpr int kLabelPixels = 14;
constexpr std::string_view kSeparator = ": ";

bool labelMatches(const std::string& label, std::string_view name, std::string_view animation) {
    return label.size() == name.size() + kSeparator.size() + animation.size() && label.starts_with(name) &&
           label.ends_with(animation) && std::string_view(label).substr(name.size(), kSeparator.size()) == kSeparator;
}

}  // namespace

const std::string& WorldPainter::labelFor(const SkeletonAnimation& skeleton) {
    std::string& label = labels_[skeleton.id().bits()];
    const std::string_view name = skeleton.name();
    const std::string_view animation = skeleton.animationName(0);
    if (!labelMatches(label, name, animation)) {
        label.assign(name).append(kSeparator).append(animation);
    }
    return label;
}

void WorldPainter::draw(DrawContext& context) {
    found_.clear();
    findObjectsOfType<SkeletonAnimation>(found_);
    ordered_.clear();
    for (std::size_t i = 0; i < found_.size(); ++i) {
        if (found_[i]->isActiveAndEnabled()) ordered_.push_back({found_[i]->sortingOrder(), i, found_[i]});
    }
    // std::sort with an explicit tie-break: stable order without stable_sort's buffer.
    std::sort(ordered_.begin(), ordered_.end(), [](const Entry& a, const Entry& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.sequence < b.sequence;
    });
    // Forget labels of skeletons that are gone, once they outnumber the live ones.
    if (labels_.size() > 2 * ordered_.size() + 16) labels_.clear();

    for (const Entry& entry : ordered_) {
        const SkeletonAnimation& skeleton = *entry.skeleton;
        const Vec3 at = skeleton.transform()->position();
        const Vec3 scale = skeleton.transform()->lossyScale();
        const Rect world{at.x - 0.5f * scale.x, at.y - 0.5f * scale.y, scale.x, scale.y};
        SDL_FRect box = toScreen(context, world, true);
        if (box.w < 0) box.x += box.w, box.w = -box.w;  // mirrored by a negative scale
        if (box.h < 0) box.y += box.h, box.h = -box.h;

        const SkeletonColor tint = skeleton.color();
        const Color base = placeholderColor(skeleton.name());
        const SDL_Color fill = toSdlColor({base.r * tint.r, base.g * tint.g, base.b * tint.b, tint.a});
        SDL_SetRenderDrawColor(context.renderer, fill.r, fill.g, fill.b, fill.a);
        SDL_RenderFillRectF(context.renderer, &box);
        SDL_SetRenderDrawColor(context.renderer, 255, 255, 255, fill.a);
        SDL_RenderDrawRectF(context.renderer, &box);

        const GlyphTexture& label = context.glyphs->label(labelFor(skeleton), kLabelPixels);
        if (!label.texture) continue;
        const float w = static_cast<float>(label.width), h = static_cast<float>(label.height);
        const SDL_FRect textBox{box.x + (box.w - w) * 0.5f, box.y + (box.h - h) * 0.5f, w, h};
        SDL_SetTextureAlphaMod(label.texture.get(), fill.a);
        SDL_RenderCopyF(context.renderer, label.texture.get(), nullptr, &textBox);
    }
}

}  // namespace engine::render
