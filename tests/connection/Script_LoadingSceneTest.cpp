// The loading scene's percentage and its way home.
#include <gtest/gtest.h>

#include "connection/PAD_Manager.h"
#include "connection/Script_LoadingScene.h"
#include "connection/ServersManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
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

TEST_F(Script_LoadingSceneTest, AFullBuildGoesHomeWithoutAPercentage) {
    ServersManager::isBuildFull = true;
    openScene();
    engine.step(2);
    EXPECT_EQ(homeLoads, 1);
    EXPECT_EQ(percent(), "");
}

}  // namespace
