// The detail screen's display: the stats panel with items and gems, the level button's
// label, stepping through the roster's list, the skill box, the star medal and back by mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroScreenFixture.h"
#include "data/C_Params.h"
#include "data/C_Util.h"
#include "heroes/medalPrf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/UiManager.h"

namespace {

// Opens the detail screen in various states and compares its labels, objects and current hero with
// the records behind them. Most of the state is shared through manager: its status selects the
// mode, and its dictionaries supply the kinds that a hero's texts, attributes and model come from.
// Because the screen reads these while opening, each test prepares them before calling openAcademy
// or the router. Only the test for going back needs the router, which it uses to have the roster
// and the detail screen open together.
class HeroAcademyTest : public hero_screens::HeroScreenTest {
protected:
    /// The router with a home, a header and the screens' parent.
    UiManager& router() {
        // Built on first use and then reused, so the rows of a table share one router. The parents
        // are assigned before any screen is shown, as the router needs somewhere to put them.
        if (!uiManager) {
            engine::GameObject* root = engine::GameObject::create("Router");
            const auto child = [root](const char* name) {
                engine::GameObject* object = engine::GameObject::create(name);
                object->transform()->setParent(root->transform(), false);
                return object;
            };
            uiManager = root->addComponent<UiManager>();
            uiManager->HomeGame = child("HomeGame");
            uiManager->HomeScene = child("HomeScene");
            uiManager->AdventureScene = child("AdventureScene");
            uiManager->CanvasStatic = child("CanvasStatic");
            uiManager->CanvasScenes_Height = child("CanvasScenes_Height");
        }
        return *uiManager;
    }
    UiManager* uiManager = nullptr;
};

// The helmet carries 100 of attribute 0 and 20 of attribute 3, and its gem adds 5 of attribute 2.
// Attribute 3 counts towards both strength and intelligence, so strength rises by 20 but
// intelligence by 20 + 5 = 25.
TEST_F(HeroAcademyTest, TheStatsPanelAddsItemAndGemAttributes) {
    addEquipKind("HELM", 2, {{0, 100.0f}, {3, 20.0f}});
    addGemKind("G1", 1);
    // The gem's amounts are looked up by level, so the entry for level 1 must exist to match the
    // gem created below.
    manager->stoneDics.find("G1")->get()->attrByLv[1] = {M_Attribute{2, 5.0f}};
    const auto shown = own("geared", 10);
    const auto helm = worn(shown, "helm", "HELM");
    auto gem = std::make_shared<M_GemCache>();
    gem->hash = "gem";
    gem->id = "G1";
    gem->level = 1;
    helm->ListNgoc->push_back(gem);
    HeroAcademy& screen = openAcademy(shown);
    // Drops the fraction before formatting, so the expected text is made from whole numbers.
    const auto shownAs = [](float value) {
        return C_Util::formatMoneyByText(static_cast<std::int64_t>(value));
    };
    EXPECT_EQ(textOf(screen.hp), shownAs(shown->health + 100.0f));
    EXPECT_EQ(textOf(screen.str), shownAs(shown->strength + 20.0f));
    EXPECT_EQ(textOf(screen.inte), shownAs(shown->intelligence + 25.0f));
    // A second hero of the same kind and level, without items, serves as the yardstick: the
    // bonuses may appear in the panel but must not be added to the hero's own values.
    EXPECT_EQ(shown->health, hero("bare", 10)->health) << "the record is not changed";
}

// Two reasons can block the button, and the last row decides between their labels: at the cap,
// MAX_LEVEL wins over Blessed. In all three blocked rows the button is grey, while the usable one
// has an empty material name.
TEST_F(HeroAcademyTest, TheLevelButtonSaysMaxLevelAtTheCapEvenWhenBlessed) {
    struct Case {
        const char* name;
        int level;
        bool blessing;
        const char* label;
        bool clickable;
    };
    const Case cases[] = {
        {"below the cap", 10, false, "Thang_cap", true},
        {"blessed below the cap", 10, true, "Blessed", false},
        {"at the cap", kStarOneCap, false, "MAX_LEVEL", false},
        {"blessed at the cap", kStarOneCap, true, "MAX_LEVEL", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shown = own(c.name, c.level);
        shown->blessing = c.blessing;
        HeroAcademy& screen = openAcademy(shown);
        EXPECT_EQ(textOf(screen.levelUpLabel), c.label);
        EXPECT_EQ(screen.clickAble, c.clickable);
        EXPECT_EQ(screen.levelUp->gameObject()->getComponent<engine::Image>()->materialName(),
                  c.clickable ? "" : HeroAcademy::kGreyMaterial);
    }
}

TEST_F(HeroAcademyTest, NextAndPreviousWrapAroundTheRostersFilteredList) {
    const auto first = own("first", 30);
    const auto second = own("second", 20);
    const auto last = own("last", 10);
    HeroLibrary* roster = engine::Instantiate(std::string("Other/") + HeroLibrary::kTemplate)
                              ->getComponent<HeroLibrary>();
    // The mode is set before the roster becomes active, because its list is expected to be filled
    // by the activation itself. The levels 30, 20 and 10 give positions 0, 1 and 2.
    manager->status = C_Enum::status::user;
    roster->gameObject()->setActive(true);
    ASSERT_EQ(roster->ListFilter, (std::vector<std::shared_ptr<M_HeroCache>>{first, second, last}));
    HeroAcademy& screen = openAcademy(last);
    // From position 2, next wraps to 0; previous then wraps from 0 back to 2, and once more gives
    // 1.
    screen.nextHero();
    EXPECT_EQ(screen.m_HeroCache, first);
    screen.prevHero();
    EXPECT_EQ(screen.m_HeroCache, last);
    screen.prevHero();
    EXPECT_EQ(screen.m_HeroCache, second);
    // Position -1 minus one is -2, and anything below zero goes to the last entry. Wrapping with a
    // remainder of 3 would give position 1 instead, the second hero.
    screen.m_HeroCache = own("stranger", 5);
    screen.prevHero();
    EXPECT_EQ(screen.m_HeroCache, last) << "a hero not listed counts as position -1";
}

// The hero's own skill entry has an empty name, so the title has to combine the name from the
// kind's record with the level 4 stored on the hero.
TEST_F(HeroAcademyTest, TheSelectedSkillTappedAgainClosesTheBox) {
    auto* kind = manager->herosDic.find("T1");
    (*kind)->skills->at(0).sName = "Strike";
    const auto shown = own("skilled", 10);
    shown->listSkill.push_back(M_SkillCache{.id = "T1_S1", .name = "", .levels = 4});
    HeroAcademy& screen = openAcademy(shown);
    screen.showSkillDesc(0);
    EXPECT_TRUE(screen.boxSkill->activeSelf());
    EXPECT_EQ(textOf(screen.skillName), "Strike (Lv.4)");
    screen.showSkillDesc(0);
    EXPECT_FALSE(screen.boxSkill->activeSelf());
}

// Even stars from 2 upwards place the icon at -2.5 and odd ones at 2.7; star 0 is the exception,
// even but at 2.7. The second argument of setData decides only whether the name is visible: its
// text must be right even while hidden.
TEST_F(HeroAcademyTest, TheMedalFollowsItsTablesForEveryStar) {
    auto* medal = engine::Instantiate("Prefabs/medalPrf")->getComponent<medalPrf>();
    const struct {
        int star;
        float iconY;
    } cases[] = {{0, 2.7f},  {1, 2.7f}, {2, -2.5f}, {3, 2.7f}, {4, -2.5f}, {5, 2.7f},
                 {6, -2.5f}, {7, 2.7f}, {8, -2.5f}, {9, 2.7f}, {10, -2.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.star);
        medal->setData(c.star, c.star % 2 == 0);
        const auto* icon = static_cast<const engine::RectTransform*>(medal->starIcon->transform());
        EXPECT_FLOAT_EQ(icon->anchoredPosition().y, c.iconY);
        EXPECT_FLOAT_EQ(icon->anchoredPosition().x, 0.4f);
        EXPECT_EQ(medal->starName->gameObject()->activeSelf(), c.star % 2 == 0);
        EXPECT_EQ(medal->starName->text(), C_Params::HeroStarDes.at(c.star));
    }
    // Star 10 is the last index used, so these two lines also pin the end of both tables.
    EXPECT_EQ(medalPrf::star2medal[10], 1);
    EXPECT_EQ(medalPrf::star2color[10], 5);
}

// In the owned and catalogue modes the roster was the previous screen and must stay; in the other
// two it must close as well. The mode itself is expected to be the same after going back.
TEST_F(HeroAcademyTest, BackClosesWhatEachModeOpened) {
    struct Case {
        const char* name;
        C_Enum::status mode;
        bool rosterStaysOpen;
        C_Enum::status modeAfter;
    };
    const Case cases[] = {
        {"owned hero: the roster lists the owned again", C_Enum::status::user, true,
         C_Enum::status::user},
        {"catalogue kind: the roster lists the catalogue again", C_Enum::status::library, true,
         C_Enum::status::library},
        {"from a fragment: both close", C_Enum::status::fragment, false, C_Enum::status::fragment},
        {"shown for information: both close", C_Enum::status::showInfo, false,
         C_Enum::status::showInfo},
    };
    const auto shown = own("back", 10);
    // The catalogue mode shows a kind and not an owned hero, so m_Hero has to be set in addition
    // to the m_HeroCache used by the other rows.
    manager->m_Hero = *manager->herosDic.find("T1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiManager& ui = router();
        // The roster is always opened as the owned list, and the mode under test is set only
        // afterwards. Every row therefore begins with the same roster, and only the detail screen
        // and onBack meet the changed mode.
        manager->status = C_Enum::status::user;
        ui.showHeroLibrary(true);
        manager->status = c.mode;
        manager->m_HeroCache = shown;
        ui.showHeroAcademy(true);
        ASSERT_TRUE(ui.HeroAcademyUI->activeSelf());
        HeroAcademy::instance->onBack();
        EXPECT_FALSE(ui.HeroAcademyUI->activeSelf());
        EXPECT_EQ(ui.HeroLibraryUI->activeSelf(), c.rosterStaysOpen);
        EXPECT_EQ(manager->status, c.modeAfter);
        // Two of the rows leave the roster open; closing it here gives the next row the same
        // starting point.
        ui.showHeroLibrary(false);
    }
}

}  // namespace

namespace {

TEST_F(HeroAcademyTest, TheModelTapTargetShowsOnlyWhenTheModelTemplateExists) {
    // Registers a model for T1 alone. T2 therefore stands for a kind whose model is absent, and
    // the third id checks that a name containing path parts is turned down even though the kind
    // itself exists.
    engine::Templates::add("Prefabs/Hero/T1", [](const engine::Template&) {
        return engine::GameObject::create<engine::RectTransform>("Model");
    });
    addHeroKind("../T1", 1, 6);  // an id that is no plain name never becomes a path
    const struct {
        const char* kind;
        bool shown;
    } cases[] = {{"T1", true}, {"T2", false}, {"../T1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        HeroAcademy& screen = openAcademy(own(std::string("m-") + c.kind, 3, c.kind));
        EXPECT_EQ(screen.heroBtn->gameObject()->activeSelf(), c.shown);
        // The old model is removed only when a frame passes. Counting the children before that
        // could still include the T1 model while T2 is shown, giving 1 where 0 is expected.
        engine.step();  // the previous model goes
        EXPECT_EQ(screen.hrSpine->transform()->childCount(), c.shown ? 1 : 0);
    }
}

}  // namespace
