// The settings file and replay files sit in the app's data folder, where anything may have
// changed them: whatever their bytes, reading them gives a value or the caller's default,
// never a crash. Each input is stored once as a replay file (read plain) and once as the
// settings file's plain text enciphered with test key material (read as every handled type).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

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
    const auto folder = std::filesystem::temp_directory_path() /
                        ("quorlith-fuzz-stored-" + std::to_string(::getpid()));
    engine::storage::setDataFolder(folder);
    engine::ParamObject keys;
    keys.putText("pass_phrase", std::string(kPassPhrase));
    keys.putText("salt", std::string(kSalt));
    engine::config::replaceForTests("settings_file", keys);
    engine::files::makeFolders(folder / "DataServer" / "Cache");
    engine::files::makeFolders(folder / "DataServer" / "Replay");
    return folder / "DataServer";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path root = prepareFolder();
    static const Cryptography cipher(kPassPhrase, engine::crypto::bytesOf(kSalt));
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    engine::files::writeAtomic(root / "Replay" / "fuzz", text);
    (void)CacheManager::GetSFSObject("Replay", "fuzz", false);

    engine::files::writeAtomic(root / "Cache" / "Cache", cipher.Encrypt({data, size}));
    (void)CacheManager::Get<bool>("isPlay", true);
    (void)CacheManager::Get<float>("myTimeScale", 1.75f);
    (void)CacheManager::Get<std::int16_t>("k", 0);
    (void)CacheManager::Get<std::int32_t>("k", 0);
    (void)CacheManager::Get<std::int64_t>("k", 0);
    (void)CacheManager::Get<double>("k", 0.0);
    (void)CacheManager::Get<std::string>("k", "");
    return 0;
}
