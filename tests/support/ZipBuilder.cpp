#include "support/ZipBuilder.h"

#include <gtest/gtest.h>
#include <zip.h>

#include "platform/storage/Files.h"

namespace testing_support {

bool writeZip(const std::filesystem::path& file, const std::vector<ZipItem>& items) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(archive, nullptr);
    if (archive == nullptr) return false;
    bool ok = true;
    for (const ZipItem& item : items) {
        if (item.name.back() == '/') {
            ok = zip_dir_add(archive, item.name.c_str(), ZIP_FL_ENC_UTF_8) >= 0 && ok;
            EXPECT_TRUE(ok) << item.name;
            continue;
        }
        zip_source_t* source =
            zip_source_buffer(archive, item.content.data(), item.content.size(), 0);
        const zip_int64_t index =
            zip_file_add(archive, item.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << item.name;
        if (index < 0) {
            zip_source_free(source);
            ok = false;
            continue;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    const bool closed = zip_close(archive) == 0;
    EXPECT_TRUE(closed);
    return ok && closed;
}

std::vector<std::uint8_t> makeZip(const std::filesystem::path& scratch,
                                  const std::vector<ZipItem>& items) {
    const std::filesystem::path file = scratch / "built.zip";
    if (!writeZip(file, items)) return {};
    auto bytes = engine::files::readBytes(file);
    EXPECT_TRUE(bytes.ok()) << bytes.error;
    return bytes.value.value_or(std::vector<std::uint8_t>{});
}

}  // namespace testing_support
