#pragma once
// A fresh engine with one game manager on it, and a data folder of its own for the stored
// settings.

#include "data/CacheManager.h"
#include "platform/core/GameObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/DialogConfirm.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"
#include "support/ScopedTempFolder.h"

namespace shell_test {

class ShellFixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::storage::setDataFolder(dataFolder.path());
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        CacheManager::EnergyPoint = 0;
        CacheManager::EnergyPointMax = 0;
        CacheManager::EnergyTimeR = 0;
        CacheManager::EnergyTimeFull = 0;
    }
    void TearDown() override {
        engine::PlayerPrefs::closeStore();
        engine::storage::setDataFolder({});
    }

    static DialogConfirm& dialogOf(const engine::ObjRef<engine::GameObject>& object) {
        return *object.get()->getComponent<DialogConfirm>();
    }
    static bool shown(const engine::ObjRef<engine::GameObject>& object) {
        return object.get() && object.get()->activeSelf();
    }

    testing_support::ScopedTempFolder dataFolder;
    GameManager* manager = nullptr;
};

}  // namespace shell_test
