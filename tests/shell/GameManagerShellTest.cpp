// The game manager's change-scene event, language lookup, celestial choice, two-button
// dialog and the start-up load.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "connection/PAD_Manager.h"
#include "data/TableFixture.h"
#include "platform/media/MediaContent.h"
#include "support/LogCapture.h"

namespace {

using shell_test::ShellFixture;
using testing_support::ScopedLogCapture;

class GameManagerShell : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        GameManager::InvokeEvent_ChangeScene();  // no listener left by an earlier test
    }
};

TEST_F(GameManagerShell, ChangeSceneListenersRunOnceInOrderAndAFailureDoesNotStopTheRest) {
    std::vector<std::string> ran;
    GameManager::AddEvent_ChangeScene([&] { ran.push_back("first"); });
    GameManager::AddEvent_ChangeScene([&] {
        ran.push_back("throws");
        throw std::runtime_error("offer board missing");
    });
    GameManager::AddEvent_ChangeScene([&] {
        ran.push_back("third");
        // Added during the run: waits for the next change.
        GameManager::AddEvent_ChangeScene([&] { ran.push_back("next change"); });
    });

    ScopedLogCapture log;
    GameManager::InvokeEvent_ChangeScene();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "throws", "third"}));
    EXPECT_EQ(log.errors(), 1);
    EXPECT_TRUE(log.contains("offer board missing"));

    GameManager::InvokeEvent_ChangeScene();
    GameManager::InvokeEvent_ChangeScene();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "throws", "third", "next change"}));
}

TEST_F(GameManagerShell, LanguageCodeIsTheFirstCodeWithThatExactDisplayName) {
    manager->languageDict.add("vi", "Tiếng Việt");
    manager->languageDict.add("fr", "Français");
    manager->languageDict.add("fr-ca", "Français");
    const struct {
        const char* displayName;
        const char* code;
    } cases[] = {
        {"Français", "fr"}, {"Tiếng Việt", "vi"}, {"français", "en"}, {"Deutsch", "en"}, {"", "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manager->GetLanguageCode(c.displayName), c.code) << c.displayName;
}

TEST_F(GameManagerShell, SelectingACelestialBeastClearsEveryOther) {
    for (const char* id : {"CB1", "CB2", "CB3"}) {
        auto beast = std::make_shared<M_CelestialBeast>();
        beast->id = id;
        beast->is_selected = true;
        manager->celestialBeastDict.add(id, beast);
    }
    const auto selected = [this] {
        std::string ids;
        for (const auto& [id, beast] : manager->celestialBeastDict)
            if (beast->is_selected) ids += id;
        return ids;
    };
    manager->ChangeDataSelectCelestial("CB2");
    EXPECT_EQ(selected(), "CB2");
    manager->ChangeDataSelectCelestial("CB9");
    EXPECT_EQ(selected(), "");
}

TEST_F(GameManagerShell, TwoButtonDialogLabelsAreTheGivenOnesOnceEitherIsGiven) {
    const struct {
        const char* yes;
        const char* no;
        const char* shownYes;
        const char* shownNo;
    } cases[] = {
        {"", "", "retry", "Quit"},
        {"Buy", "", "Buy", ""},
        {"", "Later", "", "Later"},
        {"Buy", "Later", "Buy", "Later"},
    };
    for (const auto& c : cases) {
        manager->showNotiConfirm(
            "Spend 50?", nullptr, [] {}, c.yes, c.no, nullptr);
        ASSERT_TRUE(shown(manager->NotiConfirmPrf));
        const DialogConfirm& dialog = dialogOf(manager->NotiConfirmPrf);
        EXPECT_EQ(dialog.textNoti, "Spend 50?");
        EXPECT_EQ(dialog.btnTxtYes, c.shownYes) << c.yes << "/" << c.no;
        EXPECT_EQ(dialog.btnTextNo, c.shownNo) << c.yes << "/" << c.no;
        EXPECT_FALSE(dialog.isDestroy);
    }
}

TEST_F(GameManagerShell, TwoButtonDialogRunsItsActionsAndANullTextKeepsThem) {
    int oks = 0;
    int cancels = 0;
    manager->showNotiConfirm(
        "Retry?", nullptr, [&] { ++oks; }, "", "", [&] { ++cancels; });
    manager->showNotiConfirm(std::nullopt, nullptr, nullptr, "X", "Y", nullptr);
    DialogConfirm& dialog = dialogOf(manager->NotiConfirmPrf);
    EXPECT_EQ(dialog.textNoti, "Retry?");
    EXPECT_EQ(dialog.btnTxtYes, "retry");

    dialog.OnTouchCancle();
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(shown(manager->NotiConfirmPrf));  // a Cancel action keeps it open
    dialog.OnTouchConfirm();
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(shown(manager->NotiConfirmPrf));  // hidden, not destroyed
    EXPECT_TRUE(manager->NotiConfirmPrf.valid());
}

TEST_F(GameManagerShell, DownloadIconShowsOnlyWhilePacksAreMissing) {
    engine::GameObject* icon = engine::GameObject::create("IconDownloadPADAll");
    manager->IconDownloadPADAll = icon;
    manager->ShowIconDownloadPAD();
    EXPECT_FALSE(icon->activeSelf());  // no asset-pack manager

    auto* packs = engine::GameObject::create("PAD_Manager")->addComponent<PAD_Manager>();
    packs->AlreadyDataAll = false;
    manager->ShowIconDownloadPAD();
    EXPECT_TRUE(icon->activeSelf());
    packs->AlreadyDataAll = true;
    manager->ShowIconDownloadPAD();
    EXPECT_FALSE(icon->activeSelf());
}

class GameManagerLoad : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        previousContent_ = engine::media::contentFolder();
        engine::media::setContentFolder(testing_support::TableFixture::shippedContent());
    }
    void TearDown() override {
        engine::media::setContentFolder(previousContent_);
        ShellFixture::TearDown();
    }
    std::filesystem::path previousContent_;
};

TEST_F(GameManagerLoad, LoadFillsTheTablesReadsTheLanguageAndASecondLoadReplaces) {
    engine::PlayerPrefs::SetString("language", "vi");
    ScopedLogCapture log;
    ASSERT_TRUE(manager->JSON_LOAD());
    EXPECT_EQ(log.errors(), 0);
    EXPECT_EQ(manager->lang, "vi");
    ASSERT_FALSE(manager->herosDic.empty());
    ASSERT_FALSE(manager->listItemsInfo.empty());
    const auto heroes = manager->herosDic.size();
    const auto items = manager->listItemsInfo.size();
    const auto areas = manager->AreaDict.size();
    const auto languages = manager->languageDict.size();

    manager->current_station = 4;
    engine::PlayerPrefs::DeleteKey("language");
    ASSERT_TRUE(manager->JSON_LOAD());
    EXPECT_EQ(manager->herosDic.size(), heroes);
    EXPECT_EQ(manager->listItemsInfo.size(), items);
    EXPECT_EQ(manager->ListItemsInfoDic.size(), items);
    EXPECT_EQ(manager->AreaDict.size(), areas);
    EXPECT_EQ(manager->languageDict.size(), languages);
    EXPECT_EQ(manager->lang, "");
    EXPECT_EQ(manager->current_station, 4);  // the battle context is not the load's
}

TEST_F(GameManagerLoad, SetDefaultReloadsTheAreasAndDropsTheirRunTimeChanges) {
    ASSERT_TRUE(manager->JSON_LOAD());
    const auto areas = manager->AreaDict.size();
    ASSERT_GT(areas, 0u);
    manager->AreaDict = {};
    manager->typeBattle = 2;
    manager->current_station = 7;
    manager->SetDefault();
    EXPECT_EQ(manager->AreaDict.size(), areas);
    EXPECT_EQ(manager->current_station, -1);
    EXPECT_EQ(manager->typeBattle, 2);
}

TEST_F(GameManagerLoad, QuestTablesReloadAndABrokenOneKeepsTheCurrent) {
    ASSERT_TRUE(manager->JSON_LOAD());
    const auto quests = manager->dictQuest.size();
    ASSERT_GT(quests, 0u);
    manager->dictQuest = {};
    manager->loadConfigQuest();
    EXPECT_EQ(manager->dictQuest.size(), quests);

    testing_support::TableFixture tables;  // now the only content: every table missing
    const auto chests = manager->dictQuestChest.size();
    ScopedLogCapture log;
    manager->loadConfigQuest();
    manager->loadConfigQuestChest();
    EXPECT_TRUE(log.contains("quest table not read again"));
    EXPECT_TRUE(log.contains("quest chest table not read again"));
    EXPECT_EQ(manager->dictQuest.size(), quests);
    EXPECT_EQ(manager->dictQuestChest.size(), chests);
}

}  // namespace
