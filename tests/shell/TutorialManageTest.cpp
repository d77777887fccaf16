#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/ClipPlayer.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Templates.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaContent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "shell/HomeGame.h"
#include "shell/MusicManager.h"
#include "shell/RouterFixture.h"
#include "shell/TutorialManage.h"
#include "shell/TutorialTemplate.h"
#include "shell/playerGUIPrf.h"
#include "support/LogCapture.h"

namespace {

using shell_test::RouterFixture;

class TutorialManageTest : public RouterFixture {
protected:
    void SetUp() override {
        RouterFixture::SetUp();
        registerTutorialTemplate();  // as the client's start-up lists
        router->tutorial = kTutorialTemplatePath;
        engine.step();  // the router's own first-frame decision: no tutorial for this player
    }
    TutorialManage& startTutorial() {
        router->showTutorial();
        EXPECT_NE(TutorialManage::instance, nullptr);
        engine.step();
        return *TutorialManage::instance;
    }
    M_User& user() { return manager->m_User; }
};

TEST_F(TutorialManageTest, FurtherServerOnlyAsksForAName) {
    TutorialManage& tut = startTutorial();
    EXPECT_EQ(tut.curTUT, 1);
    EXPECT_TRUE(shown(tut.input));
    EXPECT_TRUE(shown(tut.TUT));
    EXPECT_FALSE(shown(tut.referral));
}

TEST_F(TutorialManageTest, ResumeFromTheStoredStage) {
    enum class Panel { Referral, Story, Naming, None };
    struct Case {
        const char* stage;
        std::vector<std::int32_t> finished;
        Panel shows;
        std::int32_t curSEV, currentIndex, curDIA;
        std::vector<std::int32_t> finishedAfter;
        const char* stageAfter;  // the record's stage once started
        const char* nextSave;    // what the next save writes
    };
    const std::vector<std::int32_t> chapter = {-1, 12, 11, 13, 10};
    const std::vector<Case> cases = {
        // A new player: -1 marks the start, the referral panel saves 1,-1,0,1.
        {"", {}, Panel::Referral, 1, 1, 0, {-1}, "1,-1,0,1", "1,-1,0,1"},
        {"3,-1,0,1", {-1, 12}, Panel::Story, 3, 1, 0, {-1, 12}, "3,-1,0,1", "3,-1,0,1"},
        {"0,1,0,1", {-1, 12, 11}, Panel::Naming, 0, 1, 0, {-1, 12, 11}, "0,1,0,1", "0,1,0,1"},
        // The dialogue progress stays in memory; a save writes it as 0.
        {"0,2,6,3", chapter, Panel::None, 0, 3, 6, chapter, "0,2,6,3", "0,2,0,3"},
    };
    for (const Case& c : cases) {
        user().first_server = true;
        user().stage = c.stage;
        user().listTutSuccess = c.finished;
        TutorialManage& tut = startTutorial();
        EXPECT_EQ(shown(tut.referral), c.shows == Panel::Referral) << c.stage;
        EXPECT_EQ(tut.transition->isPlaying("showSEV"), c.shows == Panel::Story) << c.stage;
        EXPECT_EQ(shown(tut.TUT), c.shows == Panel::Naming) << c.stage;
        EXPECT_EQ(shown(tut.boxPixie), c.shows == Panel::Referral || c.shows == Panel::Naming)
            << c.stage;
        EXPECT_EQ(tut.curSEV, c.curSEV) << c.stage;
        EXPECT_EQ(tut.currentIndex, c.currentIndex) << c.stage;
        EXPECT_EQ(tut.curDIA, c.curDIA) << c.stage;
        EXPECT_EQ(tut.isLogInSecond, c.shows == Panel::None) << c.stage;
        EXPECT_EQ(user().listTutSuccess, c.finishedAfter) << c.stage;
        EXPECT_EQ(user().stage, c.stageAfter) << c.stage;
        tut.UpdateStageTutorial();
        EXPECT_EQ(user().stage, c.nextSave) << c.stage;
        engine::Destroy(tut.gameObject());
        engine.step();
    }
}

TEST_F(TutorialManageTest, BadStageIsLoggedAndShowsNothing) {
    testing_support::ScopedLogCapture log;
    user().stage = "1,x,0";
    TutorialManage& tut = startTutorial();
    EXPECT_TRUE(log.contains("1,x,0"));
    EXPECT_FALSE(shown(tut.TUT));
    EXPECT_FALSE(shown(tut.referral));
    EXPECT_EQ(tut.curSEV, -1);
}

TEST_F(TutorialManageTest, FinishingMarksOnceAndEndsOnlyWhenComplete) {
    user().stage = "0,1,0,1";
    TutorialManage& tut = startTutorial();
    testing_support::ScopedLogCapture log;
    user().listTutSuccess = {2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 52, 61};
    tut.UpdateListTutSuccess(10);
    tut.UpdateListTutSuccess(10);
    EXPECT_TRUE(log.contains("Da hoan thanh tut: 10"));
    EXPECT_EQ(user().listTutSuccess.size(), 13u);  // every number, but not -1
    engine.step();
    ASSERT_EQ(TutorialManage::instance, &tut);

    tut.UpdateListTutSuccess(-1);
    EXPECT_TRUE(tut.gameObject()->isDestroyFlagged());
    engine.step();
    EXPECT_EQ(TutorialManage::instance, nullptr);
}

TEST_F(TutorialManageTest, NamingStepWaitsForTheNameReply) {
    TutorialManage& tut = startTutorial();
    tut.curTUT = 1;
    tut.currentIndex = 2;
    tut.setPixieDiaLogue();
    EXPECT_TRUE(shown(tut.input));
    EXPECT_FALSE(tut.next->interactable());
    EXPECT_FALSE(tut.BGnext->interactable());
    tut.handleSetName();
    EXPECT_TRUE(tut.next->interactable());

    tut.onNext();
    EXPECT_EQ(tut.currentIndex, 3);
    EXPECT_FALSE(shown(tut.input));
    EXPECT_TRUE(tut.next->interactable());
}

TEST_F(TutorialManageTest, LiftingIsUndoneByClear) {
    TutorialManage& tut = startTutorial();
    engine::GameObject* root = child(homeGame, "Root", true);
    engine::GameObject* withCanvas = child(homeGame, "WithCanvas", true);
    auto* ownCanvas = withCanvas->addComponent<engine::Canvas>();
    ownCanvas->setSortingOrder(5);
    ownCanvas->setOverrideSorting(false);
    engine::GameObject* bare = child(homeGame, "Bare", true);
    engine::GameObject* skeletonObject = child(homeGame, "Skeleton", true);
    auto* skeleton = skeletonObject->addComponent<engine::SkeletonAnimation>();
    skeleton->setSortingOrder(3);

    engine::GameObject* const objs[] = {withCanvas, bare, skeletonObject};
    tut.ShowHandTut(root, objs);
    EXPECT_TRUE(shown(tut.blockingRay));
    EXPECT_EQ(root->getComponent<engine::Canvas>(), nullptr);  // objs given: root not lifted
    EXPECT_EQ(ownCanvas->sortingOrder(), TutorialManage::kLiftOrder);
    EXPECT_TRUE(ownCanvas->overrideSorting());
    ASSERT_NE(bare->getComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(bare->getComponent<engine::Canvas>()->sortingOrder(), TutorialManage::kLiftOrder);
    EXPECT_NE(bare->getComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(skeleton->sortingOrder(), TutorialManage::kLiftOrder);

    tut.Hand_Hide();
    EXPECT_FALSE(shown(tut.blockingRay));
    EXPECT_EQ(withCanvas->getComponent<engine::Canvas>(), ownCanvas);
    EXPECT_EQ(ownCanvas->sortingOrder(), 5);
    EXPECT_FALSE(ownCanvas->overrideSorting());
    EXPECT_EQ(bare->getComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(bare->getComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(withCanvas->getComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(skeleton->sortingOrder(), 3);

    tut.ShowHandTut(root, std::span<engine::GameObject* const>{});
    EXPECT_NE(root->getComponent<engine::Canvas>(), nullptr);  // no objs: root lifted
}

TEST_F(TutorialManageTest, RaycastEdgeCases) {
    TutorialManage& tut = startTutorial();
    engine::GameObject* object = child(homeGame, "Object", true);
    tut.RaycastH(object, true, true);
    EXPECT_EQ(object->getComponent<engine::Canvas>(), nullptr);
    tut.RaycastH(object, false, true);
    ASSERT_NE(object->getComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(object->getComponent<engine::Canvas>()->sortingOrder(),
              TutorialManage::kLiftOrderRaised);

    testing_support::ScopedLogCapture log;
    tut.Raycast(nullptr);
    EXPECT_TRUE(log.contains("Raycast Null"));
}

TEST_F(TutorialManageTest, SecondManagerDestroysItself) {
    TutorialManage& first = startTutorial();
    engine::GameObject* copy = engine::Instantiate(engine::Templates::find(kTutorialTemplatePath));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isDestroyFlagged());
    EXPECT_EQ(TutorialManage::instance, &first);
}

}  // namespace

namespace {

TEST_F(TutorialManageTest, RenameReplyEndsTheTutorialOnlyWhenNamingWasAllOfIt) {
    for (const bool endTutorial : {false, true}) {
        user().listTutSuccess = {-1};
        TutorialManage& tut = startTutorial();
        tut.currentIndex = 2;
        tut.OnRenamed(endTutorial);
        EXPECT_EQ(user().listTutSuccess, (std::vector<std::int32_t>{-1, 13})) << endTutorial;
        EXPECT_TRUE(tut.next.getEvenIfFlagged()->interactable()) << endTutorial;
        EXPECT_EQ(tut.gameObject()->isDestroyFlagged(), endTutorial);
        EXPECT_EQ(user().stage, endTutorial ? "0,0,0,2" : "") << endTutorial;
        engine::Destroy(tut.gameObject());
        engine.step();
        user().stage.clear();
    }
}

}  // namespace

namespace {

class TutorialResumeTest : public TutorialManageTest {
protected:
    void SetUp() override {
        TutorialManageTest::SetUp();
        engine::Templates::add("Prefabs/Hand", [](const engine::Template&) {
            return engine::GameObject::create("Hand");
        });
        engine::GameObject* headerObject = child(header, "Header", true);
        changeScene = child(headerObject, "BtnChangeScene", true);
        headerObject->addComponent<playerGUIPrf>()->changeSceneBtn =
            changeScene->addComponent<engine::Button>();
        addScreen("Campaign");
        user().first_server = true;
    }
    TutorialManage& resume(std::vector<std::int32_t> finished) {
        user().stage = "0,2,0,1";
        user().listTutSuccess = std::move(finished);
        TutorialManage& tut = startTutorial();
        EXPECT_TRUE(tut.isLogInSecond);
        return tut;
    }
    static engine::GameObject* handParent(const TutorialManage& tut) {
        const engine::GameObject* hand = tut.hand_tut.get();
        return hand ? hand->transform()->parent()->gameObject() : nullptr;
    }
    engine::GameObject* changeScene = nullptr;
};

TEST_F(TutorialResumeTest, OpenCampaignGoesToTheAdventureMapAndTheCampaign) {
    TutorialManage& tut = resume({-1, 12, 11, 13});
    EXPECT_TRUE(router->InAdventureScene);
    EXPECT_TRUE(shown(router->Campaign));
    EXPECT_EQ(CacheManager::getCurrentScene(), C_Enum::ScenceName::Campaign);
    EXPECT_FALSE(tut.hand_tut.alive());
}

TEST_F(TutorialResumeTest, FirstBattlesDoneOnTheHomeTownPointAtTheBaseSwitch) {
    TutorialManage& tut = resume({-1, 12, 11, 13, 2, 3});
    tut.HandTutorial = "Prefabs/Hand";
    tut.OnLoadTUT();
    EXPECT_EQ(handParent(tut), changeScene);
    EXPECT_FALSE(shown(tut.blockingRay));  // the layer form: no blocker
    EXPECT_FALSE(router->Campaign.alive());
}

TEST_F(TutorialResumeTest, AfterTheSummonTheHandPointsAtTheCottage) {
    engine::GameObject* town = child(homeGame, "Town", true);
    engine::GameObject* cottage = child(town, "BtnZirari", true);
    town->addComponent<HomeGame>()->posBtnZirari = cottage;
    TutorialManage& tut = resume({-1, 12, 11, 13, 2, 3, 10, 7});
    tut.HandTutorial = "Prefabs/Hand";
    tut.OnLoadTUT();
    EXPECT_EQ(handParent(tut), cottage);
    EXPECT_TRUE(shown(tut.blockingRay));
    EXPECT_NE(town->getComponent<engine::Canvas>(), nullptr);  // the parent is lifted
    EXPECT_EQ(cottage->getComponent<engine::Canvas>(), nullptr);
}

}  // namespace

namespace {

class TutorialMusicTest : public TutorialManageTest {
protected:
    void SetUp() override {
        TutorialManageTest::SetUp();
        previousContent = engine::media::contentFolder();
        engine::media::setContentFolder(std::filesystem::path(QUORLITH_FIXTURES_DIR) / "shell" /
                                        "content");
        music = engine::GameObject::create("MusicManager")->addComponent<MusicManager>();
        engine.step();
    }
    void TearDown() override {
        engine::media::setContentFolder(previousContent);
        TutorialManageTest::TearDown();
    }
    bool guidedTrackLoops() const {
        const engine::AudioSource& source = *music->m_MusicAudioSource.get();
        return source.isPlaying() && source.loop() && source.clip() &&
               source.clip()->name() == "42" && !music->m_AmbientAudioSource->clip();
    }

    std::filesystem::path previousContent;
    MusicManager* music = nullptr;
};

TEST_F(TutorialMusicTest, TheReferralPanelLoopsTheGuidedTrackFreshOrResumed) {
    const struct {
        const char* stage;
        std::vector<std::int32_t> finished;
    } cases[] = {{"", {}}, {"1,-1,0,1", {-1}}};
    for (const auto& c : cases) {
        user().first_server = true;
        user().stage = c.stage;
        user().listTutSuccess = c.finished;
        music->PlayMusicTower();
        TutorialManage& tut = startTutorial();
        EXPECT_TRUE(shown(tut.referral)) << c.stage;
        EXPECT_TRUE(guidedTrackLoops()) << c.stage;
        engine::Destroy(tut.gameObject());
        engine.step();
    }
}

TEST_F(TutorialMusicTest, SkippingTheStoryHidesItAndLoopsTheGuidedTrackOnlyAtTheFirstStep) {
    user().stage = "3,-1,0,1";
    user().listTutSuccess = {-1, 12};
    TutorialManage& tut = startTutorial();
    music->PlayMusicTower();
    tut.curTUT = 2;
    tut.onSkip();
    EXPECT_FALSE(guidedTrackLoops());
    EXPECT_TRUE(tut.transition->isPlaying("showSEV"));
    tut.curTUT = 1;
    tut.onSkip();
    EXPECT_TRUE(guidedTrackLoops());
    EXPECT_TRUE(tut.transition->isPlaying("HideSEV"));
}

}  // namespace
