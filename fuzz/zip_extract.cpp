// Feeds arbitrary bytes to the zip reader as an archive in memory: list the entries, read
// each into memory under a small limit, and resolve each name under a folder, as extraction
// does. Nothing is written to disk.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/SafePath.h"
#include "platform/zip/Zip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEngineEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto archive = engine::zip::Archive::openMemory(std::vector<std::uint8_t>(data, data + size));
    if (!archive) return 0;
    for (const engine::zip::Entry& entry : archive->entries()) {
        (void)archive->read(entry, std::size_t{1} << 20);
        (void)engine::storage::resolveUnder("/nonexistent-fuzz-root/Data", entry.name,
                                            engine::storage::Kind::RelativePath);
    }
    return 0;
}
