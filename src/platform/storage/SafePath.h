#pragma once
// Names that come from outside (server replies, version lists, archive entries, battle ids)
// become paths only through resolveUnder, so a hostile name can never reach a file outside the
// folder it is meant for.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/Files.h"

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

/// A folder normalised once, for callers that resolve many names under the same root (every
/// sprite and table look-up under the content folder): resolve(name, kind) is resolveUnder
/// without normalising the root again. A link inside the folder is still followed per name;
/// a change to the links above the folder after construction is not seen.
class SafeFolder {
public:
    /// Normalises root; a root that cannot be normalised is logged and resolves nothing.
    explicit SafeFolder(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return root_; }
    bool valid() const { return valid_; }
    std::optional<std::filesystem::path> resolve(std::string_view outsideName, Kind kind) const;

    /// The regular file resolve(outsideName, kind) names, read whole (files::readText, with
    /// spareCapacity): nullopt when the name is refused (logged as resolve logs it) or names
    /// no regular file; a result with an error when the file is there but cannot be read. A
    /// name whose path holds no link is opened in one step that refuses any link on the way;
    /// any other goes through resolve.
    std::optional<files::FileResult<std::string>> readText(std::string_view outsideName, Kind kind,
                                                           std::size_t spareCapacity = 0) const;

private:
    std::filesystem::path root_;
    std::filesystem::path base_;  // root_ absolute and normalised
    bool valid_ = false;
};

}  // namespace engine::storage
