#include "connection/C_FileLcation.h"

#include "platform/storage/DataFolder.h"

std::filesystem::path C_FileLcation::MainData() {
    return engine::storage::dataFolder() / "Data";
}

std::filesystem::path C_FileLcation::Cache_VersionGame() {
    return engine::storage::dataFolder() / "CacheData" / "VersionGame";
}
