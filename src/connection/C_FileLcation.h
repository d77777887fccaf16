#pragma once
// Where the content mirror keeps its files, below the app's persistent data folder.

#include <filesystem>

struct C_FileLcation {
    /// <data folder>/Data: the mirrored content.
    static std::filesystem::path MainData();
    /// <data folder>/CacheData/VersionGame: one update record per file saved by an update.
    static std::filesystem::path Cache_VersionGame();
};
