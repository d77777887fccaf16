#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/storage/FileDescriptor.h"

namespace engine::files {
namespace {

namespace fs = std::filesystem;
using storage::FileDescriptor;

// Temporary files are ".<name>.tmp-" plus six characters from mkstemp.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporarySuffixSize = kTemporaryMark.size() + 6;

// A temporary file that an interrupted writeAtomic left behind: never data.
bool isLeftoverTemporary(std::string_view name) {
    return name.size() > kTemporarySuffixSize + 1 && name.front() == '.' &&
           name.substr(name.size() - kTemporarySuffixSize, kTemporaryMark.size()) == kTemporaryMark;
}

std::string describe(std::string_view what, const fs::path& path, const std::error_code& error) {
    std::string text(what);
    text += " ";
    text += path.string();
    text += ": ";
    text += error.message();
    return text;
}

std::error_code lastSystemError() {
    return {errno, std::system_category()};
}

// Removes the temporary file unless the rename consumed it.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return path_; }
    void release() { path_.clear(); }

private:
    std::string path_;
};

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here does not undo the write, so it is ignored.
void syncFolder(const fs::path& folder) {
    const FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (fd.get() >= 0) ::fsync(fd.get());
}

ssize_t readSome(int fd, void* into, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, into, size);
        if (got >= 0 || errno != EINTR) return got;
    }
}

// The rest of an open file, read by its size now; a file that grows meanwhile is read to its
// end. The container's capacity keeps `spare` zeroed bytes past the content.
template <class Container>
FileResult<Container> readOpened(int fd, const fs::path& file, std::size_t spare) {
    struct stat info {};
    const std::size_t expected =
        ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    Container content(expected + spare, {});
    std::size_t filled = 0;
    for (;;) {
        const std::size_t room = content.size() - spare - filled;
        if (room > 0) {
            const ssize_t got = readSome(fd, content.data() + filled, room);
            if (got < 0) return {std::nullopt, describe("cannot read", file, lastSystemError())};
            if (got == 0) break;
            filled += static_cast<std::size_t>(got);
            continue;
        }
        // Full at the expected size: probe for more without growing the buffer first.
        std::uint8_t probe[4096];
        const ssize_t got = readSome(fd, probe, sizeof(probe));
        if (got < 0) return {std::nullopt, describe("cannot read", file, lastSystemError())};
        if (got == 0) break;
        content.resize(content.size() + static_cast<std::size_t>(got));
        std::memcpy(content.data() + filled, probe, static_cast<std::size_t>(got));
        filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);  // shrinking keeps the capacity, and the zeroed bytes in it
    return {std::move(content), {}};
}

template <class Container>
FileResult<Container> readWhole(const fs::path& file, std::size_t spare) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        if (!error) error = std::make_error_code(std::errc::no_such_file_or_directory);
        return {std::nullopt, describe("cannot read", file, error)};
    }
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return {std::nullopt, describe("cannot open", file, lastSystemError())};
    return readOpened<Container>(fd.get(), file, spare);
}

}  // namespace

FileResult<std::vector<std::uint8_t>> readBytes(const fs::path& file) {
    return readWhole<std::vector<std::uint8_t>>(file, 0);
}

FileResult<std::string> readText(const fs::path& file, std::size_t spareCapacity) {
    return readWhole<std::string>(file, spareCapacity);
}

FileResult<std::string> readOpenText(int fd, const fs::path& file, std::size_t spareCapacity) {
    return readOpened<std::string>(fd, file, spareCapacity);
}

FileStatus writeAtomic(const fs::path& file, std::span<const std::uint8_t> bytes, Access access) {
    const std::string temporaryName =
        "." + file.filename().string() + std::string(kTemporaryMark) + "XXXXXX";
    std::string pattern = (file.parent_path() / temporaryName).string();
    FileDescriptor fd(::mkstemp(pattern.data()));
    if (fd.get() < 0)
        return {describe("cannot create a temporary file for", file, lastSystemError())};
    TemporaryFile temporary(pattern);
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
        return {describe("cannot write", file, lastSystemError())};
    }
    // mkstemp makes the file private (0600); a shared data file gets the usual permissions.
    if (access == Access::Shared) ::fchmod(fd.get(), 0644);
    if (!fd.close()) return {describe("cannot write", file, lastSystemError())};
    if (::rename(temporary.path().c_str(), file.c_str()) != 0) {
        return {describe("cannot replace", file, lastSystemError())};
    }
    temporary.release();
    syncFolder(file.parent_path());
    return {};
}

FileStatus writeAtomic(const fs::path& file, std::string_view text, Access access) {
    return writeAtomic(
        file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), access);
}

FileStatus makeFolders(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return {describe("cannot create folder", folder, error)};
    if (!fs::is_directory(folder, error)) {
        return {
            describe("not a folder:", folder, std::make_error_code(std::errc::not_a_directory))};
    }
    return {};
}

FileResult<std::vector<FolderEntry>> listFolder(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return {std::nullopt, describe("cannot list", folder, error)};
    std::vector<FolderEntry> entries;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        if (isLeftoverTemporary(name)) continue;
        std::error_code typeError;
        entries.push_back({std::move(name), it->is_directory(typeError)});
    }
    if (error) return {std::nullopt, describe("cannot list", folder, error)};
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return {std::move(entries), {}};
}

FileStatus removeFile(const fs::path& file) {
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(file, error))) {
        return {describe("refusing to delete folder", file,
                         std::make_error_code(std::errc::is_a_directory))};
    }
    fs::remove(file, error);
    if (error) return {describe("cannot delete", file, error)};
    return {};
}

}  // namespace engine::files
