#pragma once
// Replies of the retirement cottage (hero extension, 16023..16027). Each reads its 16-bit "ec"
// first. On an error the reset answer hides the spinner and shows the code's notice; the
// others log the code's description and hide the spinner (nothing else would for 20 s).
// Parsed replies go to the cottage screen through `screen`, whose hooks are set while the
// screen exists; without it they are dropped. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class ParamObject;
class ParamArray;
}  // namespace engine
class A_DataCache;
class M_HeroCache;
class M_ItemCache;

/// What resetting or retiring one hero gives back: `M_ItemRes` (money), `M_HeroCache` (reset
/// list) or `M_Character` (retire list) heroes, `M_ItemCache` equipment.
using CottageResources = std::vector<std::shared_ptr<A_DataCache>>;
/// A list answer: each hero with its resources, in the answer's order.
using CottageHeroList = std::vector<std::pair<std::shared_ptr<M_HeroCache>, CottageResources>>;

class HandleZirariCottage {
public:
    struct Screen {
        std::function<void(const CottageHeroList&)> handleLoadSceneReset;
        std::function<void()> HandleResetHero;
        std::function<void(bool isAuto, std::int32_t count, const CottageHeroList&)>
            HandleLoadSceneRetire;
        std::function<void(const CottageResources& rewards,
                           const std::vector<std::shared_ptr<M_ItemCache>>& equipment)>
            HandleRetireHero;
    };
    static Screen screen;

    static void handleGetLoadSceneResetHero(const engine::ParamObject& params);
    static void handleResetHero(const engine::ParamObject& params);
    static void handleGetLoadSceneRetireHero(const engine::ParamObject& params);
    static void handleRetireHero(const engine::ParamObject& params);
    static void handleSwitchAutoRetire(const engine::ParamObject& params);

    /// A list answer's "list"; reset-list heroes and their hero resources get their config.
    static CottageHeroList parseHeroList(const engine::ParamObject& params, bool isResetList);
    /// One resource of a list answer, or null for a kind that gives nothing back here.
    static std::shared_ptr<A_DataCache> parseListResource(const engine::ParamObject& entry,
                                                          bool isResetList);
    /// Hands the five handlers to the hero extension's dispatcher.
    static void registerHandlers();
};
