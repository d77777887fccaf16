// The battle screen effects: the cut-in by side and speed, its anchors, the dark layer and
// the shakes.

#include <gtest/gtest.h>

#include "battle/BattleStartup.h"
#include "battle/C_Hero.h"
#include "battle/CanvasFx.h"
#include "battle/CanvasFxTemplate.h"
#include "data/M_Character.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCatalog.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"

namespace {

// Builds the battle's effect canvas and starts its routines directly on the scheduler, then checks
// the objects they show, move and hide as frames pass. Tests of the cut-in use a second canvas
// that has its own anchors but shares the overlays and the portrait with the first, so either
// canvas can be observed through the same objects. Starting a routine runs it up to its first
// wait, and several checks rely on that by looking before a frame is stepped.
class ScreenEffects : public testing_support::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        // H1 and H2 get a portrait sprite here. H3 is left without one on purpose, for the test of
        // kinds that get no cut-in.
        engine::SpriteCatalog::define("Sprites/Hero/H1", {});
        engine::SpriteCatalog::define("Sprites/Hero/H2", {});
        engine::GameObject* battle = engine::GameObject::create("FightingP2");
        root = buildCanvasFx(*battle);
        canvas = root->getComponent<CanvasFx>();
    }

    /// A canvas of its own with anchors for H1 (plain) and H2 (mirrored).
    CanvasFx* canvasWithAnchors() {
        engine::GameObject* object = engine::GameObject::create("CutIns");
        // The object stays inactive while it is filled, so that the component wakes with lstPos
        // complete. Its dicPos, keyed by id, is expected to hold both anchors after activation.
        object->setActive(false);
        auto* own = object->addComponent<CanvasFx>();
        own->dark = canvas->dark;
        own->ultimate = canvas->ultimate;
        own->heroImg = canvas->heroImg;
        for (const auto& [id, mirrored] : {std::pair{"H1", false}, std::pair{"H2", true}}) {
            engine::GameObject* anchor = engine::GameObject::create(std::string("Pos") + id);
            own->lstPos.push_back({id, anchor->transform(), mirrored});
        }
        object->setActive(true);
        return own;
    }

    static M_Character hero(const char* id, int team) {
        M_Character character;
        character.id = id;
        character.team = team;
        return character;
    }

    // Works for the canvas with anchors too, because both canvases point to the same ultimate
    // object.
    bool cutInShown() const { return canvas->ultimate.get()->activeSelf(); }

    GameManager* manager = nullptr;
    engine::GameObject* root = nullptr;
    CanvasFx* canvas = nullptr;
};

TEST_F(ScreenEffects, TheFirstCanvasIsTheInstanceAndItsAnchorsAreKeyedById) {
    CanvasFx* own = canvasWithAnchors();
    // A second canvas has woken by now and must not have taken the place of the first.
    EXPECT_EQ(CanvasFx::instance, canvas);
    for (const auto& overlay : {canvas->dark, canvas->ultimate}) {
        EXPECT_FALSE(overlay.get()->activeSelf()) << "hidden when idle";
        // The overlays cover the screen, so they must not catch the touches meant for what lies
        // below.
        EXPECT_FALSE(overlay.get()->getComponent<engine::Image>()->raycastTarget());
    }
    ASSERT_EQ(own->dicPos.size(), 2u);
    EXPECT_TRUE(own->dicPos.at("H2").isScale);
}

class CutInSpeed : public ScreenEffects, public ::testing::WithParamInterface<float> {};

TEST_P(CutInSpeed, TheCutInLastsTimeUltiOverTheBattleSpeed) {
    manager->myTimeScale = GetParam();
    CanvasFx* own = canvasWithAnchors();
    const double from = engine::Time::time();
    const engine::RoutineHandle cutIn = engine::scheduler().start(own->_Ultimate(hero("H1", 0)));
    EXPECT_TRUE(cutInShown());
    while (cutIn.isRunning()) engine.step();
    EXPECT_FALSE(cutInShown());
    // The 1.2 game seconds become 0.686 s at speed 1.75 and 0.48 s at 2.5. The tolerance allows
    // for a wait that ends on a frame rather than between two.
    EXPECT_NEAR(engine::Time::time() - from, 1.2 / GetParam(), 0.02 + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(BattleSpeeds, CutInSpeed, ::testing::Values(1.75f, 2.5f));

TEST_F(ScreenEffects, AFightersUltimateWaitsForTheCutInOfTheBattleCanvas) {
    registerBattleFeatures();
    // The instance is replaced by hand, since waking a second canvas leaves the first in place.
    CanvasFx::instance = canvasWithAnchors();
    const engine::RoutineHandle shown =
        engine::scheduler().start(C_Hero::ultimateScreenEffect(hero("H1", 0)));
    EXPECT_TRUE(shown.isRunning());
    EXPECT_TRUE(cutInShown());
    CanvasFx::instance = nullptr;
    const engine::RoutineHandle none =
        engine::scheduler().start(C_Hero::ultimateScreenEffect(hero("H1", 0)));
    EXPECT_FALSE(none.isRunning()) << "no canvas, nothing to wait for";
    // The hook is static and would otherwise stay set for the tests that follow.
    C_Hero::ultimateScreenEffect = nullptr;
}

TEST_F(ScreenEffects, TheRightSideAndKindsWithoutPortraitOrAnchorGetNoCutIn) {
    CanvasFx* own = canvasWithAnchors();
    engine::SpriteCatalog::define("Sprites/Hero/H9", {});
    // Each character fails one condition: H1 has portrait and anchor but stands on side 1, H3 has
    // no portrait, and H9 has a portrait but no anchor.
    for (const M_Character& character : {hero("H1", 1), hero("H3", 0), hero("H9", 0)}) {
        const engine::RoutineHandle cutIn = engine::scheduler().start(own->_Ultimate(character));
        EXPECT_FALSE(cutIn.isRunning()) << character.id << " ends in the same frame";
        EXPECT_FALSE(cutInShown());
    }
}

TEST_F(ScreenEffects, ThePortraitTakesItsAnchorAndIsMirroredWhenTheAnchorSaysSo) {
    CanvasFx* own = canvasWithAnchors();
    // The mirrored H2 goes first. As both use the same portrait, H1 then proves that the scale is
    // set back to 1 and not left at -1.
    for (const char* id : {"H2", "H1"}) {
        engine::scheduler().start(own->_Ultimate(hero(id, 0)));
        const engine::Image* portrait = own->heroImg.get();
        EXPECT_EQ(portrait->sprite(), std::string("Sprites/Hero/") + id);
        EXPECT_EQ(portrait->transform()->parent(), own->dicPos.at(id).pos.get());
        EXPECT_EQ(portrait->transform()->localScale().x, own->dicPos.at(id).isScale ? -1.0f : 1.0f);
        engine.runFor(1.0);
    }
}

TEST_F(ScreenEffects, OverlappingDarkPeriodsEndWhenTheFirstEnds) {
    manager->myTimeScale = 1.0f;
    engine::scheduler().start(canvas->_DarkScreen(1.0f));
    engine.runFor(0.4);
    // The first period runs from 0 to 1.0 s and the second from 0.4 to 1.4 s. At 1.1 s the layer
    // is already off while the second routine still waits, so overlapping periods are not counted
    // and do not extend each other.
    const engine::RoutineHandle second = engine::scheduler().start(canvas->_DarkScreen(1.0f));
    EXPECT_TRUE(canvas->dark.get()->activeSelf());
    engine.runFor(0.7);
    EXPECT_FALSE(canvas->dark.get()->activeSelf());
    EXPECT_TRUE(second.isRunning());
}

TEST_F(ScreenEffects, TheShakesSetTheirTriggersAfterTheirWait) {
    const char* const expected[] = {CanvasFx::kVibrate, CanvasFx::kVibrate2};
    for (const char* trigger : expected) {
        // Comparing pointers is enough here, because trigger is copied from an element of this
        // same array.
        engine::Routine shake =
            trigger == expected[0] ? canvas->_VibrateScreen(0.35f) : canvas->_VibrateScreen2(0.35f);
        engine::scheduler().start(std::move(shake));
        engine.runFor(0.1);
        EXPECT_EQ(canvas->posHero.get()->currentStateName(), "Idle");
        engine.runFor(0.2);
        EXPECT_EQ(canvas->posHero.get()->currentStateName(), trigger);
        // Gives the state machine time to return to Idle, which the next round expects at its
        // start.
        engine.runFor(1.0);
    }
}

}  // namespace
