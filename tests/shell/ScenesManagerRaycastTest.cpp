// Only the UI of the scene made active takes touches; persistent canvases keep theirs.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputFrameService.h"
#include "platform/ui/RectTransform.h"
#include "shell/ScenesManager.h"
#include "support/EngineHarness.h"

namespace {

std::map<std::string, int>& taps() {
    static std::map<std::string, int> counts;
    return counts;
}

// A full-screen button on its own overlay canvas; the higher sorting order is in front.
engine::GameObject* screenButton(const std::string& name, int sortingOrder) {
    engine::GameObject* root = engine::GameObject::create<engine::RectTransform>(name);
    root->addComponent<engine::Canvas>()->setSortingOrder(sortingOrder);
    root->addComponent<engine::GraphicRaycaster>();
    engine::GameObject* button = engine::GameObject::create<engine::RectTransform>(name + "Button");
    button->transform()->setParent(root->transform(), false);
    auto* rect = static_cast<engine::RectTransform*>(button->transform());
    rect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->setSizeDelta({0.0f, 0.0f});
    button->addComponent<engine::Image>();
    button->addComponent<engine::Button>()->onClick().add([name] { ++taps()[name]; });
    return root;
}

class ScenesManagerRaycastTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        taps().clear();
        engine::Input::reset();
        engine::registerInputFrameService();
        engine::GameObject* events = engine::GameObject::create("EventSystem");
        events->addComponent<engine::EventSystem>();
        engine::DontDestroyOnLoad(events);
        engine::GameObject* overlay = screenButton("Persistent", -10);
        engine::DontDestroyOnLoad(overlay);
        persistentRaycaster = overlay->getComponent<engine::GraphicRaycaster>();
        engine::SceneManager::registerScene("Front", [] { screenButton("Front", 10); });
        engine::SceneManager::registerScene("Back", [] { screenButton("Back", 0); });
        engine::SceneManager::loadScene("Front");
        engine.step(2);
    }
    void TearDown() override { engine::Input::reset(); }

    /// Taps the middle of the screen and names who took it.
    std::string tap() {
        taps().clear();
        const engine::Vec2 middle = engine::Canvas::screenSize() * 0.5f;
        engine::Input::pushTouchDown(0, middle);
        engine.step(1);
        engine::Input::pushTouchUp(0, middle);
        engine.step(2);
        std::string who;
        for (const auto& [name, count] : taps()) who += name + "x" + std::to_string(count);
        return who;
    }

    engine::ObjRef<engine::GraphicRaycaster> persistentRaycaster;
};

TEST_F(ScenesManagerRaycastTest, TouchesGoToTheSceneMadeActiveOnly) {
    ASSERT_EQ(tap(), "Frontx1");

    ScenesManager::LoadSceneAdditively("Back");
    engine.step(3);
    ASSERT_EQ(engine::SceneManager::sceneCount(), 2);
    EXPECT_EQ(tap(), "Backx1");  // the front scene's canvas no longer takes touches

    ScenesManager::SetSceneActive(engine::SceneManager::getSceneByName("Front"));
    EXPECT_EQ(tap(), "Frontx1");

    // Unloading the active scene ("Front", the first loaded) hands input to the one left,
    // whose canvas was switched off just now.
    ScenesManager::UnloadCurrentScene();
    engine.step(3);
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "Back");
    EXPECT_EQ(tap(), "Backx1");

    ASSERT_TRUE(persistentRaycaster.get());
    EXPECT_TRUE(persistentRaycaster->enabled());
}

}  // namespace
