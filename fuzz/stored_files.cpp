// The settings file and replay files sit in the app's data folder, where anything may have
// changed them: whatever their bytes, reading them gives a value or the caller's default,
// never a crash. Each input is stored once as a replay file (read plain) and once as the
// settings file's plain text enciphered with test key material (read as every handled type).
// The files are written without a sync into a memory-backed folder when there is one, and each
// input makes one typed read: synced writes and seven key derivations per input held the
// search to about 20 inputs a second. The settings cipher is derived once for its key
// material, so an input costs its files and one decipher.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "data/CacheManager.h"
#include "data/Cryptography.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

namespace {

constexpr std::string_view kPassPhrase = "fuzz01";
constexpr std::string_view kSalt = "fuzzSalt13byt";

std::filesystem::path prepareFolder() {
    engine::log::setEngineEnabled(false);
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const auto base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    const auto folder = base / ("quorlith-fuzz-stored-" + std::to_string(::getpid()));
    engine::storage::setDataFolder(folder);
    engine::ParamObject keys;
    keys.putText("pass_phrase", std::string(kPassPhrase));
    keys.putText("salt", std::string(kSalt));
    engine::config::replaceForTests("settings_file", keys);
    engine::files::makeFolders(folder / "DataServer" / "Cache");
    engine::files::makeFolders(folder / "DataServer" / "Replay");
    return folder / "DataServer";
}

void writeQuickly(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path root = prepareFolder();
    static const Cryptography cipher(kPassPhrase, engine::crypto::bytesOf(kSalt));
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    writeQuickly(root / "Replay" / "fuzz", text);
    (void)CacheManager::GetSFSObject("Replay", "fuzz", false);

    const auto sealed = cipher.Encrypt({data, size});
    writeQuickly(root / "Cache" / "Cache",
                 std::string_view(reinterpret_cast<const char*>(sealed.data()), sealed.size()));
    // One typed read per input, the type chosen by the input.
    switch (size == 0 ? 0 : data[size - 1] % 7) {
        case 0:
            (void)CacheManager::Get<bool>("isPlay", true);
            break;
        case 1:
            (void)CacheManager::Get<float>("myTimeScale", 1.75f);
            break;
        case 2:
            (void)CacheManager::Get<std::int16_t>("k", 0);
            break;
        case 3:
            (void)CacheManager::Get<std::int32_t>("k", 0);
            break;
        case 4:
            (void)CacheManager::Get<std::int64_t>("k", 0);
            break;
        case 5:
            (void)CacheManager::Get<double>("k", 0.0);
            break;
        default:
            (void)CacheManager::Get<std::string>("k", "");
    }
    return 0;
}
