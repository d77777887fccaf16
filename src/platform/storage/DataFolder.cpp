#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/LogPaths.h"
#include "platform/storage/Files.h"

namespace engine::storage {
namespace {

namespace fs = std::filesystem;

struct DataFolderState {
    std::mutex mutex;  // workers may be the first to ask for the folder
    fs::path chosen;   // empty until set or first used
    bool created = false;
};

DataFolderState& state() {
    static DataFolderState instance;
    return instance;
}

fs::path absoluteOrSelf(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal();
}

// An environment value that names an absolute folder, or an empty path.
fs::path absoluteEnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

void tightenToOwner(const fs::path& folder, bool existed) {
    std::error_code error;
    const fs::perms rights = fs::status(folder, error).permissions();
    if (error || (rights & fs::perms::all) == fs::perms::owner_all) return;
    fs::permissions(folder, fs::perms::owner_all, error);
    if (error) {
        log::warn("data folder: cannot make it owner-only: ", error.message());
    } else if (existed) {
        log::info("data folder: it was open to other users; now only its owner's");
    }
}

}  // namespace

void setDataFolder(const fs::path& folder) {
    DataFolderState& current = state();
    const std::lock_guard lock(current.mutex);
    current.chosen = folder.empty() ? fs::path() : absoluteOrSelf(folder);
    current.created = false;
    log::setShownFolder("data", current.chosen);
}

fs::path dataFolder() {
    DataFolderState& current = state();
    const std::lock_guard lock(current.mutex);
    if (current.chosen.empty()) {
        current.chosen = absoluteOrSelf(defaultDataFolder());
        log::setShownFolder("data", current.chosen);
    }
    if (!current.created) {
        std::error_code error;
        const bool existed = fs::exists(current.chosen, error);
        const files::FileStatus made = files::makeFolders(current.chosen);
        if (!made) log::error("data folder unavailable: ", made.error);
        // It holds the login token: the folder is its owner's alone, also one made earlier with
        // looser rights.
        if (made) tightenToOwner(current.chosen, existed);
        current.created = made.ok();
    }
    return current.chosen;
}

fs::path defaultDataFolder() {
    if (fs::path xdg = absoluteEnvironmentPath("XDG_DATA_HOME"); !xdg.empty())
        return xdg / "quorlith";
    if (fs::path home = absoluteEnvironmentPath("HOME"); !home.empty()) {
        return home / ".local" / "share" / "quorlith";
    }
    return fs::path("quorlith-data");
}

}  // namespace engine::storage
