#pragma once
// What the game data asks of the folders above it: the red-dot badges, notices, terms, the
// bag list requests, the opened asset packs, the game-server connection, the player's level,
// the screen-view analytics and the hero model templates. The start-up lists fill the table
// (registerShellDataHooks, registerConnectionDataHooks, registerItemsDataHooks,
// registerBattleFeatures); a call whose hook is empty logs once, naming the hook, and does
// nothing (the result is the default each call gives).
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/M_NodeDictionary.h"
#include "platform/net/ParamObject.h"

namespace engine {
struct GameRoom;
}

namespace engine::zip {
class Archive;
}

class DataHooks {
public:
    /// The bag lists a cache asks the server for.
    enum class BagList { SPItems, Fragments, Gems, Equips };

    struct Table {
        std::function<std::string(std::string_view term)> translate;
        std::function<void(const std::string& text, bool isText)> showNoti;
        std::function<const M_NodeDictionary*()> badgeTree;
        std::function<bool()> badgeLog;
        std::function<void(bool isNoti, std::vector<std::string> ids)> recNoti;
        std::function<void(BagList list)> requestBagList;
        std::function<const engine::zip::Archive*(std::string_view label)> assetPack;
        std::function<void(const std::string& extension, const engine::ParamObject& params)>
            sendExtension;
        std::function<void(const std::string& extension, const engine::ParamObject& params,
                           const engine::GameRoom* room)>
            sendExtensionToRoom;
        std::function<bool()> developerLog;
        std::function<void(std::int32_t level)> setUserLevel;
        std::function<void()> screenView;
        std::function<void()> prepareHeroModels;
    };

    /// The hooks, filled by the start-up lists.
    static Table& table();
    /// Empties every hook, and forgets which empty ones were logged (tests).
    static void clear();

    /// The term as the player's language shows it; the term itself without a hook.
    static std::string translate(std::string_view term);
    /// The game manager's two-second toast (an error code, or a text when isText).
    static void showNoti(const std::string& text, bool isText);
    /// The badge manager's tree; null while there is no badge manager.
    static const M_NodeDictionary* badgeTree();
    /// The badge manager logs every cache badge check ("[NOTI] Cache ...").
    static bool badgeLog();
    /// The badge manager's RecNoti: lights or clears the badges with these ids.
    static void recNoti(bool isNoti, std::vector<std::string> ids);
    /// Sends the request for one bag list.
    static void requestBagList(BagList list);
    /// The opened asset pack with that label; null when it is not open.
    static const engine::zip::Archive* assetPack(std::string_view label);
    /// Sends an extension request through the game-server connection, when there is one.
    static void sendExtension(const std::string& extension, const engine::ParamObject& params);
    /// The same, addressed to a joined room (null: none).
    static void sendExtensionToRoom(const std::string& extension, const engine::ParamObject& params,
                                    const engine::GameRoom* room);
    /// The developer log switch of the test servers; false without a hook.
    static bool developerLog();
    /// Sets the logged-in player's level.
    static void setUserLevel(std::int32_t level);
    /// Reports the screen on top of the screen stack to the analytics, when they exist.
    static void screenView();
    /// Registers the hero model templates ("Prefabs/Hero/" + kind) the tables name, so that
    /// any screen finds them, whichever loads a model first.
    static void prepareHeroModels();
};
