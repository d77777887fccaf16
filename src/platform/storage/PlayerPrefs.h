#pragma once
// The game's static settings façade over one KeyValueStore, opened on first use as
// "prefs.sqlite" in the data folder. Main thread only.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/KeyValueStore.h"

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    /// The store behind the façade, opened in the current data folder when none is open.
    static storage::KeyValueStore& store();
    /// Closes the open store; the next call opens it again in the data folder of that time.
    static void closeStore();
};

}  // namespace engine
