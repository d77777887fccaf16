#pragma once
// Private to media: the manifests below the content folder that give lengths of media not
// shipped as files. A manifest is {"<list>": [{"path": text, "length": seconds >= 0,
// "frequency": int > 0, "channels": int > 0}]}; bad entries are logged and skipped, a missing
// manifest is no manifest. Each is read once per content folder.

#include <optional>
#include <string_view>

namespace engine::media {

struct ManifestEntry {
    double length = 0.0;
    int frequency = 44'100;
    int channels = 2;
};

/// The entry for `path` in the manifest file (relative to the content folder) under `list`.
std::optional<ManifestEntry> findManifestEntry(std::string_view manifestFile, std::string_view list,
                                               std::string_view path);

}  // namespace engine::media
