// Extraction of an archive from the network to disk, all or nothing, into a folder in a
// temporary (memory-backed when available) place: whatever the bytes, nothing is written
// outside the folder and the process does not crash. The folder is emptied after each input.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/zip/Zip.h"

namespace {

std::filesystem::path scratchRoot() {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const auto base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    return base / ("quorlith-fuzz-zip-" + std::to_string(::getpid()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEngineEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path root = scratchRoot();
    auto archive = engine::zip::Archive::openMemory(std::vector<std::uint8_t>(data, data + size));
    if (!archive) return 0;
    std::error_code error;
    std::filesystem::create_directories(root / "Data", error);
    (void)archive->extractAllOrNothing(root / "Data");
    std::filesystem::remove_all(root, error);
    return 0;
}
