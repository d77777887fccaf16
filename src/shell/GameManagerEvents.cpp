// The game manager's change-scene event, language lookup, celestial choice, download icon,
// the start-up load's last step and the quest tables' reload.

#include <exception>
#include <utility>

#include "connection/PAD_Manager.h"
#include "data/TableError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/GameManager.h"

namespace {

std::vector<GameManager::Action>& changeSceneListeners() {
    static std::vector<GameManager::Action> listeners;
    return listeners;
}

}  // namespace

void GameManager::AddEvent_ChangeScene(Action listener) {
    if (listener) changeSceneListeners().push_back(std::move(listener));
}

void GameManager::InvokeEvent_ChangeScene() {
    // Taken first: a listener may add listeners for the next change, which must not run now.
    const std::vector<Action> listeners = std::exchange(changeSceneListeners(), {});
    for (const Action& listener : listeners) {
        try {
            listener();
        } catch (const std::exception& error) {
            engine::log::error("change-scene listener failed: ", error.what());
        } catch (...) {
            engine::log::error("change-scene listener failed with an unknown exception");
        }
    }
}

bool GameManager::JSON_LOAD() {
    const bool loaded = GameManagerTables::JSON_LOAD();
    lang = engine::PlayerPrefs::GetString("language");
    return loaded;
}

void GameManager::loadConfigQuest() {
    try {
        dictQuest = JSonConvert::GetQuest();
    } catch (const TableError& error) {
        engine::log::error("quest table not read again: ", error.what());
    }
}

void GameManager::loadConfigQuestChest() {
    try {
        dictQuestChest = JSonConvert::GetQuestChest();
    } catch (const TableError& error) {
        engine::log::error("quest chest table not read again: ", error.what());
    }
}

std::string GameManager::GetLanguageCode(std::string_view displayName) const {
    for (const auto& [code, name] : languageDict) {
        if (name == displayName) return code;
    }
    return "en";
}

void GameManager::ChangeDataSelectCelestial(std::string_view beastId) {
    for (auto& [id, beast] : celestialBeastDict) {
        if (beast) beast->is_selected = (id == beastId);
    }
}

void GameManager::ShowIconDownloadPAD() {
    engine::GameObject* icon = IconDownloadPADAll.get();
    if (!icon) return;
    icon->setActive(PAD_Manager::Instance && !PAD_Manager::Instance->AlreadyDataAll);
}
