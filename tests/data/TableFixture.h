#pragma once
// Test tables in a temporary content folder: write the tables a case needs, and the loaders
// read them as built-in resources instead of the shipped content until the fixture goes.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/media/MediaContent.h"
#include "support/ScopedTempFolder.h"

namespace testing_support {

class TableFixture {
public:
    TableFixture() : previous_(engine::media::contentFolder()) {
        engine::media::setContentFolder(folder_.path());
    }
    ~TableFixture() { engine::media::setContentFolder(previous_); }
    TableFixture(const TableFixture&) = delete;
    TableFixture& operator=(const TableFixture&) = delete;

    /// Starts from a copy of the shipped tables.
    void copyShippedContent() {
        std::filesystem::copy(shippedContent() / "Text", folder_ / "Text",
                              std::filesystem::copy_options::recursive);
    }

    void write(std::string_view tablePath, std::string_view text) const {
        const auto file = folder_ / "Text" / (std::string(tablePath) + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    void remove(std::string_view tablePath) const {
        std::filesystem::remove(folder_ / "Text" / (std::string(tablePath) + ".json"));
    }

    const std::filesystem::path& path() const { return folder_.path(); }

    static std::filesystem::path shippedContent() {
        return std::filesystem::path(QUORLITH_SOURCE_DIR) / "content";
    }

private:
    ScopedTempFolder folder_;
    std::filesystem::path previous_;
};

}  // namespace testing_support
