#include <algorithm>
#include <cctype>
#include <filesystem>

#include "data/AssetJson.h"
#include "data/AssetPresence.h"
#include "data/DataHooks.h"
#include "data/GameManagerTables.h"
#include "data/QuickFunction.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/media/AudioClip.h"
#include "platform/media/MediaContent.h"
#include "platform/net/ParamJsonView.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/SafePath.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/zip/Zip.h"

namespace {

constexpr std::string_view kResourcesFolder = "Assets\\Resources";
constexpr std::string_view kHeroModelFolder = "Prefabs/Hero/";
constexpr std::string_view kOtherFolder = "Assets\\Resources\\Other";
constexpr std::string_view kTextFolder = "Assets\\Resources\\Text";
constexpr std::string_view kNotExist = "Not Exist file\n";

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view lastComponent(std::string_view key) {
    const std::size_t slash = key.find_last_of('\\');
    return slash == std::string_view::npos ? key : key.substr(slash + 1);
}

/// The content folder, normalised once while it stays the same (look-ups run per icon).
const engine::storage::SafeFolder& builtInFolder() {
    static std::optional<engine::storage::SafeFolder> folder;
    const std::filesystem::path& root = engine::media::contentFolder();
    if (!folder || folder->root() != root) folder.emplace(root);
    return *folder;
}

/// The built-in file for path + one of the extensions, when there is one inside the content
/// folder. A path that would leave the folder is refused (logged by the resolver).
std::optional<std::filesystem::path> builtInFile(
    std::string_view path, std::initializer_list<std::string_view> extensions) {
    for (const std::string_view extension : extensions) {
        const auto file = builtInFolder().resolve(std::string(path) + std::string(extension),
                                                  engine::storage::Kind::RelativePath);
        if (!file) return std::nullopt;
        std::error_code unreadable;  // a folder we may not read counts as no file
        if (std::filesystem::is_regular_file(*file, unreadable)) return file;
    }
    return std::nullopt;
}

/// The entry whose file name, without its extension and in lower case, is `name` and whose
/// extension is one of the kind's.
const engine::zip::Entry* findAsset(const engine::zip::Archive& archive, std::string_view name,
                                    std::initializer_list<std::string_view> extensions) {
    for (const engine::zip::Entry& entry : archive.entries()) {
        const std::string file = lowerCase(entry.name.substr(entry.name.find_last_of('/') + 1));
        const std::size_t dot = file.find_last_of('.');
        if (dot == std::string::npos || std::string_view(file).substr(0, dot) != name) continue;
        const std::string_view extension = std::string_view(file).substr(dot);
        if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
            return &entry;
    }
    return nullptr;
}

/// The label of the pack holding the asset; null before the tables are loaded (or without a
/// game manager) and for assets no pack lists.
const std::string* packLabelOf(std::string_view key) {
    const GameManagerTables* manager = GameManagerTables::instance;
    if (!manager) return nullptr;
    const auto found = manager->dicsPADLabel.find(key);
    return found == manager->dicsPADLabel.end() ? nullptr : &found->second;
}

/// Steps 2 to 4 of every loader: the pack label, the opened archive, the asset in it.
std::optional<std::vector<std::uint8_t>> readFromPack(
    std::string_view folder, std::string_view path,
    std::initializer_list<std::string_view> extensions, std::string_view notFoundLog) {
    const std::string key = QuickFunction::AssetKey(folder, path);
    const std::string* label = packLabelOf(key);
    if (!label) {
        engine::log::error("dicsPADLAbel ERROR\n", key);
        return std::nullopt;
    }
    const engine::zip::Archive* archive = DataHooks::assetPack(*label);
    if (!archive) {
        engine::log::error("Asset Manager Error\n", key);
        return std::nullopt;
    }
    const engine::zip::Entry* entry = findAsset(*archive, lastComponent(key), extensions);
    auto bytes = entry ? archive->read(*entry) : std::nullopt;
    if (!bytes) {
        engine::log::error(notFoundLog);
        return std::nullopt;
    }
    return bytes;
}

/// A PNG's size from its header; nullopt when the bytes are not a PNG.
std::optional<engine::SpriteInfo> pngSize(std::span<const std::uint8_t> bytes) {
    constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) {
        return std::nullopt;
    }
    const auto bigEndian = [&](std::size_t at) {
        return static_cast<int>((std::uint32_t{bytes[at]} << 24) |
                                (std::uint32_t{bytes[at + 1]} << 16) |
                                (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3]);
    };
    const int width = bigEndian(16);
    const int height = bigEndian(20);
    if (width < 0 || height < 0) return std::nullopt;
    engine::SpriteInfo info;
    info.width = width;
    info.height = height;
    return info;
}

bool defineSprite(std::string_view path, std::span<const std::uint8_t> bytes) {
    const auto info = pngSize(bytes);
    DATA_FAIL_IF(!info, false, "sprite ", path, " is not a PNG image");
    return engine::SpriteCatalog::define(std::string(path), *info);
}

const engine::Template* builtInTemplate(std::string_view path) {
    return engine::Templates::has(path) ? engine::Templates::find(path) : nullptr;
}

// Templates are code here (builders registered with engine::Templates), so a pack cannot
// hold one: the pack steps run for their logs and find no asset.
const engine::Template* templateAt(std::string_view builtInPath, std::string_view folder,
                                   std::string_view path) {
    if (const engine::Template* found = builtInTemplate(builtInPath)) return found;
    readFromPack(folder, path, {}, kNotExist);
    return nullptr;
}

}  // namespace

std::string QuickFunction::AssetKey(std::string_view folder, std::string_view path) {
    std::string key = lowerCase(std::string(folder) + "/" + std::string(path));
    std::replace(key.begin(), key.end(), '/', '\\');
    return key;
}

std::optional<std::string> QuickFunction::pathWithId(std::string_view folder, std::string_view id) {
    const auto checked = builtInFolder().resolve(id, engine::storage::Kind::PlainName);
    DATA_FAIL_IF(!checked, std::nullopt, "resource id \"", id, "\" under ", folder,
                 " is not a plain name");
    return std::string(folder) + "/" + std::string(id);
}

const engine::Template* QuickFunction::getObject(std::string_view path) {
    return templateAt("Other/" + std::string(path), kOtherFolder, path);
}

const engine::Template* QuickFunction::getAssetPref(std::string_view path) {
    // Hero models are made from the tables, which load after start-up: registered on the first
    // look-up of one, so no screen depends on another having opened first.
    if (path.starts_with(kHeroModelFolder) && !engine::Templates::has(path))
        DataHooks::prepareHeroModels();
    return templateAt(path, kResourcesFolder, path);
}

std::optional<std::string> QuickFunction::getAssetJsons(std::string_view path) {
    auto found = asset_json::withOrigin(path);
    if (!found) return std::nullopt;
    return std::move(found->text);
}

std::optional<asset_json::AssetJson> asset_json::withOrigin(std::string_view path) {
    // Read with the parser's padding spare, so the table is parsed where it lies.
    if (auto text = builtInFolder().readText("Text/" + std::string(path) + ".json",
                                             engine::storage::Kind::RelativePath,
                                             engine::PaddedJsonText::kPadding)) {
        DATA_FAIL_IF(!*text, std::nullopt, "table ", path, ": ", text->error);
        return AssetJson{std::move(*text->value), true};
    }
    const std::string key = QuickFunction::AssetKey(kTextFolder, path);
    std::string fileName(lastComponent(key));
    fileName = fileName.substr(0, fileName.find_last_of('.'));
    auto asset = readFromPack(kTextFolder, path, {".json", ".txt"}, "Not Exist file: " + fileName);
    if (!asset) return std::nullopt;
    return AssetJson{std::string(asset->begin(), asset->end()), false};
}

std::optional<std::string> QuickFunction::getAssetImages(std::string_view path) {
    if (engine::SpriteCatalog::find(path)) return std::string(path);
    if (const auto file = builtInFile(path, {".png"})) {
        auto bytes = engine::files::readBytes(*file);
        DATA_FAIL_IF(!bytes, std::nullopt, "sprite ", path, ": ", bytes.error);
        if (!defineSprite(path, *bytes)) return std::nullopt;
        return std::string(path);
    }
    const auto asset = readFromPack(kResourcesFolder, path, {".png"}, kNotExist);
    if (!asset || !defineSprite(path, *asset)) return std::nullopt;
    return std::string(path);
}

bool asset_presence::hasImage(std::string_view path) {
    return engine::SpriteCatalog::find(path) || builtInFile(path, {".png"}) ||
           packLabelOf(QuickFunction::AssetKey(kResourcesFolder, path));
}

std::shared_ptr<const engine::AudioClip> QuickFunction::getSound(std::string_view path) {
    if (builtInFile(path, {".ogg", ".wav"})) return engine::loadAudioClip(path);
    // Built-in clips not shipped as files are known by their manifest length; ask for one
    // only when no pack lists the path, so a packed clip is not shadowed by a stale entry.
    if (!packLabelOf(AssetKey(kResourcesFolder, path))) {
        if (auto clip = engine::loadAudioClip(path)) return clip;
    }
    auto asset = readFromPack(kResourcesFolder, path, {".ogg", ".wav"}, kNotExist);
    if (!asset) return nullptr;
    return engine::AudioClip::fromFileBytes(std::string(path), std::move(*asset));
}

std::optional<std::string> QuickFunction::getVideo(std::string_view path) {
    if (const auto file = builtInFile(path, {".mp4"})) return file->string();
    // A built-in video not shipped as a file: the player knows it by the content's manifest.
    const std::string fileName = std::filesystem::path(path).filename().string() + ".mp4";
    if (!packLabelOf(AssetKey(kResourcesFolder, path)) &&
        engine::media::videoManifestLists(fileName))
        return (engine::media::contentFolder() / (std::string(path) + ".mp4")).string();
    const auto asset = readFromPack(kResourcesFolder, path, {".mp4"}, kNotExist);
    if (!asset) return std::nullopt;
    const std::string name = std::string(lastComponent(AssetKey(kResourcesFolder, path))) + ".mp4";
    const auto copy = engine::storage::resolveUnder(
        engine::storage::dataFolder() / "Cache" / "Videos", name, engine::storage::Kind::PlainName);
    DATA_FAIL_IF(!copy, std::nullopt, "video ", path, " has no usable file name");
    const auto folder = engine::files::makeFolders(copy->parent_path());
    DATA_FAIL_IF(!folder, std::nullopt, "video ", path, ": ", folder.error);
    const auto written = engine::files::writeAtomic(*copy, *asset);
    DATA_FAIL_IF(!written, std::nullopt, "video ", path, ": ", written.error);
    return copy->string();
}

std::optional<engine::Sprite> QuickFunction::getAssetTexture2D(std::string_view path) {
    std::shared_ptr<engine::Texture2D> texture;
    if (const auto file = builtInFile(path, {".png"})) {
        texture = engine::Texture2D::loadPng(*file);
    } else if (const auto asset = readFromPack(kResourcesFolder, path, {".png"}, kNotExist)) {
        texture = engine::Texture2D::decodePng(*asset, path);
    }
    DATA_FAIL_IF(!texture, std::nullopt, "_____________Exception: ", "no texture at ", path);
    return engine::Sprite::wholeTexture(texture->converted(engine::TextureFormat::RGBA32));
}
