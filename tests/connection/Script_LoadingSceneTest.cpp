// The loading scene's percentage and its way home.
#include <gtest/gtest.h>

#include "connection/PAD_Manager.h"
#include "connection/Script_LoadingScene.h"
#include "connection/ServersManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"

namespace {

class Script_LoadingSceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        ServersManager::isBuildFull = false;  // a switch other fixtures may have read from config
        engine::SceneManager::registerScene("HomeGame", [this] { ++homeLoads; });
        packs = engine::GameObject::create("PAD")->addComponent<PAD_Manager>();
    }
    void TearDown() override { ServersManager::isBuildFull = false; }
    /// The scene goes when home loads; its percentage label is kept to be read afterwards.
    void openScene() {
        engine::GameObject* label = engine::GameObject::create<engine::RectTransform>("Percent");
        engine::DontDestroyOnLoad(label);
        text = label->addComponent<engine::Text>();
        engine::GameObject* screen = engine::GameObject::create<engine::RectTransform>("Loading");
        screen->addComponent<Script_LoadingScene>()->TextDownload = text;
    }
    std::string percent() const { return text.get() ? text->text() : "(gone)"; }

    engine::ObjRef<engine::Text> text;

    PAD_Manager* packs = nullptr;
    int homeLoads = 0;
};

TEST_F(Script_LoadingSceneTest, ShowsWholePercentsBelowAHundredUntilTheStageHasEnded) {
    for (auto& [label, progress] : packs->dicsSizeAssetPack) progress = 0.999f;
    openScene();
    engine.step(2);
    EXPECT_EQ(percent(), "99%");
    engine.runFor(3.0);
    EXPECT_EQ(homeLoads, 0);

    packs->AlreadyDataAll = true;
    engine.runFor(1.1);
    EXPECT_EQ(percent(), "100%");
    EXPECT_EQ(homeLoads, 1);
}

// A new player goes home once the first packs are in; anyone else waits for all of them.
// "1,-1" has too few stage fields to be at the start of the tutorial.
TEST_F(Script_LoadingSceneTest, OnlyAPlayerAtTheStartOfTheTutorialGoesHomeAfterTheFirstPacks) {
    auto* manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    packs->AlreadyDataFirst = true;
    const struct {
        const char* stage;
        bool firstServer;
        int homeLoads;
    } cases[] = {{"0,-1,0,0", true, 1}, {"", true, 1}, {"1,-1", true, 0}, {"0,-1,0,0", false, 0}};
    for (const auto& c : cases) {
        homeLoads = 0;
        manager->m_User.stage = c.stage;
        manager->m_User.first_server = c.firstServer;
        openScene();
        engine.runFor(1.5);
        EXPECT_EQ(homeLoads, c.homeLoads) << '"' << c.stage << "\" first server " << c.firstServer;
        std::vector<Script_LoadingScene*> waiting;
        engine::findObjectsOfType(waiting);
        for (Script_LoadingScene* screen : waiting) engine::Destroy(screen->gameObject());
        engine.step();
    }
}

TEST_F(Script_LoadingSceneTest, AFullBuildGoesHomeWithoutAPercentage) {
    ServersManager::isBuildFull = true;
    openScene();
    engine.step(2);
    EXPECT_EQ(homeLoads, 1);
    EXPECT_EQ(percent(), "");
}

}  // namespace
