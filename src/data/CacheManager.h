#pragma once
// Everything the client keeps about the current login: the player-data caches with their
// loaded flags, shared values from the login and other replies, and the screen stack. It also
// owns the local data folder: the enciphered settings file and the replay files.
// Static only; main thread only, except CreateAndSetInBackground's write.

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <stack>
#include <string>
#include <string_view>

#include "data/M_EquipsCache.h"
#include "data/M_FragmentsCache.h"
#include "data/M_GemsCache.h"
#include "data/M_GemsEquipedCache.h"
#include "data/M_SPItemsCache.h"
#include "heroes/M_HerosCache.h"
#include "platform/core/Routine.h"
#include "platform/net/ParamObject.h"
#include "shell/C_Enum.h"
#include "shop/M_MoneysCache.h"

/// A record the replay writer can store: its compact JSON text.
template <class T>
concept JsonWritable = requires(const T& record) {
    { record.toJson() } -> std::convertible_to<std::string>;
};

class CacheManager {
public:
    CacheManager() = delete;

    // The caches: not loaded until their list replies arrive.
    static inline M_EquipsCache Equips;
    static inline M_GemsCache Gems;
    static inline M_GemsEquipedCache GemsEquiped;
    static inline M_SPItemsCache SPItems;
    static inline M_FragmentsCache Fragments;
    static inline M_MoneysCache Moneys;
    static inline M_HerosCache Heros;

    // Loaded flags: a cache's request clears its flag, its list reply's handler sets it.
    static inline bool isGetMoneys = false;
    static inline bool isGetEquips = false;
    static inline bool isGetGems = false;
    static inline bool isGetSPItems = false;
    static inline bool isGetFragments = false;
    static inline bool isGetHeros = false;

    // Shared values written and read by the features; Clear leaves them as they are.
    static inline bool isShowSpecialEvent = true;
    static inline std::int32_t TimeVip_Protector = -1;  // Unix seconds, -1 for none
    static inline std::int32_t TimeVip_ArchMage = -1;
    static inline bool checkin_Event = false;
    static inline std::int32_t Time_StampServer = 0;
    static inline bool specialEvent = false;
    static inline std::map<std::string, std::int32_t, std::less<>> dictEvent;  // id → seconds left
    static inline bool showNoti_FirstTimeInGame = false;
    static inline bool isEventXmas = false;
    static inline std::int32_t EnergyPoint = 0;
    static inline std::int32_t EnergyPointMax = 0;
    static inline std::int32_t EnergyTimeR = 0;     // seconds per energy point
    static inline std::int32_t EnergyTimeFull = 0;  // seconds until full
    static inline std::map<std::string, std::int32_t, std::less<>> dicsEnergyCanBuy;
    static inline std::stack<C_Enum::ScenceName> queueScene;

    /// Empties every cache: the shared Clear (not loaded) for all but GemsEquiped (loaded and
    /// empty: it has no request of its own) and Heros (its own Clear).
    static void Clear();
    /// Starts the six loading routines on the slow-update segment (Moneys, SPItems,
    /// Fragments, Gems, Equips, Heros) and ends at once.
    static engine::Routine _LoadData();

    // The screen stack; the top is the screen on show.
    static void enterScene(C_Enum::ScenceName scene);
    static C_Enum::ScenceName backScene();
    static C_Enum::ScenceName getCurrentScene();
    static C_Enum::ScenceName getPreviousScene();

    /// The local data folder: the data folder joined with "DataServer" (read on each call, so
    /// a data folder chosen at start-up applies).
    static std::filesystem::path FOLDER_CACHING_SERVER();

    // The settings file "Cache/Cache": an enciphered parameter object. Handled types: bool,
    // int16_t, int32_t, int64_t, float, double, std::string. A missing or unreadable file or
    // key gives the default.
    template <class T>
    static T Get(std::string_view key, T defaultValue);
    template <class T>
    static void Set(std::string_view key, const T& value);

    /// Writes the record's JSON text as the file `name` of the folder `path` (enciphered when
    /// asked). `name` comes from outside: only a plain file name is accepted; anything else is
    /// logged and nothing is written. False when nothing was written.
    template <JsonWritable T>
    static bool CreateAndSet(const T& record, std::string_view path, std::string_view name,
                             bool isEncrypt) {
        return writeStored(record.toJson(), path, name, isEncrypt, true);
    }
    /// The record's text is taken now, on the calling (main) thread; the file is written on a
    /// worker thread. The future tells whether it was written; keep it until then, since
    /// destroying it waits for the write.
    template <JsonWritable T>
    static std::future<bool> CreateAndSetInBackground(const T& record, std::string_view path,
                                                      std::string_view name) {
        return writeInBackground(record.toJson(), path, name);
    }
    /// The value's text written unchanged (the downloaded arena record), name checked as above.
    static bool CreateFileArenaRecord(std::string_view text, std::string_view path,
                                      std::string_view name, bool isEncrypt);
    /// A stored JSON file as a parameter object; a file holding a JSON string reads as the
    /// object its text holds. `path` is under the local data folder unless absolute; `name`
    /// must be a plain name. Nothing (logged) for a missing, unreadable or refused file.
    static std::optional<engine::ParamObject> GetSFSObject(std::string_view path,
                                                           std::string_view name, bool isDecrypt);

private:
    static std::optional<engine::ParamObject> readSettings();
    static void writeSettings(const engine::ParamObject& settings);
    static std::filesystem::path settingsFolder();
    static bool writeStored(std::string text, std::string_view path, std::string_view name,
                            bool isEncrypt, bool logFolder);
    static std::future<bool> writeInBackground(std::string text, std::string_view path,
                                               std::string_view name);
    static void reportScene(std::string_view what, C_Enum::ScenceName scene);
};
