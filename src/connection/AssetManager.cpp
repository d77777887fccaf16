#include "connection/AssetManager.h"

#include "platform/zip/Zip.h"

std::map<std::string, std::shared_ptr<const engine::zip::Archive>, std::less<>>
    AssetManager::dicsAsset;

void AssetManager::LoadSceneAssetBundle(std::string_view, const std::function<void()>& Complete) {
    if (Complete) Complete();
}
