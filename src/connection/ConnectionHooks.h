#pragma once
// What the connection handlers need from features that are built elsewhere (login, server
// choice, remote values, tutorial, battle, mission puzzle, caches). Each feature fills its
// hooks from its folder's start-up registration list; an empty hook means "that part does not
// exist", which the handlers treat exactly as a missing instance: the step is skipped.
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

struct ConnectionHooks {
    /// Sends the game-server login with the stored token, its "lt" and its "action".
    static std::function<void(const std::string& loginToken, std::int32_t lt, std::int32_t action)>
        sendLoginRequest;
    /// The login API with the stored token, then a new connection (no server chosen).
    static std::function<void()> connectToServer;
    /// Fetches the remote configuration again; the start-up sequence runs on its arrival.
    static std::function<void()> fetchRemoteConfiguration;
    /// Asks that the special-events panel open again with the next special-event list.
    static std::function<void()> markShowSpecialEvent;

    /// The tutorial manager exists (the tutorial runs).
    static std::function<bool()> tutorialRunning;
    /// Hides the tutorial guide's dialogue box, pointing hand and input-blocking panel.
    static std::function<void()> tutorialSetDefault;

    /// A battle is on screen (the battle view exists and is active in the hierarchy).
    static std::function<bool()> battleOnScreen;
    /// Requests the battle-setup data of a battle mode (the mode number as decimal text).
    static std::function<void(const std::string& mode)> requestLoadBattleSetupScene;
    /// Leaves the fight on screen for the home, telling the player the connection was lost.
    static std::function<void()> quitFightOffline;
    /// The connection dropped: a fight asked for and not joined yet gives its setup back as the
    /// player left it (true), else nothing happens (false).
    static std::function<bool()> cancelFightRequest;
    /// After a re-login: the fight or the mission puzzle on screen picks up again (its
    /// requests lost with the connection go out again), or a setup given back by a lost
    /// request stays as it is. True when so, and the screen asks for nothing else.
    static std::function<bool()> resumeFight;

    /// The mission-puzzle screen exists and is active.
    static std::function<bool()> missionPuzzleOpen;
    /// Stops and resets the mission puzzle, closes it and asks for the board again.
    static std::function<void()> missionPuzzleBackDisconnect;

    /// Shows the measured lag on the test frame-rate display, when one exists.
    static std::function<void(std::int32_t lagMs)> showLagValue;

    /// The localisation's current language name (the device's language at first start).
    static std::function<std::string()> currentLanguageName;
    /// Makes a language code the localisation's current one; `refresh` re-reads its sources.
    static std::function<void(const std::string& code, bool refresh)> applyLanguage;
    /// The popup open over the home screen (a POPUP_CANVAS_STATIC value, -1 for none).
    static std::function<std::int32_t()> currentPopup;
    /// Asks the open screens that cannot re-request by a plain command to refresh after a
    /// re-login: the hero academy undoes an interrupted level-up, the store shows its tab.
    static std::function<void()> heroAcademyReconnect;
    static std::function<void()> storeShowSkyMarket;
    /// The chat screen's load (kind 0, to its room) after a re-login with the chat on top.
    static std::function<void()> reloadChatScene;
    /// Registers the store's products and starts store purchasing for the new player.
    static std::function<void()> loadStoreProducts;
    /// After every login, fresh or again: paid purchases the server has not credited yet go
    /// to it once more.
    static std::function<void()> resendPendingPurchases;
    /// After every login: a tutorial progress save dropped while not logged in goes out.
    static std::function<void()> resendPendingTutorialSave;

    /// Empties every hook (tests).
    static void clear();
};
