/*
 * Exercises the router's screen switching: each show call with true opens a screen and with false
 * closes it, and the tests compare the scene stack and the visible objects afterwards. Opening
 * adds an entry to the stack and hides the objects that belong underneath, while closing removes
 * entries and brings those objects back. Locks for a running tutorial or missing packs are tested
 * before either, leaving the stack and the screens unchanged when they refuse. Most screens are
 * created on first use and then kept, but the tavern is destroyed on closing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/UIPlayManager.h"
#include "connection/PAD_Manager.h"
#include "platform/render/ScreenshotRequests.h"
#include "shell/RouterFixture.h"
#include "shell/TutorialManage.h"
#include "shop/SummonScene.h"
#include "shop/TavernScene.h"
#include "support/LogCapture.h"

namespace {

using Scene = C_Enum::ScenceName;
using shell_test::RouterFixture;

class UiManagerTest : public RouterFixture {
protected:
    void SetUp() override {
        RouterFixture::SetUp();
        // Milestone is left out on purpose: the missing-template test needs a screen that has no
        // template.
        for (const char* name : {"Campaign", "HeroLibrary", "HeroAcademy", "ZirariCottage",
                                 "MyrtleShop", "Alliance", "ChatScene", "GemWork", "Tavern"}) {
            addScreen(name);
        }
    }
};

// The rows run in order on one router, so each starts from the stack the previous one left.
// Reopening the campaign adds no second entry. Closing the hero list above the campaign removes
// two entries, from home, campaign, hero list down to home; closing it directly above home removes
// one, because the last entry is never taken off.
TEST_F(UiManagerTest, StackFollowsShowsAndBacksWithTheDoublePops) {
    struct Step {
        const char* what;
        std::function<void(UiManager&)> call;
        std::vector<Scene> stack;
    };
    const std::vector<Step> steps = {
        {"created", [](UiManager&) {}, {Scene::HomeGame}},
        {"campaign",
         [](UiManager& r) { r.showCampaign(true); },
         {Scene::HomeGame, Scene::Campaign}},
        {"campaign again",
         [](UiManager& r) { r.showCampaign(true); },
         {Scene::HomeGame, Scene::Campaign}},
        {"hero list",
         [](UiManager& r) { r.showHeroLibrary(true); },
         {Scene::HomeGame, Scene::Campaign, Scene::HeroLibrary}},
        {"hero list closed", [](UiManager& r) { r.showHeroLibrary(false); }, {Scene::HomeGame}},
        {"academy",
         [](UiManager& r) { r.showHeroAcademy(true); },
         {Scene::HomeGame, Scene::HeroAcademy}},
        {"academy closed", [](UiManager& r) { r.showHeroAcademy(false); }, {Scene::HomeGame}},
        {"hero list from home",
         [](UiManager& r) { r.showHeroLibrary(true); },
         {Scene::HomeGame, Scene::HeroLibrary}},
        {"closed: the last entry stays",
         [](UiManager& r) { r.showHeroLibrary(false); },
         {Scene::HomeGame}},
        {"campaign closed on home", [](UiManager& r) { r.showCampaign(false); }, {Scene::HomeGame}},
    };
    for (const Step& step : steps) {
        // The row's label goes into the failure message, since the stacks alone don't tell which
        // step went wrong.
        step.call(*router);
        EXPECT_EQ(stack(), step.stack) << step.what;
    }
}

// Header and adventure are hidden while the campaign is open and return on closing. The campaign
// object itself survives the close, so the second opening finds the same pointer and the screens'
// parent still has one child.
TEST_F(UiManagerTest, SecondOpenReusesTheScreenAndHidesTheRowsObjects) {
    router->showCampaign(true);
    engine::GameObject* campaign = router->Campaign.get();
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(campaign->transform()->parent(), screens->transform());
    EXPECT_TRUE(shown(campaign));
    EXPECT_FALSE(shown(header));
    EXPECT_FALSE(shown(adventure));

    router->showCampaign(false);
    EXPECT_FALSE(shown(campaign));
    EXPECT_TRUE(shown(header));
    EXPECT_TRUE(shown(adventure));

    router->showCampaign(true);
    EXPECT_EQ(router->Campaign.get(), campaign);
    EXPECT_EQ(screens->transform()->children().size(), 1u);
}

TEST_F(UiManagerTest, ClosingTheShopOverTheCottageShowsTheCottageAgain) {
    router->showZirariCottage(true);
    // Hides the cottage without closing it: its stack entry stays, which is how the shop's closing
    // knows what to show underneath.
    router->HideZirariCottage();
    router->showMyrtleShop(true);
    ASSERT_EQ(stack(),
              (std::vector<Scene>{Scene::HomeGame, Scene::ZirariCotage, Scene::ShopInGame}));

    router->showMyrtleShop(false);
    EXPECT_TRUE(shown(router->ZirariCottage));
    EXPECT_FALSE(shown(router->ShopUI));
    EXPECT_FALSE(shown(header));
    EXPECT_FALSE(shown(homeScene));
    EXPECT_EQ(stack(), (std::vector<Scene>{Scene::HomeGame, Scene::ZirariCotage}));

    // Without the cottage below, closing brings the header and the home town back.
    router->showZirariCottage(false);
    router->showMyrtleShop(true);
    router->showMyrtleShop(false);
    EXPECT_TRUE(shown(header));
    EXPECT_TRUE(shown(homeScene));
}

// Opening and closing are both refused, each with its own toast, so every case must add exactly
// two. In the last case both locks hold and the tutorial's text wins, which fixes the order of the
// checks.
TEST_F(UiManagerTest, LocksRefuseOpenAndCloseWithTheirToast) {
    struct Case {
        const char* what;
        bool tutorial;
        bool packs;
        const char* toast;
    };
    const std::vector<Case> cases = {
        {"tutorial running", true, false, "LB_Tut_noti"},
        {"packs missing", false, true, "LB_noti_download"},
        {"both: the tutorial lock comes first", true, true, "LB_Tut_noti"},
    };
    for (const Case& c : cases) {
        // A lock is raised simply by having its manager present; a case without that lock leaves
        // the pointer null.
        engine::GameObject* tut = c.tutorial ? engine::GameObject::create("Tut") : nullptr;
        if (tut) tut->addComponent<TutorialManage>();
        engine::GameObject* pad = c.packs ? engine::GameObject::create("PAD") : nullptr;
        if (pad) pad->addComponent<PAD_Manager>();

        // Toasts pile up over the cases, so the count is compared with the one taken before this
        // case.
        const std::size_t before = toasts().size();
        router->showAlliance(true);
        router->showAlliance(false);
        const std::vector<std::string> texts = toasts();
        ASSERT_EQ(texts.size(), before + 2) << c.what;
        EXPECT_EQ(texts.back(), c.toast) << c.what;
        EXPECT_FALSE(router->GuildUI.alive()) << c.what;
        EXPECT_TRUE(shown(header)) << c.what;
        EXPECT_EQ(stack(), std::vector<Scene>{Scene::HomeGame}) << c.what;

        engine::Destroy(tut);
        engine::Destroy(pad);
        // Destroy takes effect at the end of a frame. Without this step the managers would still
        // be there for the next case and their locks would leak into it.
        engine.step();
    }
}

// Both managers exist throughout, so it is their state and not their absence that lifts the locks.
// The tutorial lock ends with 10 in the finished list. The pack lock ends by either of two flags,
// tried one at a time: a full build for the opening, loaded data for the closing.
TEST_F(UiManagerTest, LocksLiftWhenTheirConditionEnds) {
    engine::GameObject::create("Tut")->addComponent<TutorialManage>();
    manager->m_User.listTutSuccess = {-1, 10};
    auto* pad = engine::GameObject::create("PAD")->addComponent<PAD_Manager>();
    ServersManager::isBuildFull = true;
    router->showChatScene(true);
    EXPECT_TRUE(shown(router->ChatScene));

    // Switched off before the other flag is set, so the close depends on the loaded data alone. It
    // also leaves this static flag off for later tests.
    ServersManager::isBuildFull = false;
    pad->AlreadyDataAll = true;
    router->showChatScene(false);
    EXPECT_FALSE(shown(router->ChatScene));
    EXPECT_TRUE(toasts().empty());
}

// Unlike the alliance screen, closing is allowed while the tutorial runs. Because the lock would
// refuse a normal opening, the circle is made visible and put on the stack by hand first.
TEST_F(UiManagerTest, HeroCircleLocksOnlyItsOpening) {
    engine::GameObject::create("Tut")->addComponent<TutorialManage>();
    heroCircle->setActive(true);
    CacheManager::enterScene(Scene::HeroCircle);
    router->showHeroCircle(false);
    EXPECT_FALSE(shown(heroCircle));
    EXPECT_EQ(stack(), std::vector<Scene>{Scene::HomeGame});

    router->showHeroCircle(true);
    EXPECT_FALSE(shown(heroCircle));
    EXPECT_EQ(toasts(), std::vector<std::string>{"LB_Tut_noti"});
}

// A template that can't be found is logged by its path and the call ends there: header, stack and
// the screen's slot stay as they were, so the player is still on a usable home screen.
TEST_F(UiManagerTest, MissingTemplateChangesNothing) {
    testing_support::ScopedLogCapture log;
    router->showMilestone(true);
    EXPECT_TRUE(log.contains("Scenes/Milestone"));
    EXPECT_GE(log.errors(), 1);
    EXPECT_FALSE(router->Milestone.valid());
    EXPECT_TRUE(shown(header));
    EXPECT_EQ(stack(), std::vector<Scene>{Scene::HomeGame});
}

TEST_F(UiManagerTest, TavernIsDestroyedOnEveryClose) {
    router->showTarven(true);
    engine::GameObject* first = router->TavernUI.get();
    ASSERT_NE(first, nullptr);
    // The two instances are set by hand, so that the close has something to clear. Left alone,
    // they would point into a destroyed screen.
    TavernScene::instance = first->addComponent<TavernScene>();
    SummonScene::instance = first->addComponent<SummonScene>();
    EXPECT_EQ(stack(), (std::vector<Scene>{Scene::HomeGame, Scene::Tarvern}));

    router->showTarven(false);
    // Accepts a slot that was emptied as well as one whose object is dead.
    EXPECT_FALSE(router->TavernUI.valid() && router->TavernUI.alive());
    EXPECT_EQ(TavernScene::instance, nullptr);
    EXPECT_EQ(SummonScene::instance, nullptr);
    EXPECT_TRUE(shown(header));
    EXPECT_EQ(stack(), std::vector<Scene>{Scene::HomeGame});
    // Lets the destruction finish before the tavern is opened a second time, which has to build a
    // new screen.
    engine.step();

    router->showTarven(true);
    ASSERT_TRUE(router->TavernUI.alive());
    EXPECT_TRUE(shown(router->TavernUI));
}

// The gem works open above the blacksmith, giving three stack entries, and hide it together with
// the home town and the header. Closing removes one entry and returns to the blacksmith with the
// town visible behind it.
TEST_F(UiManagerTest, GemWorksHidesTheBlacksmithThenTheHome) {
    blacksmith->setActive(true);
    router->showBlackSmith(true);
    router->showGemWork(true);
    EXPECT_FALSE(shown(blacksmith));
    EXPECT_FALSE(shown(homeScene));
    EXPECT_FALSE(shown(header));
    EXPECT_EQ(stack(),
              (std::vector<Scene>{Scene::HomeGame, Scene::Blacksmith, Scene::BlacksmithGemworks}));

    router->showGemWork(false);
    EXPECT_TRUE(shown(blacksmith));
    EXPECT_TRUE(shown(homeScene));
    EXPECT_EQ(stack(), (std::vector<Scene>{Scene::HomeGame, Scene::Blacksmith}));
}

TEST_F(UiManagerTest, BattleSetupSwapsTheHomeForTheBattleView) {
    auto* view = fighting->addComponent<UIPlayManager>();
    // The two parts start the opposite way round from what the setup needs, play on and setup off,
    // so both checks after the opening prove a switch.
    view->ScenePlay = child(fighting, "Play", true);
    view->SceneBattleSetup = child(fighting, "Setup", false);
    // The view awakes when its object is first shown, inside the same call.
    router->showBattleSetUp(true);
    ASSERT_EQ(UIPlayManager::instance, view);
    EXPECT_FALSE(shown(homeGame));
    EXPECT_TRUE(shown(fighting));
    EXPECT_TRUE(shown(view->SceneBattleSetup));
    EXPECT_FALSE(shown(view->ScenePlay));
    EXPECT_EQ(stack(), (std::vector<Scene>{Scene::HomeGame, Scene::BattleSetUp}));

    router->showBattleSetUp(false);
    EXPECT_TRUE(shown(homeGame));
    EXPECT_FALSE(shown(fighting));
    EXPECT_TRUE(shown(view->ScenePlay));
}

// The adventure replaces the home town as the base, and InAdventureScene remembers which of them
// is in use. A full-screen popup hides the current base and must bring back that same one, not the
// town. Popups leave the stack alone.
TEST_F(UiManagerTest, BaseSwitchAndHeaderPopups) {
    router->showAdventure(true);
    EXPECT_TRUE(router->InAdventureScene);
    EXPECT_TRUE(shown(adventure));
    EXPECT_FALSE(shown(homeScene));

    engine::GameObject* popup = child(homeGame, "Popup", false);
    router->CanvasStaticsFullScenePopup(popup, true);
    EXPECT_TRUE(shown(popup));
    EXPECT_FALSE(shown(adventure));
    router->CanvasStaticsFullScenePopup(popup, false);
    EXPECT_FALSE(shown(popup));
    EXPECT_TRUE(shown(adventure));
    EXPECT_FALSE(shown(homeScene));
    EXPECT_EQ(stack(), std::vector<Scene>{Scene::HomeGame});

    router->showAdventure(false);
    EXPECT_FALSE(router->InAdventureScene);
    EXPECT_TRUE(shown(homeScene));
}

TEST_F(UiManagerTest, OpeningAScreenRequestsItsScreenshot) {
    std::vector<std::string> labels;
    // Empties the requests queued so far, so that the second call returns only those made in
    // between. The close adds none, which is why two openings and one close give two labels.
    engine::render::takeScreenshotRequests(labels);
    router->showCampaign(true);
    router->showCampaign(false);
    router->showHeroLibrary(true);
    engine::render::takeScreenshotRequests(labels);
    EXPECT_EQ(labels, (std::vector<std::string>{"Campaign", "HeroLibrary"}));
}

}  // namespace

namespace {

// One table covers screens that share the same pattern. Each row holds the show method and the
// slot as member pointers, so a single loop can call and inspect different screens. The template
// name is separate because it can differ from the slot's, as with "MissionPuzzle" and
// MissionBlitz.
TEST_F(UiManagerTest, EachScreenHidesItsRowsObjectsWhileOpen) {
    struct Row {
        const char* templateName;
        void (UiManager::*show)(bool);
        engine::ObjRef<engine::GameObject> UiManager::*slot;
        Scene id;
        std::vector<engine::GameObject*> hidden;
    };
    // Makes the adventure visible, without which the rows that expect it hidden would pass for the
    // wrong reason.
    router->showAdventure(true);
    const std::vector<Row> rows = {
        {"SageAcademy",
         &UiManager::showSageAcademy,
         &UiManager::SageAcademy,
         Scene::Sage_Academy,
         {header, adventure}},
        {"TowerOfTime",
         &UiManager::showTowerOfTime,
         &UiManager::TowerOfTime,
         Scene::Tower_Of_Time,
         {header, adventure}},
        {"Milestone",
         &UiManager::showMilestone,
         &UiManager::Milestone,
         Scene::Milestone,
         {header, adventure}},
        {"MonsterHunt",
         &UiManager::showMonsterHunt,
         &UiManager::MonsterHunt,
         Scene::MonsterHunt,
         {header, adventure}},
        {"Arena", &UiManager::showArenaUI, &UiManager::ArenaUI, Scene::Arena, {header, adventure}},
        {"MissionPuzzle",
         &UiManager::showMissionBlitz,
         &UiManager::MissionBlitz,
         Scene::MissionBlitz,
         {header, adventure}},
        {"MirageGarden",
         &UiManager::showMirageGarden,
         &UiManager::MirageUI,
         Scene::Mirage,
         {header, heroCircle}},
        {"Ascension",
         &UiManager::showAscension,
         &UiManager::AscensionUI,
         Scene::Ascension,
         {header, heroCircle}},
        {"Expedition",
         &UiManager::showExpedition,
         &UiManager::ExpeditionScene,
         Scene::ExpeditionScene,
         {}},
    };
    // Switched on for the same reason, for the mirage and ascension rows.
    heroCircle->setActive(true);
    UiManager& screensRouter = *router;
    for (const Row& row : rows) {
        // The template is added just before its row opens the screen, as the set-up doesn't
        // provide these.
        addScreen(row.templateName);
        (screensRouter.*row.show)(true);
        EXPECT_TRUE(shown(screensRouter.*row.slot)) << row.templateName;
        EXPECT_EQ(CacheManager::getCurrentScene(), row.id) << row.templateName;
        for (engine::GameObject* object : row.hidden) {
            EXPECT_FALSE(shown(object)) << row.templateName << " " << object->name();
        }
        (screensRouter.*row.show)(false);
        EXPECT_FALSE(shown(screensRouter.*row.slot)) << row.templateName;
        // Each row must end where it began, with home alone on the stack and the hidden objects
        // visible again, or the next row would start from a wrong state. The expedition lists no
        // hidden objects, so only its slot and the stack are checked.
        EXPECT_EQ(stack(), std::vector<Scene>{Scene::HomeGame}) << row.templateName;
        for (engine::GameObject* object : row.hidden) {
            EXPECT_TRUE(shown(object)) << row.templateName << " " << object->name();
        }
    }
    // The tower lives under the home root, not the screens' parent.
    EXPECT_EQ(router->TowerOfTime->transform()->parent(), homeGame->transform());
}

}  // namespace
