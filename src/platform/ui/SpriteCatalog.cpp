#include "platform/ui/SpriteCatalog.h"

#include <map>

#include "platform/core/Log.h"

namespace engine {
namespace {

std::map<std::string, SpriteInfo, std::less<>>& sprites() {
    static std::map<std::string, SpriteInfo, std::less<>> instance;
    return instance;
}

}  // namespace

bool SpriteCatalog::define(std::string path, SpriteInfo info) {
    DATA_FAIL_IF(info.width < 0 || info.height < 0, false, "sprite '", path,
                 "' has a negative size");
    const auto pixels =
        static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height);
    DATA_FAIL_IF(!info.alpha.empty() && info.alpha.size() != pixels, false, "sprite '", path,
                 "' has ", info.alpha.size(), " alpha values for ", info.width, " x ", info.height,
                 " pixels");
    sprites().insert_or_assign(std::move(path), std::move(info));
    return true;
}

const SpriteInfo* SpriteCatalog::find(std::string_view path) {
    const auto it = sprites().find(path);
    return it == sprites().end() ? nullptr : &it->second;
}

void SpriteCatalog::remove(std::string_view path) {
    if (const auto it = sprites().find(path); it != sprites().end()) sprites().erase(it);
}

void SpriteCatalog::clear() {
    sprites().clear();
}

}  // namespace engine
