// The home scene's adventure hub: the lock dialog before the download notice, the campaign always
// open, every mode open without a tutorial manager, the campaign hand of a returning player, and
// the mission board behind the hub's lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "connection/PAD_Manager.h"
#include "data/ServerRequests.h"
#include "modes/CampaignUI.h"
#include "modes/arena/ArenaUI.h"
#include "modes/common/AdventureUI.h"
#include "modes/dark_gate/Expedition.h"
#include "modes/hunt/MonsterHunt.h"
#include "modes/milestones/MilestoneUI.h"
#include "modes/missions/Script_Mission.h"
#include "modes/tower/TowerOfTime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/CellTemplates.h"
#include "shell/DialogConfirm.h"
#include "shell/HomeSceneFixture.h"
#include "shell/TempNoti.h"
#include "shell/TutorialManage.h"
#include "shell/TutorialTemplate.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"
#include "support/ScopedTempFolder.h"
#include "support/game/ServerDoors.h"

namespace {

using Scene = C_Enum::ScenceName;

/// The home scene's adventure hub with the modes' own screens and the tutorial the router
/// makes from its template.
class AdventureUITest : public shell_test::HomeSceneFixture {
protected:
    // The templates go in before buildHome(), so they are registered by the time the home scene or
    // a later showing looks one up. A screen whose template is added afterwards could not be made
    // from it during the build.
    void SetUp() override {
        HomeSceneFixture::SetUp();
        registerCellTemplates();
        registerTutorialTemplate();
        CampaignUI::registerTemplates();
        TowerOfTime::registerTemplates();
        ArenaUI::registerTemplates();
        MonsterHunt::registerTemplates();
        MilestoneUI::registerTemplates();
        Expedition::registerTemplates();
        buildHome();
        // The hub is reached through its scene object and not through AdventureUI::instance. The
        // object exists once the home is built, but the instance stays null until the hub is first
        // shown, which the mission board tests depend on.
        hub = UiManager::instance->AdventureScene->getComponent<AdventureUI>();
        ASSERT_NE(hub, nullptr);
    }
    // The scene stack and the SDK services are shared by the whole process, so both are reset
    // here. Otherwise the next test would start with this one's screens on the stack and its
    // scripted asset store.
    void TearDown() override {
        CacheManager::queueScene = {};
        engine::sdk::resetServices();
        HomeSceneFixture::TearDown();
    }
    /// The tutorial manager with `finished` done.
    TutorialManage& tutorial(std::vector<std::int32_t> finished) {
        // The finished list is replaced before the manager is made, so a new manager sees the
        // intended progress from its first frame. When a manager already exists, only the list
        // changes and the same instance is returned.
        manager->m_User.listTutSuccess = std::move(finished);
        if (!TutorialManage::instance) UiManager::instance->showTutorial();
        engine.step();
        return *TutorialManage::instance;
    }
    /// The later packs still out: the store holds the first of them for Wi-Fi and the player
    /// declines cellular data, while the pack manager the start-up list makes runs its later
    /// stage as the login starts it.
    void packsMissing() {
        engine::sdk::AssetPacks& store = engine::sdk::services().assetPacks;
        // The store moves forward only when it is pumped. As an engine service it is pumped by the
        // engine's steps, which is what lets the step(5) below carry the Wi-Fi wait through to the
        // cellular question and its refusal.
        engine::Engine::addService(engine::FramePhase::DrainInbound, "asset packs",
                                   [&store] { store.pump(); });
        store.setPackFolder(packFolder.path());
        store.scriptWaitForWifi(PAD_Manager::kPackLabels[PAD_Manager::kFirstPacks]);
        store.scriptCellularAnswer(false);
        auto* packs = engine::GameObject::create("PAD_Manager")->addComponent<PAD_Manager>();
        packs->Download_All(PAD_Manager::DownloadMode::NotTutorial);
        engine.step(5);
        // These two are preconditions, not the subject of a test. They prove that the player was
        // asked once and that packs are still out. Without them, a test expecting no download
        // notice could pass simply because nothing was left to download.
        ASSERT_EQ(store.confirmationsShown(), 1);
        ASSERT_FALSE(packs->AlreadyDataAll);
    }
    void showHub() {
        UiManager::instance->showAdventure(true);
        engine.step();
    }
    void hideHub() {
        UiManager::instance->showAdventure(false);
        engine.step();
    }
    // Visibility alone is not enough, because the one-button dialog is a general one that can
    // carry other messages. The text is compared as well, so only the tutorial lock message
    // counts.
    bool lockDialogShown() {
        return shown(manager->DialogConfirmOneBtn) &&
               dialogOf(manager->DialogConfirmOneBtn).textNotiLabel->text() ==
                   GameManager::Translate("LB_Tut_noti");
    }
    // The scene stack is read by popping a copy, which leaves the real one untouched. Each popped
    // entry goes to the front, so the result runs from bottom to top: HomeGame pushed before
    // Campaign gives {HomeGame, Campaign}, with the current screen at the back.
    static std::vector<C_Enum::ScenceName> stack() {
        std::vector<C_Enum::ScenceName> entries;
        for (auto copy = CacheManager::queueScene; !copy.empty(); copy.pop())
            entries.insert(entries.begin(), copy.top());
        return entries;
    }
    // The empty check comes first because back() on an empty vector is undefined, and some tests
    // clear the stack between steps.
    bool onTop(Scene scene) const { return !stack().empty() && stack().back() == scene; }
    // Looks only at the manager's direct children and keeps their order, so comparing with a
    // one-element vector checks both the text and that no second toast appeared.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (engine::Transform* t : manager->transform()->children())
            if (auto* toast = t->gameObject()->getComponent<TempNoti>())
                texts.push_back(toast->tempNotiText);
        return texts;
    }

    testing_support::ScopedTempFolder packFolder;
    AdventureUI* hub = nullptr;
};

// Every gated button: its action and the screen it opens.
struct Gated {
    // A plain function pointer works because the lambdas below capture nothing. The hub is passed
    // in on each call, since every test has its own.
    void (*touch)(AdventureUI&);
    Scene opens;
};
const Gated kGated[] = {{[](AdventureUI& hub) { hub.OnTouchTower(); }, Scene::Tower_Of_Time},
                        {[](AdventureUI& hub) { hub.OnTouchArena(); }, Scene::Arena},
                        {[](AdventureUI& hub) { hub.onTouchMonsterHunt(); }, Scene::MonsterHunt},
                        {[](AdventureUI& hub) { hub.OnTouchBlessing(); }, Scene::Milestone},
                        {[](AdventureUI& hub) { hub.OnTouchDarkGate(); }, Scene::ExpeditionScene}};

TEST_F(AdventureUITest, ALockedModeShowsTheLockDialogEvenWithPacksMissing) {
    // With no lesson finished and packs missing, both reasons to refuse a mode hold at once. The
    // test then shows which one the player is told about: the lock is checked ahead of the
    // download.
    tutorial({});
    packsMissing();
    showHub();
    EXPECT_FALSE(hub->isEndTut);
    for (const Gated& button : kGated) {
        // Hidden before each touch, so that every button has to raise the dialog itself. Left
        // open, the first button's dialog would satisfy the check for the other four.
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
    // The same double obstacle as in the test above. The campaign button passes both checks
    // without a dialog or a toast, so a new player can always reach the lessons that unlock the
    // rest.
    tutorial({});
    packsMissing();
    showHub();
    hub->OnTouchCampaign();
    EXPECT_TRUE(onTop(Scene::Campaign));
    EXPECT_FALSE(shown(manager->DialogConfirmOneBtn));
    EXPECT_TRUE(toasts().empty());
}

TEST_F(AdventureUITest, UnlockedModesWaitForThePacksWithTheDownloadNotice) {
    // This one finished lesson is enough to set isEndTut at the showing. The touch then gets past
    // the lock and reaches the pack check, which answers with a toast instead of a dialog.
    tutorial({static_cast<std::int32_t>(C_Enum::TUTORIAL::FULL_CAMPAIGN_1)});
    packsMissing();
    showHub();
    EXPECT_TRUE(hub->isEndTut);
    hub->OnTouchTower();
    EXPECT_FALSE(onTop(Scene::Tower_Of_Time));
    EXPECT_EQ(toasts(), std::vector<std::string>{GameManager::Translate("LB_noti_download")});
}

TEST_F(AdventureUITest, WithoutATutorialManagerEveryModeOpens) {
    // Area 0 rules out the unlock by chapter that the next test covers, so isEndTut can only be
    // true here because there is no tutorial manager.
    manager->current_area = 0;
    showHub();
    EXPECT_TRUE(hub->isEndTut);
    for (const Gated& button : kGated) {
        button.touch(*hub);
        EXPECT_TRUE(onTop(button.opens));
        // Emptied so that the next button is judged by what it pushes itself, not by what the
        // previous one left behind.
        CacheManager::queueScene = {};
    }
    EXPECT_FALSE(shown(manager->DialogConfirmOneBtn));
}

TEST_F(AdventureUITest, ChapterOneOpensTheModesUnderTheTutorial) {
    tutorial({});
    // Set before the showing, because that is when the hub works out isEndTut. No lesson is
    // finished, so the area alone lifts the lock.
    manager->current_area = 1;
    showHub();
    EXPECT_TRUE(hub->isEndTut);
}

TEST_F(AdventureUITest, TheFirstShowingPointsAtTheCampaignExceptAtTheFourthStation) {
    struct Case {
        int area, current, rebattle;
        bool hand;
    };
    // The first two cases reach station 4 of area 0 by different routes: as the current station,
    // and as the rebattle station while the current one is 1. Both suppress the hand. The third is
    // also at station 4 but in area 1, so the hand appears, which shows that the exception needs
    // the area as well as the station.
    for (const Case& test : {Case{0, 4, -1, false}, Case{0, 1, 4, false}, Case{1, 4, -1, true}}) {
        SCOPED_TRACE(std::to_string(test.area) + "-" + std::to_string(test.current));
        manager->current_area = test.area;
        manager->current_station = test.current;
        manager->rebattle_station = test.rebattle;
        engine::SceneManager::loadScene("HomeGame");  // a fresh hub, never shown
        engine.step(2);
        // The reload replaces the home scene, so the pointer taken in SetUp no longer refers to
        // the current hub and has to be fetched again before showHub().
        hub = UiManager::instance->AdventureScene->getComponent<AdventureUI>();
        TutorialManage& lessons = tutorial({});
        lessons.isLogInSecond = true;
        lessons.isFullCampaign = false;
        // Clears a hand left from earlier, so that hand_tut after the showing tells only what this
        // showing did.
        lessons.Hand_Hide();
        showHub();
        EXPECT_EQ(lessons.hand_tut.get() != nullptr, test.hand);
    }
}

TEST_F(AdventureUITest, TheHeaderOpensTheSameLockDialog) {
    showHub();
    header().ShowDialogNotiDisFunc();
    EXPECT_TRUE(lockDialogShown());
}

// The board as the quest screen's go-to opens it: straight to `OnOpenMissionClick`.
class MissionBoardLockTest : public AdventureUITest {
protected:
    void SetUp() override {
        AdventureUITest::SetUp();
        Script_Mission::registerTemplates();
        // Requests pass through a replaceable door. This one records the command id and forwards
        // nothing, so a test can tell whether the board asked for its data. The previous door is
        // kept for TearDown.
        previousDoor = testing_support::replaceDoor(
            [this](const std::string&, const engine::ParamObject& request) {
                asked.push_back(request.getInt("cmdid"));
            });
    }
    void TearDown() override {
        // Restored before the base teardown, because the recording door captures this fixture and
        // must not be called once the fixture is gone.
        testing_support::replaceDoor(std::move(previousDoor));
        AdventureUITest::TearDown();
    }
    // Counts the board's own command only, so other requests sent while the hub or the board opens
    // do not disturb the result.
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
    // Finishing the lesson changes what the manager reports at once, but the hub keeps the
    // isEndTut of its last showing. That is why it is hidden and shown again before the board is
    // tried.
    ASSERT_TRUE(lessons.CheckEndTut(C_Enum::TUTORIAL::FULL_CAMPAIGN_1));
    hideHub();
    showHub();
    // Hidden by hand so that the later check proves that the second opening raised no new dialog.
    manager->DialogConfirmOneBtn->setActive(false);
    board->OnOpenMissionClick();
    EXPECT_TRUE(shown(board->Main.get()));
    EXPECT_FALSE(shown(manager->DialogConfirmOneBtn));
    EXPECT_EQ(boardRequests(), 1u);
}

TEST_F(MissionBoardLockTest, WithoutTheHubTheTutorialLockIsANotice) {
    tutorial({});
    // The board's lock answer depends on this. With a live hub it borrows the hub's dialog; with a
    // null instance it has no dialog to use and shows the same text as a toast.
    ASSERT_EQ(AdventureUI::instance, nullptr) << "the hub wakes at its first showing";
    Script_Mission* board = Script_Mission::ensure();
    ASSERT_NE(board, nullptr);

    board->OnOpenMissionClick();
    EXPECT_EQ(toasts(), std::vector<std::string>{GameManager::Translate("LB_Tut_noti")});
    EXPECT_FALSE(shown(board->Main.get()));
    EXPECT_FALSE(shown(manager->DialogConfirmOneBtn));
    EXPECT_EQ(boardRequests(), 0u);
}

TEST_F(AdventureUITest, LockAllFuncSetsEveryHubButton) {
    for (const auto& slot : hub->arrButtons) ASSERT_NE(slot.get(), nullptr);
    // The argument is the interactable state, not a lock flag: false disables the buttons and true
    // enables them again.
    hub->LockAllFunc(false);
    for (const auto& slot : hub->arrButtons) EXPECT_FALSE(slot->interactable());
    hub->LockAllFunc(true);
    for (const auto& slot : hub->arrButtons) EXPECT_TRUE(slot->interactable());
}

}  // namespace
