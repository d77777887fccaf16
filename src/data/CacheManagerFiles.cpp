// CacheManager: the settings file and the replay files in the local data folder.

#include <cmath>
#include <limits>
#include <thread>
#include <type_traits>

#include "data/AsciiText.h"
#include "data/CacheManager.h"
#include "data/Cryptography.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/storage/Files.h"
#include "platform/storage/SafePath.h"

namespace files = engine::files;

namespace {

/// The stored number, or nothing for another kind.
std::optional<double> storedReal(const engine::ParamObject& object, std::string_view key) {
    if (auto value = object.tryGetDouble(key)) return *value;
    if (auto value = object.tryGetFloat(key)) return static_cast<double>(*value);
    return std::nullopt;
}

std::optional<std::int64_t> storedInteger(const engine::ParamObject& object, std::string_view key) {
    if (auto value = object.tryGetLong(key)) return *value;
    if (auto value = object.tryGetShort(key)) return *value;
    if (auto value = object.tryGetByte(key)) return *value;
    return std::nullopt;
}

/// The stored value as T whatever numeric form it has; nothing when it does not fit.
template <class T>
std::optional<T> storedAs(const engine::ParamObject& object, std::string_view key) {
    if constexpr (std::is_same_v<T, bool>) {
        return object.tryGetBool(key);
    } else if constexpr (std::is_same_v<T, std::string>) {
        const auto text = object.tryGetText(key);
        return text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (auto real = storedReal(object, key)) return static_cast<T>(*real);
        if (auto whole = storedInteger(object, key)) return static_cast<T>(*whole);
        return std::nullopt;
    } else {
        std::optional<std::int64_t> whole = storedInteger(object, key);
        if (!whole) {
            const auto real = storedReal(object, key);
            if (!real || !std::isfinite(*real) || std::fabs(*real) > 9.0e18) return std::nullopt;
            whole = static_cast<std::int64_t>(std::round(*real));
        }
        if (*whole < std::numeric_limits<T>::min() || *whole > std::numeric_limits<T>::max())
            return std::nullopt;
        return static_cast<T>(*whole);
    }
}

template <class T>
void putTyped(engine::ParamObject& object, std::string_view key, const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        object.putBool(key, value);
    else if constexpr (std::is_same_v<T, std::int16_t>)
        object.putShort(key, value);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        object.putInt(key, value);
    else if constexpr (std::is_same_v<T, std::int64_t>)
        object.putLong(key, value);
    else if constexpr (std::is_same_v<T, float>)
        object.putFloat(key, value);
    else if constexpr (std::is_same_v<T, double>)
        object.putDouble(key, value);
    else
        object.putText(key, value);
}

/// A stored JSON text as an object; a JSON string holds the object's text.
std::optional<engine::ParamObject> objectFromStoredJson(std::string_view text) {
    const auto start = text.find_first_not_of(" \t\r\n");
    if (start != std::string_view::npos && text[start] == '"') {
        const auto wrapped = engine::ParamArray::fromJson("[" + std::string(text) + "]");
        const auto inner = wrapped && wrapped->size() == 1 ? wrapped->tryGetText(0) : std::nullopt;
        if (!inner) return std::nullopt;
        return engine::ParamObject::fromJson(*inner);
    }
    return engine::ParamObject::fromJson(text);
}

std::string folderText(const std::filesystem::path& folder) {
    return folder.string();
}

}  // namespace

std::filesystem::path CacheManager::settingsFolder() {
    return FOLDER_CACHING_SERVER() / "Cache";
}

std::optional<engine::ParamObject> CacheManager::readSettings() {
    const std::filesystem::path file = settingsFolder() / "Cache";
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) return std::nullopt;
    const auto bytes = files::readBytes(file);
    DATA_FAIL_IF(!bytes, std::nullopt, "settings file unreadable: ", bytes.error);
    const auto cipher = Cryptography::fromBuildSettings();
    if (!cipher) return std::nullopt;
    const auto plain = cipher->Decrypt(*bytes);
    DATA_FAIL_IF(!plain, std::nullopt, "settings file does not decipher; defaults used");
    std::string error;
    auto settings = engine::ParamObject::fromJson(ascii_text::decode(*plain), &error);
    DATA_FAIL_IF(!settings, std::nullopt, "settings file does not parse (", error,
                 "); defaults used");
    return settings;
}

void CacheManager::writeSettings(const engine::ParamObject& settings) {
    const auto cipher = Cryptography::fromBuildSettings();
    if (!cipher) return;
    const auto bytes = cipher->Encrypt(ascii_text::encode(settings.toJson()));
    const files::FileStatus written = files::writeAtomic(settingsFolder() / "Cache", bytes);
    DATA_FAIL_IF_VOID(!written, "settings file not written: ", written.error);
    engine::log::info("Caching ", folderText(settingsFolder()));
}

template <class T>
T CacheManager::Get(std::string_view key, T defaultValue) {
    const auto settings = readSettings();
    if (!settings) return defaultValue;
    if (!settings->containsKey(key)) {
        engine::log::info("Caching ", folderText(settingsFolder()));
        return defaultValue;
    }
    const std::optional<T> value = storedAs<T>(*settings, key);
    DATA_FAIL_IF(!value, defaultValue, "Caching ", folderText(settingsFolder()), ": setting ", key,
                 " holds another kind");
    return *value;
}

template <class T>
void CacheManager::Set(std::string_view key, const T& value) {
    const files::FileStatus made = files::makeFolders(settingsFolder());
    DATA_FAIL_IF_VOID(!made, "settings folder not made: ", made.error);
    engine::ParamObject settings = readSettings().value_or(engine::ParamObject{});
    putTyped(settings, key, value);
    writeSettings(settings);
}

#define QUORLITH_SETTINGS_TYPE(T)                         \
    template T CacheManager::Get<T>(std::string_view, T); \
    template void CacheManager::Set<T>(std::string_view, const T&);
QUORLITH_SETTINGS_TYPE(bool)
QUORLITH_SETTINGS_TYPE(std::int16_t)
QUORLITH_SETTINGS_TYPE(std::int32_t)
QUORLITH_SETTINGS_TYPE(std::int64_t)
QUORLITH_SETTINGS_TYPE(float)
QUORLITH_SETTINGS_TYPE(double)
QUORLITH_SETTINGS_TYPE(std::string)
#undef QUORLITH_SETTINGS_TYPE

bool CacheManager::writeStored(std::string text, std::string_view path, std::string_view name,
                               bool isEncrypt, bool logFolder) {
    const std::filesystem::path folder = FOLDER_CACHING_SERVER() / path;
    const files::FileStatus made = files::makeFolders(folder);
    DATA_FAIL_IF(!made, false, "data folder not made: ", made.error);
    if (logFolder) engine::log::info("Caching ", folderText(folder));
    const auto file = engine::storage::resolveUnder(folder, name, engine::storage::Kind::PlainName);
    DATA_FAIL_IF(!file, false, "stored file name refused, nothing written: ", name);
    files::FileStatus written;
    if (isEncrypt) {
        const auto cipher = Cryptography::fromBuildSettings();
        if (!cipher) return false;
        written = files::writeAtomic(*file, cipher->Encrypt(ascii_text::encode(text)));
    } else {
        written = files::writeAtomic(*file, std::string_view(text));
    }
    DATA_FAIL_IF(!written, false, "stored file not written: ", written.error);
    return true;
}

std::future<bool> CacheManager::writeInBackground(std::string text, std::string_view path,
                                                  std::string_view name) {
    // Only copies cross to the worker: the text, the folder and the name.
    return std::async(std::launch::async, [text = std::move(text), folder = std::string(path),
                                           file = std::string(name)]() mutable {
        return writeStored(std::move(text), folder, file, false, true);
    });
}

bool CacheManager::CreateFileArenaRecord(std::string_view text, std::string_view path,
                                         std::string_view name, bool isEncrypt) {
    return writeStored(std::string(text), path, name, isEncrypt, false);
}

std::optional<engine::ParamObject> CacheManager::GetSFSObject(std::string_view path,
                                                              std::string_view name,
                                                              bool isDecrypt) {
    const std::filesystem::path given(path);
    const std::filesystem::path folder =
        given.is_absolute() ? given : FOLDER_CACHING_SERVER() / given;
    engine::log::info("Caching GetSFSObject : ", folderText(folder));
    const auto file = engine::storage::resolveUnder(folder, name, engine::storage::Kind::PlainName);
    DATA_FAIL_IF(!file, std::nullopt, "stored file name refused: ", name);
    std::optional<engine::ParamObject> object;
    if (isDecrypt) {
        const auto bytes = files::readBytes(*file);
        DATA_FAIL_IF(!bytes, std::nullopt, "stored file unreadable: ", bytes.error);
        const auto cipher = Cryptography::fromBuildSettings();
        if (!cipher) return std::nullopt;
        const auto plain = cipher->Decrypt(*bytes);
        DATA_FAIL_IF(!plain, std::nullopt, "stored file does not decipher: ", name);
        object = engine::ParamObject::fromJson(ascii_text::decode(*plain));
    } else {
        const auto text = files::readText(*file);
        DATA_FAIL_IF(!text, std::nullopt, "stored file unreadable: ", text.error);
        object = objectFromStoredJson(*text);
    }
    DATA_FAIL_IF(!object, std::nullopt, "stored file does not parse: ", name);
    return object;
}
