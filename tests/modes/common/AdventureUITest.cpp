// The adventure hub: the lock dialog before the download notice, the campaign always open,
// every mode open without a tutorial manager, the campaign hand of a returning player, and the
// mission board behind the hub's lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "connection/PAD_Manager.h"
#include "data/ServerRequests.h"
#include "modes/CampaignUI.h"
#include "modes/common/AdventureUI.h"
#include "modes/missions/Script_Mission.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/DialogConfirm.h"
#include "shell/RouterFixture.h"
#include "shell/TutorialManage.h"
#include "shell/playerGUIPrf.h"
#include "support/game/ServerDoors.h"

namespace {

using Scene = C_Enum::ScenceName;

class AdventureUITest : public shell_test::RouterFixture {
protected:
    void SetUp() override {
        RouterFixture::SetUp();
        CampaignUI::registerTemplates();
        for (const char* name : {"TowerOfTime", "Arena", "MonsterHunt", "Milestone", "Expedition"})
            addScreen(name);
        hub = adventure->addComponent<AdventureUI>();
        hub->btnCampaign =
            engine::GameObject::create("BtnCampaign")->addComponent<engine::Button>();
        hub->btnCampaign->transform()->setParent(adventure->transform(), false);
    }
    /// A tutorial manager with `finished` done; the pointing hand is a plain object.
    TutorialManage& tutorial(std::vector<std::int32_t> finished) {
        manager->m_User.listTutSuccess = std::move(finished);
        auto* lessons = engine::GameObject::create("Tutorial")->addComponent<TutorialManage>();
        lessons->HandTutorial = "Prefabs/TestHand";
        engine::Templates::add("Prefabs/TestHand", [](const engine::Template&) {
            return engine::GameObject::create("Hand");
        });
        return *lessons;
    }
    void packsMissing() {
        engine::GameObject::create("PAD")->addComponent<PAD_Manager>()->AlreadyDataAll = false;
    }
    void showHub() {
        adventure->setActive(true);
        engine.step();
    }
    bool lockDialogShown() {
        return shown(manager->DialogConfirmOneBtn) &&
               dialogOf(manager->DialogConfirmOneBtn).textNotiLabel->text() == "LB_Tut_noti";
    }
    bool onTop(Scene scene) const { return !stack().empty() && stack().back() == scene; }

    AdventureUI* hub = nullptr;
};

// Every gated button: its action and the screen it opens.
struct Gated {
    void (*touch)(AdventureUI&);
    Scene opens;
};
const Gated kGated[] = {{[](AdventureUI& hub) { hub.OnTouchTower(); }, Scene::Tower_Of_Time},
                        {[](AdventureUI& hub) { hub.OnTouchArena(); }, Scene::Arena},
                        {[](AdventureUI& hub) { hub.onTouchMonsterHunt(); }, Scene::MonsterHunt},
                        {[](AdventureUI& hub) { hub.OnTouchBlessing(); }, Scene::Milestone},
                        {[](AdventureUI& hub) { hub.OnTouchDarkGate(); }, Scene::ExpeditionScene}};

TEST_F(AdventureUITest, ALockedModeShowsTheLockDialogEvenWithPacksMissing) {
    tutorial({});
    packsMissing();
    showHub();
    EXPECT_FALSE(hub->isEndTut);
    for (const Gated& button : kGated) {
        manager->DialogConfirmOneBtn->setActive(false);
        button.touch(*hub);
        EXPECT_TRUE(lockDialogShown());
        EXPECT_FALSE(onTop(button.opens));
    }
    EXPECT_TRUE(toasts().empty());  // no download notice

    // Its confirm leads to the campaign.
    EXPECT_TRUE(dialogOf(manager->DialogConfirmOneBtn).btnYes->click());
    EXPECT_TRUE(onTop(Scene::Campaign));
}

TEST_F(AdventureUITest, TheCampaignOpensWhileLockedAndWithPacksMissing) {
    tutorial({});
    packsMissing();
    showHub();
    hub->OnTouchCampaign();
    EXPECT_TRUE(onTop(Scene::Campaign));
    EXPECT_FALSE(shown(manager->DialogConfirmOneBtn));
    EXPECT_TRUE(toasts().empty());
}

TEST_F(AdventureUITest, UnlockedModesWaitForThePacksWithTheDownloadNotice) {
    tutorial({static_cast<std::int32_t>(C_Enum::TUTORIAL::FULL_CAMPAIGN_1)});
    packsMissing();
    showHub();
    EXPECT_TRUE(hub->isEndTut);
    hub->OnTouchTower();
    EXPECT_FALSE(onTop(Scene::Tower_Of_Time));
    EXPECT_EQ(toasts(), std::vector<std::string>{"LB_noti_download"});
}

TEST_F(AdventureUITest, WithoutATutorialManagerEveryModeOpens) {
    manager->current_area = 0;
    showHub();
    EXPECT_TRUE(hub->isEndTut);
    for (const Gated& button : kGated) {
        button.touch(*hub);
        EXPECT_TRUE(onTop(button.opens));
        CacheManager::queueScene = {};
    }
    EXPECT_FALSE(shown(manager->DialogConfirmOneBtn));
}

TEST_F(AdventureUITest, ChapterOneOpensTheModesUnderTheTutorial) {
    tutorial({});
    manager->current_area = 1;
    showHub();
    EXPECT_TRUE(hub->isEndTut);
}

TEST_F(AdventureUITest, TheFirstShowingPointsAtTheCampaignExceptAtTheFourthStation) {
    struct Case {
        int area, current, rebattle;
        bool hand;
    };
    for (const Case& test : {Case{0, 4, -1, false}, Case{0, 1, 4, false}, Case{1, 4, -1, true}}) {
        SCOPED_TRACE(std::to_string(test.area) + "-" + std::to_string(test.current));
        manager->current_area = test.area;
        manager->current_station = test.current;
        manager->rebattle_station = test.rebattle;
        TutorialManage& lessons = tutorial({});
        lessons.isLogInSecond = true;
        auto* freshHub = engine::GameObject::create("Hub");
        freshHub->setActive(false);
        auto* made = freshHub->addComponent<AdventureUI>();
        made->btnCampaign =
            engine::GameObject::create("BtnCampaign")->addComponent<engine::Button>();
        freshHub->setActive(true);
        EXPECT_EQ(lessons.hand_tut.get() != nullptr, test.hand);
        engine::Destroy(lessons.gameObject());
        engine::Destroy(freshHub);
        engine.step();
    }
}

TEST_F(AdventureUITest, TheHeaderOpensTheSameLockDialog) {
    showHub();
    auto* header = engine::GameObject::create("Header")->addComponent<playerGUIPrf>();
    header->ShowDialogNotiDisFunc();
    EXPECT_TRUE(lockDialogShown());
}

// The board as the quest screen's go-to opens it: straight to `OnOpenMissionClick`.
class MissionBoardLockTest : public AdventureUITest {
protected:
    void SetUp() override {
        AdventureUITest::SetUp();
        Script_Mission::registerTemplates();
        previousDoor = testing_support::replaceDoor(
            [this](const std::string&, const engine::ParamObject& request) {
                asked.push_back(request.getInt("cmdid"));
            });
    }
    void TearDown() override {
        testing_support::replaceDoor(std::move(previousDoor));
        AdventureUITest::TearDown();
    }
    std::size_t boardRequests() const { return std::count(asked.begin(), asked.end(), 29001); }

    std::vector<std::int32_t> asked;
    ServerRequests::Door previousDoor;
};

TEST_F(MissionBoardLockTest, ALockedHubAnswersTheBoardWithItsLockDialogUntilTheTutorialEnds) {
    TutorialManage& lessons = tutorial({});
    showHub();
    ASSERT_FALSE(hub->isEndTut);
    Script_Mission* board = Script_Mission::ensure();
    ASSERT_NE(board, nullptr);

    board->OnOpenMissionClick();
    EXPECT_TRUE(lockDialogShown());
    EXPECT_FALSE(shown(board->Main.get()));
    EXPECT_EQ(boardRequests(), 0u);
    EXPECT_TRUE(toasts().empty());
    // Its confirm leads to the campaign, as the hub's own buttons do.
    EXPECT_TRUE(dialogOf(manager->DialogConfirmOneBtn).btnYes->click());
    EXPECT_TRUE(onTop(Scene::Campaign));

    // The tutorial done, the hub's next showing opens the board.
    manager->m_User.listTutSuccess = {static_cast<std::int32_t>(C_Enum::TUTORIAL::FULL_CAMPAIGN_1)};
    ASSERT_TRUE(lessons.CheckEndTut(C_Enum::TUTORIAL::FULL_CAMPAIGN_1));
    adventure->setActive(false);
    showHub();
    manager->DialogConfirmOneBtn->setActive(false);
    board->OnOpenMissionClick();
    EXPECT_TRUE(shown(board->Main.get()));
    EXPECT_FALSE(shown(manager->DialogConfirmOneBtn));
    EXPECT_EQ(boardRequests(), 1u);
}

TEST_F(MissionBoardLockTest, WithoutTheHubTheTutorialLockIsANotice) {
    tutorial({});
    engine::DestroyImmediate(hub);
    hub = nullptr;
    ASSERT_EQ(AdventureUI::instance, nullptr);
    Script_Mission* board = Script_Mission::ensure();
    ASSERT_NE(board, nullptr);

    board->OnOpenMissionClick();
    EXPECT_EQ(toasts(), std::vector<std::string>{"LB_Tut_noti"});
    EXPECT_FALSE(shown(board->Main.get()));
    EXPECT_FALSE(shown(manager->DialogConfirmOneBtn));
    EXPECT_EQ(boardRequests(), 0u);
}

TEST_F(AdventureUITest, LockAllFuncSetsEveryHubButton) {
    for (auto& slot : hub->arrButtons)
        slot = engine::GameObject::create("Btn")->addComponent<engine::Button>();
    hub->LockAllFunc(false);
    for (const auto& slot : hub->arrButtons) EXPECT_FALSE(slot->interactable());
    hub->LockAllFunc(true);
    for (const auto& slot : hub->arrButtons) EXPECT_TRUE(slot->interactable());
}

}  // namespace
