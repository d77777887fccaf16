#include "platform/zip/Zip.h"

#include <zip.h>

#include <stdlib.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/SafePath.h"

namespace engine::zip {
namespace {

namespace fs = std::filesystem;

struct DiscardArchive {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct CloseEntry {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ArchiveHandle = std::unique_ptr<zip_t, DiscardArchive>;
using EntryHandle = std::unique_ptr<zip_file_t, CloseEntry>;

std::string errorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::vector<Entry> listFiles(zip_t* archive) {
    std::vector<Entry> entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            (stat.valid & ZIP_STAT_NAME) == 0 || stat.name == nullptr) {
            log::error("zip: entry ", i, " has an unreadable directory record; skipped");
            continue;
        }
        const std::string_view name(stat.name);
        if (!name.empty() && name.back() == '/') continue;  // a folder
        entries.push_back({std::string(name), (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0,
                           static_cast<std::uint64_t>(i)});
    }
    return entries;
}

/// A folder made beside `target` for staging, removed with everything in it when it goes.
class StagingFolder {
public:
    explicit StagingFolder(const fs::path& target) {
        std::string pattern =
            (target.parent_path() / ("." + target.filename().string() + ".unpack-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~StagingFolder() {
        if (path_.empty()) return;
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

/// Moves every file staged under `from` to the same place under `to`; the names of those that
/// could not be moved.
std::vector<std::string> moveStagedFiles(const fs::path& from, const fs::path& to) {
    std::vector<std::string> failed;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(from, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string name = fs::relative(it->path(), from, error).generic_string();
        const auto target = storage::resolveUnder(to, name, storage::Kind::RelativePath);
        if (!target || !files::makeFolders(target->parent_path())) {
            failed.push_back(name);
            continue;
        }
        std::error_code moved;
        fs::rename(it->path(), *target, moved);
        if (moved) {
            log::error("zip: cannot move ", log::outside(name), " into place: ", moved.message());
            failed.push_back(name);
        }
    }
    if (error) {
        log::error("zip: cannot list the staged files: ", error.message());
        failed.push_back(from.filename().string());
    }
    return failed;
}

}  // namespace

struct Archive::Impl {
    std::vector<std::uint8_t> bytes;  // the memory the archive reads from, when opened so
    ArchiveHandle archive;
    std::vector<Entry> entries;
};

Archive::Archive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Archive::~Archive() = default;
Archive::Archive(Archive&&) noexcept = default;
Archive& Archive::operator=(Archive&&) noexcept = default;

std::optional<Archive> Archive::openFile(const fs::path& file) {
    // libzip reads an empty file as an empty archive; for us it is a failed download.
    std::error_code sizeError;
    DATA_FAIL_IF(fs::file_size(file, sizeError) == 0 && !sizeError, std::nullopt, "zip: ", file,
                 " is empty, not an archive");
    int code = 0;
    ArchiveHandle archive(zip_open(file.c_str(), ZIP_RDONLY, &code));
    DATA_FAIL_IF(!archive, std::nullopt, "zip: cannot open ", file, ": ", errorText(code));
    auto impl = std::make_unique<Impl>();
    impl->entries = listFiles(archive.get());
    impl->archive = std::move(archive);
    return Archive(std::move(impl));
}

std::optional<Archive> Archive::openMemory(std::vector<std::uint8_t> bytes) {
    DATA_FAIL_IF(bytes.empty(), std::nullopt, "zip: empty input is not an archive");
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &error);
    if (source == nullptr) {
        log::error("zip: cannot read archive in memory: ", zip_error_strerror(&error));
        zip_error_fini(&error);
        return std::nullopt;
    }
    impl->archive.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!impl->archive) {
        zip_source_free(source);  // still ours when the open fails
        log::error("zip: cannot open archive in memory: ", zip_error_strerror(&error));
        zip_error_fini(&error);
        return std::nullopt;
    }
    zip_error_fini(&error);
    impl->entries = listFiles(impl->archive.get());
    return Archive(std::move(impl));
}

const std::vector<Entry>& Archive::entries() const {
    return impl_->entries;
}

const Entry* Archive::find(std::string_view name) const {
    const auto it = std::find_if(impl_->entries.begin(), impl_->entries.end(),
                                 [name](const Entry& entry) { return entry.name == name; });
    return it == impl_->entries.end() ? nullptr : &*it;
}

std::optional<std::vector<std::uint8_t>> Archive::read(const Entry& entry,
                                                       std::size_t maxBytes) const {
    DATA_FAIL_IF(entry.size > maxBytes, std::nullopt, "zip: entry ", entry.name, " claims ",
                 entry.size, " bytes, more than ", maxBytes);
    const EntryHandle file(zip_fopen_index(impl_->archive.get(), entry.index, 0));
    DATA_FAIL_IF(!file, std::nullopt, "zip: cannot open entry ", entry.name, ": ",
                 zip_strerror(impl_->archive.get()));
    std::vector<std::uint8_t> content;
    // The claimed size is outside input: reserve only a little of it up front.
    content.reserve(std::min(static_cast<std::size_t>(entry.size), std::size_t{1} << 20));
    std::uint8_t chunk[64 * 1024];
    while (true) {
        const zip_int64_t got = zip_fread(file.get(), chunk, sizeof chunk);
        // The end-of-entry read is where libzip reports a CRC mismatch.
        DATA_FAIL_IF(got < 0, std::nullopt, "zip: entry ", entry.name,
                     " is damaged: ", zip_file_strerror(file.get()));
        if (got == 0) break;
        DATA_FAIL_IF(content.size() + static_cast<std::size_t>(got) > maxBytes, std::nullopt,
                     "zip: entry ", entry.name, " inflates past ", maxBytes, " bytes");
        content.insert(content.end(), chunk, chunk + got);
    }
    DATA_FAIL_IF(content.size() != entry.size, std::nullopt, "zip: entry ", entry.name, " holds ",
                 content.size(), " bytes, not the ", entry.size, " it claims");
    return content;
}

bool Archive::extract(const Entry& entry, const fs::path& folder) const {
    const std::optional<fs::path> target =
        storage::resolveUnder(folder, entry.name, storage::Kind::RelativePath);
    if (!target) return false;  // the resolver has logged why
    const std::optional<std::vector<std::uint8_t>> content = read(entry);
    if (!content) return false;
    const files::FileStatus made = files::makeFolders(target->parent_path());
    DATA_FAIL_IF(!made, false, "zip: entry ", entry.name, ": ", made.error);
    const files::FileStatus written = files::writeAtomic(*target, *content);
    DATA_FAIL_IF(!written, false, "zip: entry ", entry.name, ": ", written.error);
    return true;
}

ExtractReport Archive::extractAll(const fs::path& folder) const {
    ExtractReport report;
    for (const Entry& entry : impl_->entries) {
        if (!storage::resolveUnder(folder, entry.name, storage::Kind::RelativePath)) {
            report.refused.push_back(entry.name);
        } else if (extract(entry, folder)) {
            ++report.extracted;
        } else {
            report.failed.push_back(entry.name);
        }
    }
    return report;
}

ExtractReport Archive::extractAllOrNothing(const fs::path& folder) const {
    const StagingFolder staging(folder);
    if (staging.path().empty()) {
        log::error("zip: cannot make a staging folder beside ", folder);
        ExtractReport report;
        report.failed.push_back(folder.filename().string());
        return report;
    }
    ExtractReport report = extractAll(staging.path());
    if (report.failed.empty()) report.failed = moveStagedFiles(staging.path(), folder);
    if (!report.failed.empty()) report.extracted = 0;
    return report;
}

}  // namespace engine::zip
