// Energy orbs and mana on the battle view's own board and playback: which fighters an element's
// orbs reach within a turn, and what energy and skill its eaten gems pay to heroes, the sage
// and the celestial, with shipped fighters entered by the battle's own team set-up and the
// view's own sage and celestial panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "BoardScreenFixture.h"
#include "battle/C_ActiveSkill.h"
#include "battle/C_Magician.h"
#include "battle/C_Sage.h"
#include "battle/FighterTemplate.h"
#include "battle/I_HeroControl.h"
#include "battle/PlayGame.h"
#include "battle/animations/FighterScriptSettings.h"
#include "heroes/M_Sage.h"
#include "platform/media/MediaContent.h"
#include "platform/ui/Image.h"
#include "shell/TextImage.h"

namespace {

using namespace board_test;

// Measures how an element's orbs and mana are shared out among living heroes, the sage, the
// celestial and the skill button. SetUp enters the player's side through the battle's own calls
// and gives the five pools an orb that stays in flight, so sendOrb can count launches as a
// difference in pool use. payMana runs the payout to its end, and the tests read the fighters'
// gauges afterwards. The SkillHero counters add up over a turn, so a test that wants a new turn
// calls ResetNewTurn. A second fixture checks the praise words shown for a large move.
constexpr const char* kSlowOrb = "Tests/SlowOrb";

/// A sage slot holding a skill, with room for any energy the cases pay.
M_Magician skillSlot(const char* id, C_Enum::SageType type) {
    M_Magician slot;
    slot.isEx = true;
    slot.max_ep = 1000;
    slot.sageSkill.id = id;
    slot.sageSkill.type = type;
    return slot;
}

class EnergyOrbsTest : public BoardScreenTest {
protected:
    void SetUp() override {
        engine::media::setContentFolder(QUORLITH_SOURCE_DIR "/content");
        FighterScriptSettings::reset();
        buildBattleView();
        FighterTemplate::registerAll();
        battle = battlePlayback;
        controller->MinMaxTimeMoveBui = {0.0f, 0.0f};
        controller->Speed_Board = 2.0f;
        // Orbs that stay in flight, so the ones in use are the ones launched.
        engine::Templates::add(kSlowOrb, [](const engine::Template&) {
            engine::GameObject* object = engine::GameObject::create(kSlowOrb);
            auto* orb = object->addComponent<C_EFE>();
            orb->type = C_EFE::Type::Time;
            orb->value = 1000.0f;
            return object;
        });
        for (Pooling<C_EFE>* pool : pools()) pool->Set(kSlowOrb);
        enterSides();
        gem = engine::GameObject::create("Dot (0,0)");
    }
    void TearDown() override {
        FighterScriptSettings::reset();
        engine::media::setContentFolder("content");
    }

    /// The player's sage (one active skill, one ultimate) and celestial (an ultimate), entered
    /// as a fight's join enters them.
    void enterSides() {
        M_Sage sageRecord;
        sageRecord.actor_id = "sage";
        sageRecord.type = C_Enum::CharacterType::Sage;
        sageRecord.a_skills = {skillSlot("SA0001", C_Enum::SageType::Active)};
        sageRecord.u_skills = {skillSlot("SS0001", C_Enum::SageType::Ultimate)};
        M_Sage celestialRecord;
        celestialRecord.actor_id = "celestial";
        celestialRecord.type = C_Enum::CharacterType::Cel;
        celestialRecord.u_skills = {skillSlot("SS0001", C_Enum::SageType::Ultimate)};
        battle->RecSage(&sageRecord, nullptr);
        battle->RecCel(&celestialRecord, nullptr);
        // Three members: the sage, the celestial and the sage's one active skill. They may be
        // entered over later frames, so the views are read only once the groups are full.
        runUntil([&] { return sideGroupSize() == 3; }, 1.0);
        sage = dynamic_cast<C_Sage*>(battle->sageLObj.get());
        celestial = dynamic_cast<C_Sage*>(battle->celLObj.get());
        ASSERT_NE(sage, nullptr);
        ASSERT_NE(celestial, nullptr);
        ASSERT_NE(sage->magician.get(), nullptr);
        ASSERT_NE(celestial->magician.get(), nullptr);
        // activeSkillEnergy and resetSides take the front of this list, so it must not be empty.
        ASSERT_EQ(sage->PO.inUse().size(), 1u);
    }
    std::size_t sideGroupSize() const {
        std::size_t size = 0;
        for (const char* key : {"0Magic", "0ActiveSkill"}) {
            const auto group = battle->dicElmHero.find(key);
            if (group != battle->dicElmHero.end()) size += group->second.size();
        }
        return size;
    }

    /// A shipped hero of the element's group with the skill gauge given, entered as the
    /// battle enters its team.
    I_HeroControl* addHero(const std::string& id, const char* element, int skill) {
        auto hero = std::make_shared<M_Character>();
        hero->isEx = true;
        hero->actor_id = id;
        hero->id = "T1009";
        hero->element = element;
        hero->max_hp = hero->current_hp = 1000;
        hero->max_ep = 1000;
        hero->max_skill = 10;
        hero->current_skill = skill;
        battle->RecTeam({std::move(hero)}, {});
        runUntil([&] { return battle->heroView(id) != nullptr; }, 5.0);
        I_HeroControl* view = battle->heroView(id);
        EXPECT_NE(view, nullptr) << id;
        return view;
    }
    // Takes the hero out of its element group first, while the view can still supply the
    // character, then destroys the view and drops the id. The step lets the destruction take
    // effect before the next hero enters.
    void removeHero(const std::string& id) {
        if (I_HeroControl* view = battle->heroView(id)) {
            battle->RemoveElmHero(view->character());
            engine::Destroy(view->GetGameObject());
        }
        battle->Objs.erase(id);
        engine.step();
    }
    std::int32_t sageEnergy() const { return sage->magician.get()->magician.Current_ep(); }
    std::int32_t celestialEnergy() const {
        return celestial->magician.get()->magician.Current_ep();
    }
    std::int32_t activeSkillEnergy() const {
        return sage->PO.inUse().front().get()->magician.Current_ep();
    }
    // The sage side lives through the whole table while heroes are replaced, so its energy is set
    // back to 0 before each case.
    void resetSides() {
        sage->magician.get()->magician.Current_ep(0);
        celestial->magician.get()->magician.Current_ep(0);
        sage->PO.inUse().front().get()->magician.Current_ep(0);
    }

    std::array<Pooling<C_EFE>*, 5> pools() const {
        return {&controller->POFires, &controller->POForest, &controller->POIce,
                &controller->POLight, &controller->POGround};
    }
    int orbsInFlight() const {
        int count = 0;
        for (const Pooling<C_EFE>* pool : pools()) count += pool->Count();
        return count;
    }
    /// Sends one orb and returns how many orbs it launched.
    int sendOrb(PuzzleType element) {
        // The difference equals the launches only while no orb lands in between, which the
        // long-lived test orb ensures.
        const int before = orbsInFlight();
        runToEnd(controller->MEC_MoveBuiToHero(element, 1, gem, 0));
        runUntil([] { return true; });
        for (int i = 0; i < 3; ++i) engine.step();  // the sage side waits one more frame
        return orbsInFlight() - before;
    }
    void payMana(PuzzleType element, int gems) {
        runToEnd(controller->ChangeManaToHero(element, gems, 0.5f, 0));
        // The sage side's payment can outlast the routine just finished, so its wait is stepped
        // through here as well; at speed 2.0 it is 0.5 / 2.0 = 0.25 s.
        for (int i = 0; i < 60; ++i) engine.step();  // the sage side's own 0.5 / SB
    }

    PlayGame* battle = nullptr;
    C_Sage* sage = nullptr;
    C_Sage* celestial = nullptr;
    engine::GameObject* gem = nullptr;
};

TEST_F(EnergyOrbsTest, SixFireGemsSendFourOrbsToEachLivingHeroAndTheRestToTheSageSide) {
    addHero("fire1", "E401", 0);
    addHero("fire2", "E401", 0);
    // Entered like the others and marked dead afterwards; the expected 2 per orb, not 3, shows
    // that it is passed over.
    addHero("fireDead", "E401", 0)->isDie = true;
    // Two living heroes per orb, then the sage, the celestial and the skill buttons.
    const int expected[] = {2, 2, 2, 2, 3, 3};
    // Orbs 1 to 4 fly to the two living heroes, one each. From orb 5 on the heroes have had their
    // four, and the three members of the sage side receive one each.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sendOrb(PuzzleType::FIRE), expected[i]) << "orb " << i + 1;
    EXPECT_EQ(controller->SkillHeroFire, 6);
    controller->ResetNewTurn();
    EXPECT_EQ(controller->SkillHeroFire, 0);
    // The count is back at 0, so this is orb 1 of the new turn and goes to the heroes again.
    EXPECT_EQ(sendOrb(PuzzleType::FIRE), 2);
}

TEST_F(EnergyOrbsTest, OrbsWithoutHeroesOfTheirElementOrOfNoElementGoWhereTheyShould) {
    EXPECT_EQ(sendOrb(PuzzleType::ICE), 3);  // no ICE hero: the sage side
    EXPECT_EQ(sendOrb(PuzzleType::Bomb), 0);
    EXPECT_EQ(controller->SkillHeroIce, 1);
}

TEST_F(EnergyOrbsTest, ReusedOrbsGoBackToTheirPool) {
    // Puts the board's own orb back for FIRE, since the slow one would not land within the wait.
    controller->POFires.Set(BoardTemplates::kOrbFire);
    addHero("fire1", "E401", 0);
    sendOrb(PuzzleType::FIRE);
    runUntil([&] { return orbsInFlight() == 0; }, 5.0);
    EXPECT_EQ(controller->POFires.unUse().size(), 1u);
    sendOrb(PuzzleType::FIRE);
    EXPECT_EQ(controller->POFires.unUse().size(), 0u);  // the same orb flies again
}

TEST_F(EnergyOrbsTest, ManaOfEatenGemsAsATable) {
    // A paid hero gains 10 energy and 1 skill a gem. Skill beyond 5 overflows, but by no more than
    // the gems eaten, and each unit pays the sage 8 and the celestial 4. Gauge 3 with five gems: 8
    // - 5 = 3, so 24 and 12. Gauge 7 with two gems: 9 - 5 = 4, held to 2, so 16 and 8. With no
    // hero of the element, one gem pays 12, 5 and 5.
    const struct {
        const char* name;
        PuzzleType element;
        const char* heroElement;  // or nullptr: no hero
        int skill;
        bool active;
        int gems;
        int heroEnergy, heroSkill, sageEnergy, celestialEnergy, skillEnergy;
    } cases[] = {
        {"five FIRE, gauge 0", PuzzleType::FIRE, "E401", 0, true, 5, 50, 5, 0, 0, 0},
        {"five FIRE, gauge 3", PuzzleType::FIRE, "E401", 3, true, 5, 50, 8, 24, 12, 0},
        {"gauge above the bar", PuzzleType::FIRE, "E401", 7, true, 2, 20, 9, 16, 8, 0},
        {"no ICE hero", PuzzleType::ICE, nullptr, 0, true, 1, 0, 0, 12, 5, 5},
        {"FOREST gauge 3, four gems", PuzzleType::FOREST, "E403", 3, true, 4, 40, 7, 16, 8, 0},
        {"inactive hero", PuzzleType::FOREST, "E403", 3, false, 4, 0, 3, 16, 8, 0},
        {"no gems", PuzzleType::FIRE, "E401", 5, true, 0, 0, 5, 0, 0, 0},
    };
    int entered = 0;
    for (const auto& c : cases) {
        resetSides();
        const std::string id = "hero" + std::to_string(entered++);
        I_HeroControl* hero = c.heroElement ? addHero(id, c.heroElement, c.skill) : nullptr;
        // An inactive hero gets nothing itself, yet its gauge still sets the overflow: 3 + 4 - 5 =
        // 2, so 16 and 8.
        if (hero) hero->GetGameObject()->setActive(c.active);
        payMana(c.element, c.gems);
        if (hero) {
            EXPECT_EQ(hero->character().Current_ep(), c.heroEnergy) << c.name;
            EXPECT_EQ(hero->character().current_skill, c.heroSkill) << c.name;
        }
        EXPECT_EQ(sageEnergy(), c.sageEnergy) << c.name;
        EXPECT_EQ(celestialEnergy(), c.celestialEnergy) << c.name;
        EXPECT_EQ(activeSkillEnergy(), c.skillEnergy) << c.name;
        if (hero) removeHero(id);
    }
}

TEST_F(EnergyOrbsTest, TheLastMemberDecidesTheOverflow) {
    addHero("first", "E401", 4);  // would overflow by 4 on its own
    addHero("last", "E401", 0);
    // The first hero reaches 4 + 5 = 9, an overflow of 4 worth 32 to the sage. The last reaches 0
    // + 5 = 5, no overflow, and its result is the one used.
    payMana(PuzzleType::FIRE, 5);
    EXPECT_EQ(sageEnergy(), 0);
}

TEST_F(EnergyOrbsTest, AnEndedBattlePaysNothing) {
    I_HeroControl* hero = addHero("fire1", "E401", 0);
    ASSERT_NE(hero, nullptr);
    // The fighter is kept past its battle, so what the pay did to it can be read.
    const engine::ObjRef<engine::GameObject> kept(hero->GetGameObject());
    // Moves the hero out from under the battle, so destroying the battle does not destroy it too.
    kept.get()->transform()->setParent(nullptr, true);
    engine::RoutineHandle pay =
        engine::scheduler().start(controller->ChangeManaToHero(PuzzleType::FIRE, 5, 0.5f, 0));
    // Destroyed while the payout is still waiting; the routine has to end without paying the hero.
    engine::Destroy(battle->gameObject());
    runUntil([&] { return !pay.isRunning(); });
    ASSERT_NE(kept.get(), nullptr);
    EXPECT_EQ(hero->character().Current_ep(), 0);
    EXPECT_EQ(hero->character().current_skill, 0);
}

}  // namespace

namespace {

using namespace board_test;

class PraiseWordTest : public BoardScreenTest {
protected:
    void SetUp() override {
        TextImage::registerTemplate();  // with the shell's start-up list
        buildBattleView();
    }
};

TEST_F(PraiseWordTest, ABigMoveShowsAPraiseWordFromTheFourthSpriteOnUntilTheTurnEnds) {
    const std::vector<std::string> sprites = controller->listTextSprite;
    ASSERT_GT(sprites.size(), 3u) << "the battle view's praise words";
    // 20 shows nothing and 21 shows a word, so the threshold lies between them.
    controller->InstantieText({1.0f, 2.0f, 0.0f}, 20);
    EXPECT_TRUE(controller->listFxBui.empty());
    // The sprite may differ from call to call, so ten words are made and each must lie at index 3
    // or later.
    for (int i = 0; i < 10; ++i) controller->InstantieText({1.0f, 2.0f, 0.0f}, 21);
    ASSERT_EQ(controller->listFxBui.size(), 10u);
    for (const auto& ref : controller->listFxBui) {
        const std::string sprite = ref.get()->getComponent<engine::Image>()->sprite();
        const auto at = std::find(sprites.begin(), sprites.end(), sprite);
        ASSERT_NE(at, sprites.end()) << sprite;
        EXPECT_GE(at - sprites.begin(), 3) << sprite;
    }
    const engine::ObjRef<engine::GameObject> word = controller->listFxBui.front();
    EXPECT_EQ(word.get()->transform()->parent(), controller->CanvasUI->transform());
    expectAt(word.get()->transform()->position(), {1.0f, 2.0f, 0.0f});
    // The list is emptied at once, but the object itself is checked after the next step, which is
    // why a reference to it was kept.
    controller->ResetNewTurn();
    EXPECT_TRUE(controller->listFxBui.empty());
    engine.step();
    EXPECT_EQ(word.get(), nullptr);
}

}  // namespace
