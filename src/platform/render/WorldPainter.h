#pragma once
// Draws the world objects that have no art of their own as labelled boxes: skeletons, one
// world unit square around their position (scaled by the transform), tinted by their colour
// and labelled with the object's name and the animation on track 0; lower sorting orders first.
// Private to the render module.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawContext.h"

namespace engine {
class SkeletonAnimation;
}

namespace engine::render {

class WorldPainter {
public:
    void draw(DrawContext& context);

private:
    struct Entry {
        int sortingOrder;
        std::size_t sequence;  // creation order, the tie-break
        const SkeletonAnimation* skeleton;
    };
    const std::string& labelFor(const SkeletonAnimation& skeleton);

    std::vector<SkeletonAnimation*> found_;  // reused, so drawing does not allocate
    std::vector<Entry> ordered_;
    std::unordered_map<std::uint64_t, std::string> labels_;  // by object id; rebuilt when the text changes
};

}  // namespace engine::render
