#pragma once
// The asset packs opened in this run, by pack label. A pack that is not downloaded or not yet
// opened has no entry; the loaders by path read what is here. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::zip {
class Archive;
}

class AssetManager {
public:
    static std::map<std::string, std::shared_ptr<const engine::zip::Archive>, std::less<>>
        dicsAsset;

    /// The hook run before every scene change: scenes carry no packs of their own, so it only
    /// runs `Complete` (at once, when set).
    static void LoadSceneAssetBundle(std::string_view name, const std::function<void()>& Complete);
};
