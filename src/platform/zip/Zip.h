#pragma once
// Reading zip archives (libzip underneath): list the file entries, read one into memory,
// extract one or all below a folder. Entry names are outside input: every extraction goes
// through the safe-name resolver, so an entry that would land outside the target folder
// ("../x", "/etc/x", a link already in the folder) is refused, logged and skipped. Folder
// entries are not listed (extraction makes the folders a file needs). Damaged archives and
// entries are logged and fail; they never crash. One archive is used by one thread at a time.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::zip {

struct Entry {
    std::string name;         // the path stored in the archive, "/"-separated
    std::uint64_t size = 0;   // uncompressed size in bytes, as the archive claims it
    std::uint64_t index = 0;  // position in the archive's directory
};

struct ExtractReport {
    std::size_t extracted = 0;
    std::vector<std::string> refused;  // names that would leave the folder
    std::vector<std::string> failed;   // damaged entries and write failures

    bool complete() const { return refused.empty() && failed.empty(); }
};

/// Reads larger than this are refused: an archive's claimed and real sizes are both outside
/// input, and a small entry can inflate a thousandfold.
inline constexpr std::size_t kDefaultMaxEntryBytes = std::size_t{256} << 20;

class Archive {
public:
    /// nullopt (logged) when the file is missing or is not a readable zip archive.
    static std::optional<Archive> openFile(const std::filesystem::path& file);
    static std::optional<Archive> openMemory(std::vector<std::uint8_t> bytes);

    ~Archive();
    Archive(Archive&&) noexcept;
    Archive& operator=(Archive&&) noexcept;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    /// The file entries in directory order; valid as long as the archive.
    const std::vector<Entry>& entries() const;
    /// The entry with exactly this name, or nullptr.
    const Entry* find(std::string_view name) const;

    /// The entry's content, checked against its CRC; nullopt (logged) when it is damaged,
    /// enciphered, or longer than maxBytes.
    std::optional<std::vector<std::uint8_t>> read(
        const Entry& entry, std::size_t maxBytes = kDefaultMaxEntryBytes) const;

    /// Writes the entry to folder + its name, creating the folders between and replacing an
    /// existing file atomically. False (logged) when refused or failed.
    bool extract(const Entry& entry, const std::filesystem::path& folder) const;
    /// Extracts every entry; refused and failed ones are skipped and listed in the report.
    ExtractReport extractAll(const std::filesystem::path& folder) const;
    /// All or nothing: extracts into a temporary folder beside `folder` and moves the files in
    /// only when no entry failed; otherwise nothing of the archive reaches `folder` and the
    /// report lists the failures with `extracted` 0. Refused entries are skipped as above.
    ExtractReport extractAllOrNothing(const std::filesystem::path& folder) const;

private:
    struct Impl;
    explicit Archive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::zip
