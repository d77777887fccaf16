// Key-bound buttons, the two-state tab, the custom cursor and the tutorial switch.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "connection/ServersManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputFrameService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Toggle.h"
#include "shell/ChangeTab.h"
#include "shell/CursorManager.h"
#include "shell/Key2Button.h"
#include "shell/ToggleSV.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

class SmallComponentsInputTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::Input::reset();
        engine::registerInputFrameService();
    }
    void TearDown() override {
        engine::Input::reset();
        engine::Cursor::reset();
        engine::SpriteCatalog::clear();
        ServersManager::cheatTut = false;
    }

    struct Click {
        int entry;
        float time;
    };
    /// A button that notes its entry number and the game time of each click.
    K2B entry(int number, engine::KeyCode key) {
        engine::GameObject* object =
            engine::GameObject::create<engine::RectTransform>("Button" + std::to_string(number));
        object->addComponent<engine::Button>()->onClick().add([this, number] {
            clicks.push_back({number, engine::Time::time()});
        });
        return K2B{.btn = object, .key = key, .time = 0.1f};
    }
    /// A component made inactive, configured, then woken, as a template would.
    template <class T>
    T* configured(std::function<void(T&)> configure, const char* name = "Component") {
        engine::GameObject* object = engine::GameObject::create<engine::RectTransform>(name);
        object->setActive(false);
        T* component = object->addComponent<T>();
        configure(*component);
        object->setActive(true);
        return component;
    }
    std::vector<int> clickedEntries() const {
        std::vector<int> entries;
        for (const Click& click : clicks) entries.push_back(click.entry);
        return entries;
    }

    std::vector<Click> clicks;
};

TEST_F(SmallComponentsInputTest, KeysClickTheirEntriesInListOrder) {
    auto* keys = configured<Key2Button>([this](Key2Button& k) {
        k.K2Bs = {entry(0, engine::KeyCode::A), entry(1, engine::KeyCode::B),
                  entry(2, engine::KeyCode::A)};
    });
    engine.step(2);
    engine::Input::pushKey(engine::KeyCode::A, true);
    engine.step(3);
    EXPECT_EQ(clickedEntries(), (std::vector<int>{0, 2}));
    EXPECT_FALSE(keys->autoing);
}

TEST_F(SmallComponentsInputTest, TheAutoCycleClicksEachEntryAfterItsWaitAndStartsOver) {
    auto* keys = configured<Key2Button>([this](Key2Button& k) {
        k.K2Bs = {entry(0, engine::KeyCode::None), entry(1, engine::KeyCode::None)};
        k.isAuto = true;
    });
    for (int frame = 0; frame < 100 && clicks.size() < 2; ++frame) engine.step(1);
    ASSERT_EQ(clickedEntries(), (std::vector<int>{0, 1}));
    EXPECT_NEAR(clicks[1].time - clicks[0].time, 0.1f, 0.021f);
    EXPECT_FALSE(keys->autoing);  // the cycle ended with the second click...
    engine.step(1);
    EXPECT_TRUE(keys->autoing);  // ...and the next frame started another

    engine.runFor(0.3);
    EXPECT_EQ(clickedEntries(), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_NEAR(clicks[2].time - clicks[1].time, 0.1f + 0.02f, 0.021f);
}

TEST_F(SmallComponentsInputTest, TheTabChangesItsSpriteAndRunsEachStatesCallbackOnce) {
    auto* image =
        engine::GameObject::create<engine::RectTransform>("Tab")->addComponent<engine::Image>();
    std::vector<std::string> events;
    auto* tab = configured<ChangeTab>([&](ChangeTab& t) {
        t.Parent = image;
        t.Active = "Sprites/TabOn";
        t.Disable = "Sprites/TabOff";
        t.eventActive = [&events] { events.push_back("active"); };
        t.eventDisable = [&events] { events.push_back("disable"); };
    });
    EXPECT_EQ(image->sprite(), "Sprites/TabOff");

    tab->ChangePhase();
    tab->ChangePhase();
    EXPECT_EQ(events, (std::vector<std::string>{"active", "disable"}));
    EXPECT_FALSE(tab->isActive);

    tab->OnClickDisable();  // already inactive
    tab->OnClickActive();
    tab->OnClickActive();  // already active
    EXPECT_EQ(events, (std::vector<std::string>{"active", "disable", "active"}));
    EXPECT_EQ(image->sprite(), "Sprites/TabOn");

    tab->eventDisable = nullptr;  // an absent callback is skipped
    tab->OnClickDisable();
    EXPECT_EQ(image->sprite(), "Sprites/TabOff");
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(SmallComponentsInputTest, TheCursorTakesItsImageAndHotSpotAndTheRightButtonHidesIt) {
    engine::SpriteInfo image;
    image.width = 32;
    image.height = 48;
    engine::SpriteCatalog::define("Sprites/Cursor", image);
    struct Case {
        bool autoCenter;
        engine::Vec2 hotSpot;
    };
    for (const Case& c : {Case{true, {16.0f, 24.0f}}, Case{false, {3.0f, 4.0f}}}) {
        auto* cursor = configured<CursorManager>([&c](CursorManager& m) {
            m.cursorTexture = "Sprites/Cursor";
            m.cursorMode = engine::CursorMode::ForceSoftware;
            m.autoCenterHotSpot = c.autoCenter;
            m.hotSpotCustom = {3.0f, 4.0f};
        });
        engine.step(1);
        EXPECT_EQ(engine::Cursor::texturePath(), "Sprites/Cursor");
        EXPECT_EQ(engine::Cursor::hotSpot(), c.hotSpot);
        EXPECT_EQ(engine::Cursor::mode(), engine::CursorMode::ForceSoftware);
        engine::Destroy(cursor->gameObject());
        engine.step(1);
    }

    testing_support::ScopedLogCapture logs;
    auto* cursor =
        configured<CursorManager>([](CursorManager& m) { m.cursorTexture = "Sprites/Cursor"; });
    engine::SceneManager::registerScene("Next", [] {});
    engine::SceneManager::loadScene("Next");
    engine.step(2);
    ASSERT_NE(cursor->gameObject(), nullptr);  // survived the scene change
    engine::Input::pushMouseButton(CursorManager::kToggleButton, true);
    engine.step(1);
    EXPECT_FALSE(engine::Cursor::visible());
    EXPECT_TRUE(logs.contains("Mouse"));
    engine::Input::pushMouseButton(CursorManager::kToggleButton, false);
    engine::Input::pushMouseButton(CursorManager::kToggleButton, true);
    engine.step(3);
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_TRUE(cursor->isCusor);
}

TEST_F(SmallComponentsInputTest, TheTutorialSwitchIsOnWhileTheTutorialRunsAndOffSkipsIt) {
    engine::GameObject* object = engine::GameObject::create<engine::RectTransform>("Switch");
    auto* toggle = object->addComponent<engine::Toggle>();
    object->addComponent<ToggleSV>();
    EXPECT_TRUE(toggle->isOn());

    toggle->setIsOn(false);
    EXPECT_TRUE(ServersManager::cheatTut);
    toggle->setIsOn(true);
    EXPECT_FALSE(ServersManager::cheatTut);

    ServersManager::cheatTut = true;  // set elsewhere while the switch was hidden
    object->setActive(false);
    object->setActive(true);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(ServersManager::cheatTut);
}

}  // namespace
