#pragma once
// A small home scene for the screen router: the home root with both bases, the header, the
// screens' parent and the scene's own screens, bound to a UiManager; screen templates are
// registered on demand. The player has a display name and no first server, so the first frame
// starts no tutorial.

#include <string>
#include <vector>

#include "connection/ServersManager.h"
#include "data/CacheManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "shell/ShellFixture.h"
#include "shell/TempNoti.h"
#include "shell/UiManager.h"

namespace shell_test {

class RouterFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        CacheManager::queueScene = {};
        ServersManager::isBuildFull = false;
        ServersManager::cheatTut = false;
        manager->m_User.dName = "Player";

        engine::GameObject* root = engine::GameObject::create("Router");
        homeGame = child(root, "HomeGame", true);
        homeScene = child(homeGame, "HomeScene", true);
        adventure = child(homeGame, "AdventureScene", false);
        header = child(homeGame, "CanvasStatic", true);
        screens = child(homeGame, "CanvasScenes_Height", true);
        heroCircle = child(homeGame, "HeroCircle", false);
        blacksmith = child(homeGame, "BlackSmithScene", false);
        fighting = child(root, "FightingP2", false);

        router = root->addComponent<UiManager>();
        router->HomeGame = homeGame;
        router->HomeScene = homeScene;
        router->AdventureScene = adventure;
        router->CanvasStatic = header;
        router->CanvasScenes_Height = screens;
        router->HeroCircle = heroCircle;
        router->BlackSmithScene = blacksmith;
        router->FightingP2 = fighting;
    }
    void TearDown() override {
        CacheManager::queueScene = {};
        ShellFixture::TearDown();
    }

    static engine::GameObject* child(engine::GameObject* parent, const std::string& name,
                                     bool active) {
        engine::GameObject* object = engine::GameObject::create(name);
        object->transform()->setParent(parent->transform(), false);
        object->setActive(active);
        return object;
    }
    /// Registers "Scenes/" + name where the object loader looks; each copy is named `name`.
    static void addScreen(const std::string& name) {
        engine::Templates::add("Other/Scenes/" + name, [name](const engine::Template&) {
            return engine::GameObject::create(name);
        });
    }
    static std::vector<C_Enum::ScenceName> stack() {
        std::vector<C_Enum::ScenceName> entries;
        for (auto copy = CacheManager::queueScene; !copy.empty(); copy.pop()) {
            entries.insert(entries.begin(), copy.top());
        }
        return entries;
    }
    /// Texts of the toasts shown so far, oldest first.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (engine::Transform* t : manager->transform()->children()) {
            if (auto* toast = t->gameObject()->getComponent<TempNoti>()) {
                texts.push_back(toast->tempNotiText);
            }
        }
        return texts;
    }
    static bool shown(engine::GameObject* object) { return object && object->activeSelf(); }
    using ShellFixture::shown;

    UiManager* router = nullptr;
    engine::GameObject* homeGame = nullptr;
    engine::GameObject* homeScene = nullptr;
    engine::GameObject* adventure = nullptr;
    engine::GameObject* header = nullptr;
    engine::GameObject* screens = nullptr;
    engine::GameObject* heroCircle = nullptr;
    engine::GameObject* blacksmith = nullptr;
    engine::GameObject* fighting = nullptr;
};

}  // namespace shell_test
