// Scene changes through the scene changer: the loading icon, the same-scene refusal, the back
// map and the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "connection/LoadingManager.h"
#include "platform/core/SceneManager.h"
#include "shell/ScenesManager.h"
#include "support/LogCapture.h"

namespace {

class ScenesManagerTest : public shell_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::GameObject::create("LoadingManager")->addComponent<LoadingManager>();
        for (const char* name : {"LoginScene", "LoadingScene", "HomeGame", "Other"}) {
            engine::SceneManager::registerScene(name, [] {
                engine::GameObject::create("ScenesManager")->addComponent<ScenesManager>();
            });
        }
        open("LoginScene");
    }
    void open(const char* scene) {
        engine::SceneManager::loadScene(scene);
        engine.step(2);
        ASSERT_EQ(active(), scene);
    }
    static std::string active() { return engine::SceneManager::activeSceneName(); }
    static bool iconUp() {
        const LoadingManager* loading = LoadingManager::Instance;
        return loading && loading->isLoading() && loading->typeLoaded() == TypeLoading::LoadingIcon;
    }
    std::map<std::string, std::string>& backMap() const { return manager->scenesDic; }
};

TEST_F(ScenesManagerTest, AChangeToTheActiveSceneIsRefusedAndTakesTheIconDown) {
    testing_support::ScopedLogCapture logs;
    ScenesManager* changer = ScenesManager::instance;
    int calls = 0;
    changer->ChangeScene("LoginScene", [&calls] { ++calls; });
    EXPECT_TRUE(logs.contains("Trung scenes"));
    EXPECT_FALSE(iconUp());
    engine.step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(backMap().empty());
    EXPECT_EQ(ScenesManager::instance, changer);  // the scene was not built again

    logs.clear();
    changer->ChangeSceneManaged("LoginScene", [&calls] { ++calls; });
    EXPECT_TRUE(iconUp());
    engine.runFor(0.2);
    EXPECT_TRUE(logs.contains("Trung scenes"));
    EXPECT_FALSE(iconUp());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(backMap().empty());
}

TEST_F(ScenesManagerTest, TheCallbackRunsOnceAfterTheNewSceneIsActiveAndTheIconIsDown) {
    std::vector<std::string> seen;
    ScenesManager::instance->ChangeScene(
        "HomeGame", [&seen] { seen.push_back(active() + (iconUp() ? " icon up" : " icon down")); });
    EXPECT_TRUE(iconUp());
    EXPECT_EQ(active(), "LoginScene");
    engine.step(5);
    EXPECT_EQ(seen, std::vector<std::string>{"HomeGame icon down"});
    EXPECT_FALSE(iconUp());
}

TEST_F(ScenesManagerTest, LoginThenLoadingThenHomeLeadsBackToLoading) {
    ScenesManager::instance->ChangeScene("LoadingScene");
    engine.step(3);
    ScenesManager::instance->ChangeScene("HomeGame");
    engine.step(3);
    ASSERT_EQ(active(), "HomeGame");
    const std::map<std::string, std::string> expected = {{"LoadingScene", "LoginScene"},
                                                         {"HomeGame", "LoadingScene"}};
    EXPECT_EQ(backMap(), expected);

    ScenesManager::instance->LoadPreviousScene();
    EXPECT_TRUE(iconUp());
    engine.step(3);
    EXPECT_EQ(active(), "LoadingScene");
    EXPECT_FALSE(iconUp());
    EXPECT_EQ(backMap(), expected);  // going back records nothing
}

TEST_F(ScenesManagerTest, ASceneWithoutAnEntryGoesBackHome) {
    testing_support::ScopedLogCapture logs;
    open("Other");
    ScenesManager::instance->LoadPreviousScene();
    engine.step(3);
    EXPECT_EQ(active(), "HomeGame");
    EXPECT_TRUE(logs.contains("Other: Parent - NULL"));
    EXPECT_TRUE(backMap().empty());
}

TEST_F(ScenesManagerTest, AManagedChangeWaitsATenthOfASecondAndLeavesTheIconUp) {
    int calls = 0;
    ScenesManager::instance->ChangeSceneManaged("HomeGame", [&calls] { ++calls; });
    EXPECT_TRUE(iconUp());
    engine.runFor(0.06);
    EXPECT_EQ(active(), "LoginScene");
    engine.runFor(0.1);
    EXPECT_EQ(active(), "HomeGame");
    engine.step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(iconUp());  // the new scene or the callback takes it down
    EXPECT_EQ(backMap().at("HomeGame"), "LoginScene");
}

TEST_F(ScenesManagerTest, TheFirstChangerStaysTheInstanceUntilItIsDestroyed) {
    ScenesManager* first = ScenesManager::instance;
    ASSERT_NE(first, nullptr);
    engine::GameObject::create("Second")->addComponent<ScenesManager>();
    EXPECT_EQ(ScenesManager::instance, first);

    engine::Destroy(first->gameObject());
    auto* third = engine::GameObject::create("Third")->addComponent<ScenesManager>();
    EXPECT_EQ(ScenesManager::instance, third);
    engine.step(1);  // the first one's teardown leaves the new instance alone
    EXPECT_EQ(ScenesManager::instance, third);
}

TEST_F(ScenesManagerTest, WithoutAChangerTheSceneLoadsDirectlyAndTheCallbackStillRuns) {
    engine::Destroy(ScenesManager::instance->gameObject());
    engine.step(1);
    ASSERT_EQ(ScenesManager::instance, nullptr);
    testing_support::ScopedLogCapture logs;
    int calls = 0;
    ScenesManager::changeSceneOrLoad("HomeGame", [&calls] { ++calls; });
    engine.step(3);
    EXPECT_EQ(active(), "HomeGame");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(logs.contains("no scene changer"));
}

}  // namespace
