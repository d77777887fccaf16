#pragma once
// Whole-file helpers. Every failure comes back as a result carrying a readable reason (the
// path and the system's message); nothing here throws or logs, so the caller decides whether
// a missing file is an error. Safe to call from worker threads: no shared state.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

/// Success, or the reason for a failure.
struct FileStatus {
    std::string error;  // empty on success

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

/// A value, or the reason there is none.
template <class T>
struct FileResult {
    std::optional<T> value;
    std::string error;  // set exactly when value is empty

    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const { return *value; }
    T& operator*() { return *value; }
    const T* operator->() const { return &*value; }
};

struct FolderEntry {
    std::string name;  // file name only, no folder
    bool isFolder = false;
};

FileResult<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& file);
/// The file's text. Its capacity holds spareCapacity zeroed bytes past the end, for readers
/// that may read a little beyond the text (a parser's padding).
FileResult<std::string> readText(const std::filesystem::path& file, std::size_t spareCapacity = 0);
/// As readText, for a regular file already open for reading (fd stays open); `file` names it
/// in errors.
FileResult<std::string> readOpenText(int fd, const std::filesystem::path& file,
                                     std::size_t spareCapacity = 0);

/// Who may read a written file: everyone (0644), or its owner only (0600, for secrets).
enum class Access { Shared, OwnerOnly };

/// Replaces file with exactly these bytes, or leaves it untouched on failure: the bytes go to
/// a temporary file beside it, are flushed to disk, and are renamed over the target. A reader
/// or a crash sees the old content or the new one, never a mix. The folder must exist.
FileStatus writeAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                       Access access = Access::Shared);
FileStatus writeAtomic(const std::filesystem::path& file, std::string_view text,
                       Access access = Access::Shared);

/// Creates the folder and its missing parents; an existing folder is success.
FileStatus makeFolders(const std::filesystem::path& folder);

/// The folder's entries sorted by name (so every run sees the same order), without the
/// temporary files an interrupted writeAtomic may have left (".<name>.tmp-XXXXXX").
FileResult<std::vector<FolderEntry>> listFolder(const std::filesystem::path& folder);

/// Deletes one file (never a folder). A file that is already gone is success.
FileStatus removeFile(const std::filesystem::path& file);

}  // namespace engine::files
