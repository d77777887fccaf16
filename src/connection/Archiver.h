#pragma once
// Unpacking of zip archives into a folder. Entry names are outside input: an entry that would
// land outside the destination is logged and skipped, the rest are still extracted.

#include <filesystem>

#include "platform/storage/Files.h"

class Archiver {
public:
    /// Extracts every file entry of `source` below `destination`, which must be an existing
    /// folder. With overwrite, existing files are replaced; without it, an existing target
    /// fails the call before anything is written. Fails (with the reason) for an empty path,
    /// a missing source, a source that is a folder, a destination that is missing or not a
    /// folder, an unreadable archive, or a damaged entry, which leaves nothing of the archive
    /// in `destination` (it is unpacked beside it and moved in only when whole).
    static engine::files::FileStatus Decompress(const std::filesystem::path& source,
                                                const std::filesystem::path& destination,
                                                bool overwrite);
};
