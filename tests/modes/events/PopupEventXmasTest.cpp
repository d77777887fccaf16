// The Christmas popup on the built home: join opens the exchange, and each of its three ways
// out sets the return flag, hides the popup and the exchange, and opens its place.

#include <gtest/gtest.h>

#include "data/CacheManager.h"
#include "modes/events/PopupEventXmas.h"
#include "platform/core/Templates.h"
#include "shell/GameManager.h"
#include "shell/HomeSceneFixture.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"

namespace {

// The popup is created on a fully built home, because its buttons act on the header, the quests
// and the scene stack.
class PopupEventXmasTest : public shell_test::HomeSceneFixture {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        // Empty objects take the place of the two screens that the ways out load, so only the
        // change of scene is checked and not their content.
        for (const char* screen : {"Expedition", "IAP"})
            engine::Templates::add(
                std::string("Other/Scenes/") + screen,
                [screen](const engine::Template&) { return engine::GameObject::create(screen); });
        engine::Templates::add(PopupEventXmas::kTemplate, &PopupEventXmas::build);
        buildHome();
        popup = engine::Instantiate(PopupEventXmas::kTemplate)->getComponent<PopupEventXmas>();
        CacheManager::isEventXmas = false;
    }
    void TearDown() override {
        CacheManager::isEventXmas = false;
        HomeSceneFixture::TearDown();
    }
    // A screen that was never created counts as not shown, so tests may ask before its first
    // opening.
    static bool shown(const engine::ObjRef<engine::GameObject>& object) {
        return object.get() && object.get()->activeSelf();
    }
    PopupEventXmas* popup = nullptr;
};

TEST_F(PopupEventXmasTest, JoinOpensTheExchangeAndHidesThePopup) {
    ASSERT_FALSE(shown(header().UIXmas));
    popup->OnTouchJoinEvent();
    EXPECT_TRUE(shown(header().UIXmas));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // Joining isn't a way out, so the flag that brings the player back stays unset.
    EXPECT_FALSE(CacheManager::isEventXmas);
}

TEST_F(PopupEventXmasTest, EachWayOutSetsTheReturnFlagAndOpensItsPlace) {
    using Scene = C_Enum::ScenceName;
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*route)(PopupEventXmas&);
        bool eventListStays;
        bool questsOpen;
        Scene scene;  // where the player is after it
    };
    const Case cases[] = {
        {"daily", [](PopupEventXmas& p) { p.OnTouchDaily(); }, false, true, Scene::HomeGame},
        {"expeditions", [](PopupEventXmas& p) { p.OnTouchExpeditions(); }, false, false,
         Scene::ExpeditionScene},
        {"merchants", [](PopupEventXmas& p) { p.OnTouchMerchants(); }, true, false, Scene::IAP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the popup hidden, the flag set and perhaps the quests open. Each
        // case therefore sets up the same start again, or its checks could pass on old state.
        header().showAdventure(true);  // the daily quests bring the player home
        header().OnTouchEvents();
        header().showExchangeCandy(true);
        popup->gameObject()->setActive(true);
        CacheManager::isEventXmas = false;
        // The quests may not have been created yet, so there may be nothing to hide.
        if (engine::GameObject* quests = manager->QuestUI.get()) quests->setActive(false);

        c.route(*popup);

        EXPECT_TRUE(CacheManager::isEventXmas);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        EXPECT_FALSE(shown(header().UIXmas));
        // Merchants is the one route that keeps the event list open; the popup and the exchange
        // close on all three.
        EXPECT_EQ(shown(header().eventList), c.eventListStays);
        EXPECT_EQ(shown(manager->QuestUI), c.questsOpen);
        EXPECT_EQ(CacheManager::getCurrentScene(), c.scene);
    }
}

}  // namespace
