// The media manifests ("Sounds/manifest.json", "Videos/manifest.json") come with downloaded
// content: whatever the bytes, a lookup gives an entry or none, never a crash. The manifest is
// written without a sync into a memory-backed folder when there is one.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/media/MediaContent.h"
#include "platform/media/MediaManifest.h"

namespace {

std::filesystem::path scratchFolder() {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const auto base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    const auto folder = base / ("quorlith-fuzz-media-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Sounds", error);
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEngineEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = scratchFolder();
    std::ofstream(folder / "Sounds" / "manifest.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::media::setContentFolder(folder);  // forgets the manifest read for the last input
    (void)engine::media::findManifestEntry("Sounds/manifest.json", "clips", "Sounds/a.ogg");
    return 0;
}
