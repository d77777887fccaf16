// A language file of the localisation comes with downloaded content: whatever its bytes,
// reading it gives terms or a logged failure, never a crash. The file is written without a
// sync into a temporary (memory-backed when available) folder, so the search stays fast.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"

namespace {

std::filesystem::path scratchFolder() {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const auto base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    const auto folder = base / ("quorlith-fuzz-l10n-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder, error);
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEngineEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = scratchFolder();
    std::ofstream(folder / "en.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Localization terms(folder);
    (void)terms.languages();
    (void)terms.find("ERR_C4");
    return 0;
}
