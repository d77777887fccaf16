#include "connection/AssetManager.h"

#include "platform/zip/Zip.h"

std::map<std::string, std::shared_ptr<const engine::zip::Archive>, std::less<>>
    AssetManager::dicsAsset;
