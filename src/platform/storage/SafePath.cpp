#include "platform/storage/SafePath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/FileDescriptor.h"

namespace engine::storage {
namespace {

namespace fs = std::filesystem;

// The reason a name is refused by its spelling alone, or nullptr when it is well formed.
const char* spellingFault(std::string_view name, Kind kind) {
    if (name.empty()) return "empty name";
    if (name.find('\0') != std::string_view::npos) return "NUL in name";
    if (name.find('\\') != std::string_view::npos) return "backslash in name";
    if (name.front() == '/') return "absolute path";
    if (kind == Kind::PlainName && name.find('/') != std::string_view::npos) {
        return "separator in a plain name";
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty()) return "empty path component";
        if (part == "." || part == "..") return "dot component";
        start = end + 1;
    }
    return nullptr;
}

// True when child has every component of parent as a prefix and at least one more.
bool strictlyBelow(const fs::path& child, const fs::path& parent) {
    auto c = child.begin();
    for (auto p = parent.begin(); p != parent.end(); ++p, ++c) {
        // weakly_canonical leaves a trailing empty component on folders given with "/".
        if (p->empty() && std::next(p) == parent.end()) break;
        if (c == child.end() || *c != *p) return false;
    }
    return c != child.end() && !c->empty();
}

// The first component of name under base that is a link to nothing, or an empty path. Such a
// link looks like a missing file to normalisation, yet writing through it creates its target
// wherever that is.
fs::path firstDanglingLink(const fs::path& base, const fs::path& name) {
    fs::path prefix = base;
    for (const fs::path& part : name) {
        prefix /= part;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(prefix, error);
        if (error || !fs::exists(status)) return {};
        if (fs::is_symlink(status) && !fs::exists(prefix, error)) return prefix;
    }
    return {};
}

// A missing component ends what normalisation can read: the rest of a well-formed name
// (no "." or "..") is appended as it is written.
bool isMissing(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

// The normalised path of a well-formed name under the normalised base, read with one status
// per component, or nullopt when the name meets a link or an unreadable folder: those go
// through the full resolution, which follows links and reports errors.
std::optional<fs::path> walkWithoutLinks(const fs::path& base, std::string_view outsideName) {
    const fs::path name(outsideName);
    fs::path resolved = base;
    for (auto part = name.begin(); part != name.end(); ++part) {
        resolved /= *part;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(resolved, error);
        if (error && !isMissing(error)) return std::nullopt;
        if (error || !fs::exists(status)) {
            for (++part; part != name.end(); ++part) resolved /= *part;
            return resolved;
        }
        if (fs::is_symlink(status)) return std::nullopt;
    }
    return resolved;
}

}  // namespace

namespace {

/// Resolution of a name already spelled well, under a normalised base.
std::optional<fs::path> resolveBelow(const fs::path& base, std::string_view outsideName) {
    if (auto plain = walkWithoutLinks(base, outsideName)) return plain;
    const fs::path dangling = firstDanglingLink(base, fs::path(outsideName));
    DATA_FAIL_IF(!dangling.empty(), std::nullopt, "refused outside name \"",
                 outsideName.substr(0, 200), "\": dangling link ", dangling);
    // Resolving after joining follows any link already inside root, so a link that points
    // elsewhere is caught here rather than when the file is opened.
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(base / fs::path(outsideName), error);
    DATA_FAIL_IF(error, std::nullopt, "cannot normalise name \"", outsideName.substr(0, 200),
                 "\": ", error.message());
    DATA_FAIL_IF(!strictlyBelow(resolved, base), std::nullopt, "refused outside name \"",
                 outsideName.substr(0, 200), "\": leaves ", base);
    return resolved;
}

bool refuseSpelling(std::string_view outsideName, Kind kind) {
    const char* fault = spellingFault(outsideName, kind);
    if (fault) log::error("refused outside name \"", outsideName.substr(0, 200), "\": ", fault);
    return fault != nullptr;
}

}  // namespace

std::optional<fs::path> resolveUnder(const fs::path& root, std::string_view outsideName,
                                     Kind kind) {
    if (refuseSpelling(outsideName, kind)) return std::nullopt;  // before touching the disk
    return SafeFolder(root).resolve(outsideName, kind);
}

SafeFolder::SafeFolder(const fs::path& root) : root_(root) {
    std::error_code error;
    base_ = fs::weakly_canonical(fs::absolute(root, error), error);
    DATA_FAIL_IF_VOID(error, "cannot normalise folder ", root, ": ", error.message());
    valid_ = true;
}

std::optional<fs::path> SafeFolder::resolve(std::string_view outsideName, Kind kind) const {
    if (refuseSpelling(outsideName, kind) || !valid_) return std::nullopt;
    return resolveBelow(base_, outsideName);
}

namespace {

// Opens file for reading only if no component of its path is a link; -1 (errno set) when
// one is, when it is missing, or when the system cannot open this way. Never blocks on a pipe.
int openWithoutLinks(const fs::path& file) {
    open_how how{};
    how.flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    return static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, file.c_str(), &how, sizeof(how)));
}

bool isRegular(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::optional<files::FileResult<std::string>> SafeFolder::readText(
    std::string_view outsideName, Kind kind, std::size_t spareCapacity) const {
    if (refuseSpelling(outsideName, kind) || !valid_) return std::nullopt;
    // The spelling has no "." or ".." and the open follows no link: the file lies below base_.
    const fs::path file = base_ / fs::path(outsideName);
    const FileDescriptor opened(openWithoutLinks(file));
    if (opened.get() >= 0) {
        if (!isRegular(opened.get())) return std::nullopt;
        return files::readOpenText(opened.get(), file, spareCapacity);
    }
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;  // missing, as resolve finds
    // A link on the way, a folder we may not search, or no such open: resolve decides and logs.
    const auto resolved = resolveBelow(base_, outsideName);
    if (!resolved) return std::nullopt;
    std::error_code unreadable;  // a folder we may not read counts as no file
    if (!fs::is_regular_file(*resolved, unreadable)) return std::nullopt;
    return files::readText(*resolved, spareCapacity);
}

}  // namespace engine::storage
