/*
 * Registers a model template for each beast in the loaded tables, all with one build function. The
 * template path carries the beast id, which names the built object. The figures share one skeleton
 * definition and start in its looping idle animation.
 */
#include "heroes/CelestialModelTemplates.h"

#include <memory>
#include <string>

#include "data/GameManagerTables.h"
#include "data/QuickFunction.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"

namespace {

constexpr const char* kIdle = "idle";

// Made on the first call and then shared by each model, so a second figure adds no definition.
std::shared_ptr<const engine::SkeletonDataDef> beastSkeleton() {
    static const auto def = [] {
        auto made = std::make_shared<engine::SkeletonDataDef>();
        made->name = "celestial";
        made->animations.push_back(
            {.name = kIdle, .length = engine::kAnimTicksPerSecond, .loop = true, .events = {}});
        return made;
    }();
    return def;
}

// The part after the last slash: "Prefabs/Celestial/CEL000" gives "CEL000". A path without a slash
// comes back whole.
std::string_view beastOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

engine::GameObject* build(const engine::Template& source) {
    engine::GameObject* root = engine::GameObject::create(std::string(beastOf(source.path())));
    const float scale = CelestialModelTemplates::kScale;
    root->transform()->setLocalScale({scale, scale, 1.0f});
    auto* skeleton = root->addComponent<engine::SkeletonAnimation>();
    skeleton->setSkeletonData(beastSkeleton());
    skeleton->setAnimation(0, kIdle, true);
    return root;
}

}  // namespace

void CelestialModelTemplates::registerAll() {
    const GameManagerTables* tables = GameManagerTables::instance;
    if (!tables) return;
    for (const auto& [id, beast] : tables->celestialBeastDict) {
        const auto path = QuickFunction::pathWithId(kFolder, id);
        // Skipping known paths lets registerAll run again after the tables gain beasts.
        if (path && !engine::Templates::has(*path)) engine::Templates::add(*path, &build);
    }
}
