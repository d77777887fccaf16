/*
 * Answers how long a media item is, and in what format, from JSON manifests below the content
 * folder. findManifestEntry is the way in: the first request for a file and list reads them into a
 * map, later ones use the cached map. The folder and the cache share one static state, so setting
 * the folder also empties the cache.
 */
#include "platform/media/MediaContent.h"

#include <simdjson.h>

#include <cmath>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/LogPaths.h"
#include "platform/media/MediaManifest.h"
#include "platform/storage/Files.h"

namespace engine::media {
namespace {

using Manifest = std::map<std::string, ManifestEntry, std::less<>>;

struct ContentState {
    std::filesystem::path folder = "content";
    std::map<std::string, Manifest, std::less<>> manifests;  // by manifest file and list
};

ContentState& state() {
    static ContentState instance;
    return instance;
}

// A whole number within [1, 10^6], else nullopt.
std::optional<int> positiveInt(simdjson::dom::element entry, const char* key) {
    std::int64_t value = 0;
    if (entry[key].get(value) != simdjson::SUCCESS || value <= 0 || value > 1'000'000)
        return std::nullopt;
    return static_cast<int>(value);
}

Manifest readManifest(const std::filesystem::path& file, std::string_view list) {
    Manifest manifest;
    std::error_code error;
    // A missing file is an ordinary case: it gives an empty manifest and no log message.
    if (!std::filesystem::exists(file, error)) return manifest;
    const auto text = files::readText(file);
    DATA_FAIL_IF(!text, manifest, "media manifest: ", text.error);
    // The parser owns the memory that root, the entries and their string views point into, so it
    // must outlive the loop; the path is copied into a std::string for the map.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    DATA_FAIL_IF(parser.parse(*text).get(root) != simdjson::SUCCESS, manifest, "media manifest ",
                 file.string(), " is not JSON");
    simdjson::dom::array entries;
    DATA_FAIL_IF(root[list].get(entries) != simdjson::SUCCESS, manifest, "media manifest ",
                 file.string(), " has no \"", list, "\" array");
    // Counts from 1 and includes skipped entries, so a logged number is the entry's position in
    // the array.
    std::size_t index = 0;
    for (const simdjson::dom::element entry : entries) {
        ++index;
        std::string_view path;
        double length = 0.0;
        if (entry["path"].get(path) != simdjson::SUCCESS || path.empty() ||
            entry["length"].get(length) != simdjson::SUCCESS || !std::isfinite(length) ||
            length < 0.0) {
            log::error("media manifest ", file.string(), ": entry ", index,
                       " needs a \"path\" and a \"length\" >= 0");
            continue;
        }
        ManifestEntry value;
        value.length = length;
        // Presence is checked apart from the value to tell a missing key from a bad one. Both
        // leave the default of ManifestEntry in place, but only the bad one is logged: a
        // "frequency" of 0 is reported and the entry is still kept.
        const bool hasFrequency = entry["frequency"].error() == simdjson::SUCCESS;
        const bool hasChannels = entry["channels"].error() == simdjson::SUCCESS;
        const std::optional<int> frequency = positiveInt(entry, "frequency");
        const std::optional<int> channels = positiveInt(entry, "channels");
        if ((hasFrequency && !frequency) || (hasChannels && !channels)) {
            log::error("media manifest ", file.string(), ": entry ", index,
                       " has a bad frequency or channel count");
        }
        value.frequency = frequency.value_or(value.frequency);
        value.channels = channels.value_or(value.channels);
        if (!manifest.emplace(std::string(path), value).second) {
            log::error("media manifest ", file.string(), ": ", path,
                       " is listed twice; the first counts");
        }
    }
    return manifest;
}

}  // namespace

void setContentFolder(std::filesystem::path folder) {
    state().folder = std::move(folder);
    // The cache keys do not contain the folder, so old entries would otherwise answer for the new
    // one.
    state().manifests.clear();
    log::setShownFolder("content", state().folder);
}

const std::filesystem::path& contentFolder() {
    return state().folder;
}

std::optional<ManifestEntry> findManifestEntry(std::string_view manifestFile, std::string_view list,
                                               std::string_view path) {
    ContentState& s = state();
    // For videos the key is "Videos/manifest.json#videos"; two lists in one file are cached apart.
    std::string key = std::string(manifestFile) + '#' + std::string(list);
    auto it = s.manifests.find(key);
    if (it == s.manifests.end()) {
        // An empty result is cached too, so a missing or broken manifest is not read and logged
        // again on every lookup.
        it = s.manifests.emplace(std::move(key), readManifest(s.folder / manifestFile, list)).first;
    }
    const auto found = it->second.find(path);
    if (found == it->second.end()) return std::nullopt;
    // Returned as a copy, which stays valid when a folder change clears the cache.
    return found->second;
}

bool videoManifestLists(std::string_view fileName) {
    return findManifestEntry("Videos/manifest.json", "videos", fileName).has_value();
}

}  // namespace engine::media
