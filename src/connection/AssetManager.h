#pragma once
// The asset packs opened in this run, by pack label. A pack that is not downloaded or not yet
// opened has no entry; the loaders by path read what is here. Main thread only.

#include <map>
#include <memory>
#include <string>

namespace engine::zip {
class Archive;
}

class AssetManager {
public:
    static std::map<std::string, std::shared_ptr<const engine::zip::Archive>, std::less<>>
        dicsAsset;
};
