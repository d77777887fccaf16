// An arena battle record arrives over HTTP from the battle-data server: the download's body is
// refused or gives a battle id and a recording, which then reads as a stored battle or is
// refused, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "battle/ReplayFighting.h"
#include "modes/arena/ItemArenaRecord.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::log::setEngineEnabled(false);
        // The battle id is checked as a file name under the data folder: a scratch one.
        engine::storage::setDataFolder(std::filesystem::temp_directory_path() /
                                       ("quorlith-fuzz-arena-" + std::to_string(::getpid())));
        return true;
    }();
    (void)quiet;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto recording = ItemArenaRecord::parseRecording(body);
    if (!recording) return 0;
    (void)ReplayFighting::fromJson(recording->data);
    return 0;
}
