// The remote values and the store catalogue are JSON files read at start-up: whatever their
// bytes, loading gives values or a logged refusal, never a crash. Each input is written
// without a sync into a memory-backed folder when there is one.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/sdk/Sdk.h"

namespace {

std::filesystem::path scratchFile() {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const auto base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    return base / ("quorlith-fuzz-sdk-" + std::to_string(::getpid()) + ".json");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEngineEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = scratchFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::sdk::resetServices();
    (void)engine::sdk::services().remoteValues.loadServerValues(file.string());
    (void)engine::sdk::services().store.loadCatalogue(file.string());
    return 0;
}
