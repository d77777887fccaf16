#include "platform/world/SpriteRenderer.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

struct SpriteRegistry {
    std::vector<SpriteRenderer*> renderers;  // creation order
    std::uint64_t nextSequence = 1;
};

SpriteRegistry& registry() {
    static SpriteRegistry instance;
    return instance;
}

}  // namespace

SpriteRenderer::SpriteRenderer() : sequence_(registry().nextSequence++) {
    registry().renderers.push_back(this);
}

SpriteRenderer::~SpriteRenderer() {
    std::erase(registry().renderers, this);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::all() {
    return registry().renderers;
}

bool SpriteRenderer::drawsAbove(const SpriteRenderer& other) const {
    return std::tie(sortingLayer_, sortingOrder_, sequence_) >
           std::tie(other.sortingLayer_, other.sortingOrder_, other.sequence_);
}

}  // namespace engine
