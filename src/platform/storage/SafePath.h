#pragma once
// Names that come from outside (server replies, version lists, archive entries, battle ids)
// become paths only through resolveUnder, so a hostile name can never reach a file outside the
// folder it is meant for.

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::storage {

enum class Kind {
    PlainName,     // one file or folder name: no separator at all
    RelativePath,  // "/"-separated plain names, each component checked
};

/// The path of outsideName under root, or nullopt (logged) when the name is empty, holds a
/// NUL or a backslash, is absolute, has an empty, "." or ".." component, has a separator where
/// a plain name is expected, or when its normalised form (symlinks already on disk resolved,
/// including any inside root) does not lie strictly below root. The result is absolute and
/// normalised. Touches the filesystem only to read existing links; creates nothing.
std::optional<std::filesystem::path> resolveUnder(const std::filesystem::path& root,
                                                  std::string_view outsideName, Kind kind);

}  // namespace engine::storage
