// The shell's start-up registration leaves the shared cell templates in place, and the
// client's event system serves every scene built with the shared screen root.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "connection/NotiHandle.h"
#include "platform/core/ObjRef.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputFrameService.h"
#include "shell/ShellStartup.h"
#include "shell/UiBuild.h"
#include "support/EngineHarness.h"

namespace {

using ShellStartupTest = testing_support::EngineTest;

TEST_F(ShellStartupTest, RegistersTheHomeSceneAndTheSharedCellTemplates) {
    registerShellScenes();
    EXPECT_TRUE(engine::SceneManager::hasScene("HomeGame"));
    for (const char* path :
         {"Prefabs/rewardPrf", "Prefabs/C_HeroLH", "Prefabs/RewardPrf", "Prefabs/ConfirmBox"}) {
        EXPECT_TRUE(engine::Templates::has(path)) << path;
        engine::GameObject* made = engine::Instantiate(path);
        EXPECT_NE(made, nullptr) << path;
    }
}

TEST_F(ShellStartupTest, EverySpecialOfferSinkReachesItsScreen) {
    NotiHandle::screens = {};
    registerShellFeatures();
    const NotiHandle::Screens& sinks = NotiHandle::screens;
    EXPECT_TRUE(sinks.ShowCheck_In);
    EXPECT_TRUE(sinks.showBannerSpecialEvent);
    EXPECT_TRUE(sinks.showText_InDuration);
    EXPECT_TRUE(sinks.SendGetInfo);
    EXPECT_TRUE(sinks.showBoardSpecial_Noti);
}

std::map<std::string, int>& clicks() {
    static std::map<std::string, int> counts;
    return counts;
}

// A scene as the client's scenes are built: a screen root with a button over all of it.
void buttonScene(const std::string& name) {
    engine::SceneManager::registerScene(name, [name] {
        engine::GameObject* root = ui_build::screenRoot(name.c_str());
        ui_build::button(root->transform(), "Button", {}).button->onClick().add([name] {
            ++clicks()[name];
        });
    });
}

void tapTheMiddle(testing_support::EngineHarness& engine) {
    const engine::Vec2 middle = engine::Canvas::screenSize() * 0.5f;
    engine::Input::pushMouseMove(middle);
    engine::Input::pushMouseButton(0, true);
    engine::Input::pushMouseButton(0, false);
    engine.step(2);
}

TEST_F(ShellStartupTest, TheClientEventSystemIsMadeOnceAndServesEveryLoadedScene) {
    clicks().clear();
    engine::Input::reset();
    engine::registerInputFrameService();
    createClientEventSystem();
    createClientEventSystem();  // one is enough
    const engine::ObjRef<engine::EventSystem> events(engine::EventSystem::current());
    ASSERT_TRUE(events.alive());
    std::vector<engine::EventSystem*> all;
    engine::findObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u);

    buttonScene("First");
    buttonScene("Second");
    for (const char* scene : {"First", "Second", "First"}) {
        SCOPED_TRACE(scene);
        engine::SceneManager::loadScene(scene);
        engine.step(2);
        tapTheMiddle(engine);
        EXPECT_EQ(engine::EventSystem::current(), events.get()) << "kept across the change";
    }
    EXPECT_EQ(clicks()["First"], 2);
    EXPECT_EQ(clicks()["Second"], 1);
    engine::Input::reset();
}

}  // namespace
