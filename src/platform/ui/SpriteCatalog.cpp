#include "platform/ui/SpriteCatalog.h"

#include <map>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Redraw.h"
#include "platform/json/JsonDocument.h"
#include "platform/storage/Files.h"

namespace engine {
namespace {

std::map<std::string, SpriteInfo, std::less<>>& sprites() {
    static std::map<std::string, SpriteInfo, std::less<>> instance;
    return instance;
}

std::uint64_t& changes() {
    static std::uint64_t count = 1;
    return count;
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
    ++changes();
    redraw::mark();
    return true;
}

const SpriteInfo* SpriteCatalog::find(std::string_view path) {
    const auto it = sprites().find(path);
    return it == sprites().end() ? nullptr : &it->second;
}

void SpriteCatalog::remove(std::string_view path) {
    redraw::mark();
    ++changes();
    if (const auto it = sprites().find(path); it != sprites().end()) sprites().erase(it);
}

void SpriteCatalog::clear() {
    redraw::mark();  // world sprites take their size from here
    sprites().clear();
    ++changes();
}

std::uint64_t SpriteCatalog::version() {
    return changes();
}

int SpriteCatalog::defineFromManifest(const std::filesystem::path& file) {
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return 0;
    const auto text = files::readText(file);
    DATA_FAIL_IF(!text, 0, "sprite manifest: ", text.error);
    std::string error;
    const auto root = parseJson(*text.value, &error);
    DATA_FAIL_IF(!root, 0, "sprite manifest ", file.string(), ": ", error);
    const JsonValue* entries = root->member("sprites");
    DATA_FAIL_IF(!entries || entries->type() != JsonValue::Type::Array, 0, "sprite manifest ",
                 file.string(), ": no \"sprites\" list");
    int defined = 0;
    int index = 0;
    for (const JsonValue& entry : entries->elements()) {
        const JsonValue* path = entry.member("path");
        const JsonValue* width = entry.member("width");
        const JsonValue* height = entry.member("height");
        const auto name = path ? path->asString() : std::nullopt;
        const auto w = width ? width->asInteger() : std::nullopt;
        const auto h = height ? height->asInteger() : std::nullopt;
        if (!name || name->empty() || !w || !h || *w < 0 || *h < 0 || *w > 1 << 16 ||
            *h > 1 << 16) {
            log::error("sprite manifest ", file.string(), ": entry ", index,
                       " needs a path and a width and height from 0 to 65536");
        } else if (define(std::string(*name),
                          {.width = static_cast<int>(*w), .height = static_cast<int>(*h)})) {
            ++defined;
        }
        ++index;
    }
    return defined;
}

}  // namespace engine
