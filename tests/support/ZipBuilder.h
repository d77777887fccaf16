#pragma once
// Builds zip archives for tests with libzip itself, which stores whatever names it is given:
// that is how a hostile archive looks. Entries are stored uncompressed so their bytes can be
// found; names ending in "/" become folder entries.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct ZipItem {
    std::string name;
    std::string content;  // ignored for folders
};

/// Writes the archive to `file`; returns false (with a test failure) when libzip refuses.
bool writeZip(const std::filesystem::path& file, const std::vector<ZipItem>& items);
/// The archive's bytes, built in `scratch`.
std::vector<std::uint8_t> makeZip(const std::filesystem::path& scratch,
                                  const std::vector<ZipItem>& items);

}  // namespace testing_support
