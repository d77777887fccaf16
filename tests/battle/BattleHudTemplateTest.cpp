// The battle screen's widgets as the battle view's template builds them: the speed button, the
// map bonus panel, the combo report, the popups, the tuning controls and the captions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/BattleStartup.h"
#include "battle/BattleViewTemplate.h"
#include "battle/FightingUI.h"
#include "battle/PlayGame.h"
#include "board/BoardPuzzleController.h"
#include "board/BoardStartup.h"
#include "board/NodeReportPrefab.h"
#include "board/ReportComboUI.h"
#include "connection/ServersManager.h"
#include "data/CacheManager.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/GameObject.h"
#include "platform/l10n/Localization.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/C_BtnScaleTime.h"
#include "shell/GameManager.h"
#include "shell/TermText.h"
#include "support/EngineHarness.h"
#include "support/ScopedTempFolder.h"

namespace {

using PuzzleGamePlay::PuzzleType;
using PuzzleGamePlay::ReportComboUI;

// SetUp only prepares the scene. Each test calls build() itself, because some must set the
// test-build flag or the language before the view exists.
class BattleHudTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings file keeps the speed; it is enciphered with the build's key material.
        engine::storage::setDataFolder(dataFolder.path());
        // The build configuration is read from the source tree, so the key material is found
        // whatever folder the tests run from. TearDown puts the relative "config" back.
        engine::config::setFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "config");
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        registerBattleFeatures();
        registerBoardFeatures();  // the battle view's board comes from the board's template
    }
    // All four settings are process-wide and would leak into later tests. The localization matters
    // most: a test hands over the address of a local object, so the pointer has to be cleared
    // before anything translates again.
    void TearDown() override {
        ServersManager::isTest = false;
        GameManager::setLocalization(nullptr);
        engine::config::setFolder("config");
        engine::storage::setDataFolder({});
    }

    void build() {
        battle = engine::GameObject::create("FightingP2");
        BattleViewTemplate::build(*battle);
        screen = FightingUI::instance;
        playback = PlayGame::instance;
        ASSERT_TRUE(screen && playback);
        engine.step();  // the panels start
    }
    /// Hides and shows the play view, as leaving a fight and starting the next one do.
    void showAgain() {
        // The parent is switched off and on, not the playback's own object, so everything under
        // the play view goes through being hidden and shown along with it.
        engine::GameObject* play = playback->transform()->parent()->gameObject();
        play->setActive(false);
        play->setActive(true);
    }
    // The path is relative to the screen's own transform. A missing object gives null, so a test
    // can assert on it before use.
    engine::GameObject* find(const char* path) const {
        engine::Transform* found = screen->transform()->find(path);
        return found ? found->gameObject() : nullptr;
    }
    // Gives false for an unset image, an image without a button, and a button that refuses the
    // click. A test that asserts on the result therefore covers the wiring as well as the tap.
    static bool click(const engine::ObjRef<engine::Image>& image) {
        engine::Button* button =
            image ? image->gameObject()->getComponent<engine::Button>() : nullptr;
        return button && button->click();
    }

    // Declared before the engine so that it is destroyed after it: the folder still exists while
    // the engine's objects go away.
    testing_support::ScopedTempFolder dataFolder;
    testing_support::EngineHarness engine;
    GameManager* manager = nullptr;
    engine::GameObject* battle = nullptr;
    FightingUI* screen = nullptr;
    PlayGame* playback = nullptr;
};

TEST_F(BattleHudTemplateTest, TheSpeedButtonSwitchesTheBattleSpeedAndTheNextFightKeepsIt) {
    build();
    C_BtnScaleTime* speed = playback->btnTimeScale.get();
    ASSERT_NE(speed, nullptr);
    engine::Button* tap = speed->gameObject()->getComponent<engine::Button>();
    ASSERT_NE(tap, nullptr);
    EXPECT_FALSE(speed->fx->activeSelf());
    ASSERT_TRUE(tap->click());
    EXPECT_EQ(manager->myTimeScale, C_BtnScaleTime::kFastSpeed);
    // The fallbacks 0.0f and false are what a key that was never written would give, so these two
    // checks prove that the tap stored the speed and the flag, not just changed the manager.
    EXPECT_EQ(CacheManager::Get<float>("myTimeScale", 0.0f), C_BtnScaleTime::kFastSpeed);
    EXPECT_TRUE(CacheManager::Get<bool>("isScaleTime", false));
    // Between hiding and showing nothing sets the speed, so what holds afterwards was kept, and
    // the button has to redraw its effect and sprite to match it.
    showAgain();
    EXPECT_EQ(manager->myTimeScale, C_BtnScaleTime::kFastSpeed);
    EXPECT_TRUE(speed->fx->activeSelf());
    EXPECT_EQ(speed->img->sprite(), speed->spEn);
    ASSERT_TRUE(tap->click());
    EXPECT_EQ(manager->myTimeScale, C_BtnScaleTime::kNormalSpeed);
    EXPECT_FALSE(speed->fx->activeSelf());
}

TEST_F(BattleHudTemplateTest, TheMapBonusIconOpensAndClosesItsDescription) {
    build();
    // The 2 is the number of description lines for this bonus: the panel joins MB_T_desc_0 and
    // MB_T_desc_1 with a line break. It has to be in the dictionary before LoadBgrMap builds the
    // text.
    manager->dicsMapBonus.add("MB_T", 2);
    screen->LoadBgrMap("BG_1", "MB_T");
    ASSERT_TRUE(screen->textBonusMap && screen->Content_BonusMap && screen->BGMap2);
    EXPECT_EQ(screen->textBonusMap->text(),
              GameManager::Translate("MB_T_desc_0") + "\n" + GameManager::Translate("MB_T_desc_1"));
    EXPECT_FALSE(screen->Content_BonusMap->activeSelf());
    ASSERT_TRUE(click(screen->Icon_BonusMap));
    // Opening is checked through the whole hierarchy, since a panel under a hidden parent would
    // not be seen. For closing, the panel's own flag is enough.
    EXPECT_TRUE(screen->Content_BonusMap->activeInHierarchy());
    ASSERT_TRUE(click(screen->Icon_BonusMap));
    EXPECT_FALSE(screen->Content_BonusMap->activeSelf());
}

TEST_F(BattleHudTemplateTest, TheComboButtonShowsTheReportOfFiveRowsAndIsGreyWhileItIsHidden) {
    build();
    ReportComboUI* report = ReportComboUI::Instance;
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->dicCounter.size(), 5u);
    engine::Button* view = screen->btnView.get();
    ASSERT_NE(view, nullptr);
    // Read anew on each call, because the material changes with every tap. An empty name means the
    // button is drawn normally, and the screen's gray material means the report is hidden.
    const auto material = [view] {
        return view->gameObject()->getComponent<engine::Image>()->materialName();
    };
    const auto row = [report](PuzzleType element) {
        return report->dicCounter.at(element)->txtNumber->text();
    };
    EXPECT_FALSE(report->MainContent->activeSelf());
    EXPECT_EQ(material(), screen->gray);
    ASSERT_TRUE(view->click());
    EXPECT_TRUE(report->MainContent->activeInHierarchy());
    EXPECT_TRUE(material().empty());
    report->CounterCombo(PuzzleType::FIRE, 7);
    EXPECT_EQ(row(PuzzleType::FIRE), "7");
    // No frame is stepped after starting the routine, so the counters must be reset in its first
    // stretch, before it waits for anything. The 7 from the old turn becomes 0.
    screen->StartCoroutine(screen->Mec_ChangeTurnPuzzle());
    EXPECT_EQ(row(PuzzleType::FIRE), "0");
    // The panel's own note and close buttons.
    engine::Button* note = report->MainContent->transform()
                               ->find("btnNote")
                               ->gameObject()
                               ->getComponent<engine::Button>();
    // The note and the counter rows take turns in the same panel: the first press shows the note
    // and hides the rows, the second puts the note away.
    ASSERT_TRUE(note->click());
    EXPECT_TRUE(report->noteBox->gameObject()->activeSelf());
    EXPECT_FALSE(report->ContainerCounter->activeSelf());
    ASSERT_TRUE(note->click());
    EXPECT_FALSE(report->noteBox->gameObject()->activeSelf());
    ASSERT_TRUE(view->click());
    EXPECT_FALSE(report->MainContent->activeSelf());
    EXPECT_EQ(material(), screen->gray);
}

TEST_F(BattleHudTemplateTest, ShowingTheScreenHidesBothPopups) {
    build();
    ASSERT_TRUE(screen->puTeamBonus && screen->puStatusEffect && screen->BoxPause);
    // Both popups are opened by hand, as if left open at the end of a fight, so that the checks
    // below can't pass on their initial state.
    screen->puTeamBonus->setActive(true);
    screen->puStatusEffect->setActive(true);
    showAgain();
    EXPECT_FALSE(screen->puTeamBonus->activeSelf());
    EXPECT_FALSE(screen->puStatusEffect->activeSelf());
}

TEST_F(BattleHudTemplateTest, TheTuningControlsReachTheBoardInATestBuildOnly) {
    // The ordinary build and the test build run through the same steps, and only the flag differs.
    // The controls exist in both; what changes is whether their parent is shown and whether input
    // reaches the board.
    for (const bool testBuild : {false, true}) {
        SCOPED_TRACE(testBuild);
        // Set ahead of build(), so that the view is created and started under the flag being
        // tried.
        ServersManager::isTest = testBuild;
        build();
        PuzzleGamePlay::BoardPuzzleController* board =
            PuzzleGamePlay::BoardPuzzleController::Instance;
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(screen->IFMaxBar && screen->IFBomb && screen->toggleDemo);
        EXPECT_EQ(find("Tuning")->activeSelf(), testBuild);
        const auto before = board->board().MAX_BAR;
        // If the board already had 9, the pass with the controls on would succeed without the
        // field doing anything.
        ASSERT_NE(before, 9);
        engine::InputField* field = screen->IFMaxBar.get();
        field->setText("9");
        // The field is activated and then submitted, as when a player types and confirms. With the
        // flag off the same sequence must leave the board's value as it was.
        field->activateInputField();
        field->submit();
        EXPECT_EQ(board->board().MAX_BAR, testBuild ? 9 : before);
        // The old view is removed and a frame is run before the next pass, which builds a new
        // screen and board and reads them through the static instances again.
        engine::Destroy(battle);
        engine.step();
    }
}

TEST_F(BattleHudTemplateTest, CaptionsAndTheTurnCounterFollowTheLanguage) {
    engine::Localization shipped(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content" /
                                 "Localization");
    GameManager::setLocalization(&shipped);
    // Labels that are already on screen change only through this callback. It is declared after
    // the localization, so it is destroyed first.
    const auto refresh = shipped.changed().add(&TermText::refreshAll);
    build();
    const struct {
        const char* path;
        const char* term;
    } captions[] = {{"btnAuto/Text", "GamePlay_Auto"},
                    {"btnBack/Text", "GamePlay_Flee"},
                    {"btnTimeScale/Text", "GamePlay_Speed"},
                    {"btnView/Text", "GamePlay_Combo"}};
    for (const char* language : {"en", "vi"}) {
        SCOPED_TRACE(language);
        // The captions are read straight after the switch, with no frame in between, so the change
        // signal itself has to rewrite them.
        ASSERT_TRUE(shipped.setCurrentLanguage(language));
        for (const auto& caption : captions) {
            engine::GameObject* label = find(caption.path);
            ASSERT_NE(label, nullptr) << caption.path;
            const TermText* term = label->getComponent<TermText>();
            ASSERT_NE(term, nullptr) << caption.path;
            // The term is compared as well as the text: a label with fixed text could match in one
            // language but would not follow the next switch.
            EXPECT_EQ(term->term(), caption.term);
            EXPECT_EQ(label->getComponent<engine::Text>()->text(),
                      GameManager::Translate(caption.term));
        }
        screen->UpdateTurn(3);
        // The turn text is compared with literals, not with a translated term, so a missing entry
        // in the shipped tables shows up here. UpdateTurn is called again after each switch to
        // write the number in the new language.
        EXPECT_EQ(screen->txtTurn->text(), std::string(language) == "en" ? "Turn 3" : "Lượt 3");
    }
}

}  // namespace
