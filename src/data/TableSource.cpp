#include "data/TableSource.h"

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/SafePath.h"
#include "platform/zip/Zip.h"

namespace {

struct SourceState {
    std::filesystem::path content = "content";
    std::filesystem::path packs = "packs";
    std::map<std::string, std::string, std::less<>> labels;
};

SourceState& state() {
    static SourceState instance;
    return instance;
}

std::string resourceName(std::string_view tablePath) {
    return "Text/" + std::string(tablePath) + ".json";
}

std::optional<std::string> readBuiltIn(std::string_view tablePath) {
    const auto file = engine::storage::resolveUnder(state().content, resourceName(tablePath),
                                           engine::storage::Kind::RelativePath);
    if (!file || !std::filesystem::is_regular_file(*file)) return std::nullopt;
    auto text = engine::files::readText(*file);
    DATA_FAIL_IF(!text, std::nullopt, "table ", tablePath, ": ", text.error);
    return std::move(text.value);
}

std::optional<std::string> readFromPack(std::string_view tablePath) {
    const auto label = state().labels.find(tablePath);
    if (label == state().labels.end()) return std::nullopt;
    const auto file = engine::storage::resolveUnder(state().packs, label->second + ".zip",
                                           engine::storage::Kind::PlainName);
    DATA_FAIL_IF(!file, std::nullopt, "pack label ", label->second, " is not a plain name");
    auto archive = engine::zip::Archive::openFile(*file);
    if (!archive) return std::nullopt;
    const auto* entry = archive->find(resourceName(tablePath));
    if (!entry) return std::nullopt;
    auto bytes = archive->read(*entry);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace

namespace TableSource {

void setContentFolder(std::filesystem::path folder) { state().content = std::move(folder); }
const std::filesystem::path& contentFolder() { return state().content; }
void setPackFolder(std::filesystem::path folder) { state().packs = std::move(folder); }

void setPackLabels(std::map<std::string, std::string, std::less<>> labels) {
    state().labels = std::move(labels);
}

std::optional<std::string> readText(std::string_view tablePath) {
    if (auto text = readBuiltIn(tablePath)) return text;
    return readFromPack(tablePath);
}

}  // namespace TableSource
