// Energy orbs and mana on the battle view's own board and playback: which fighters an element's
// orbs reach within a turn, and what energy and skill its eaten gems pay to heroes, the sage
// and the celestial, with bare fighter views and stand-in sage panels.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "BoardScreenFixture.h"
#include "battle/C_HeroStandIn.h"
#include "battle/I_SageControl.h"
#include "battle/PlayGame.h"
#include "platform/ui/Image.h"
#include "shell/TextImage.h"

namespace {

using namespace board_test;

constexpr const char* kSlowOrb = "Tests/SlowOrb";

/// A sage or celestial panel that keeps its energy and its active skills' energy.
class SidePanel : public engine::Behaviour, public I_SageControl {
public:
    C_Enum::CharacterType kind = C_Enum::CharacterType::Sage;
    std::int32_t energy = 0;
    std::int32_t activeEnergy = 0;

    void Play(const engine::ParamValue&, bool, bool, const engine::ParamObject*) override {}
    void ChangeEp() override {}
    void PushChangeEp(const M_Prop&) override {}
    bool IsPlay() override { return true; }
    engine::GameObject* GetPosSkill() override { return gameObject(); }
    engine::GameObject* GetGameObject() override { return gameObject(); }
    engine::GameObject* GetAnimObj() override { return gameObject(); }
    void ChangeEp(std::int32_t value) override { energy += value; }
    C_Enum::CharacterType type() const override { return kind; }
    void set(const M_Sage&) override {}
    void Clear() override {}
    bool CheckSkill(const engine::ParamValue&) override { return true; }
    void ChangeEpAs(std::int32_t value, std::int32_t) override { activeEnergy += value; }
    engine::GameObject* GetASObj(std::int32_t) override { return gameObject(); }
};

class EnergyOrbsTest : public BoardScreenTest {
protected:
    void SetUp() override {
        buildBattleView();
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
        sage = addSide("sage", C_Enum::CharacterType::Sage);
        celestial = addSide("celestial", C_Enum::CharacterType::Cel);
        battle->dicElmHero["0ActiveSkill"].emplace_back("skills", 9.0f, 0.0f, 0.0f);
        gem = engine::GameObject::create("Dot (0,0)");
    }

    C_HeroStandIn* addHero(const std::string& id, const std::string& group, int skill) {
        engine::GameObject* object = engine::GameObject::create(id);
        auto* hero = object->addComponent<C_HeroStandIn>();
        hero->record.actor_id = id;
        hero->record.current_skill = skill;
        hero->record.max_ep = 1000;
        battle->Objs[id] = hero;
        battle->dicElmHero[group].emplace_back(id, 1.0f, 2.0f, 0.0f);
        return hero;
    }
    SidePanel* addSide(const std::string& id, C_Enum::CharacterType kind) {
        engine::GameObject* object = engine::GameObject::create(id);
        auto* panel = object->addComponent<SidePanel>();
        panel->kind = kind;
        battle->Objs[id] = panel;
        battle->dicElmHero["0Magic"].emplace_back(id, 5.0f, 5.0f, 0.0f);
        return panel;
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
        const int before = orbsInFlight();
        runToEnd(controller->MEC_MoveBuiToHero(element, 1, gem, 0));
        runUntil([] { return true; });
        for (int i = 0; i < 3; ++i) engine.step();  // the sage side waits one more frame
        return orbsInFlight() - before;
    }
    void payMana(PuzzleType element, int gems) {
        runToEnd(controller->ChangeManaToHero(element, gems, 0.5f, 0));
        for (int i = 0; i < 60; ++i) engine.step();  // the sage side's own 0.5 / SB
    }

    PlayGame* battle = nullptr;
    SidePanel* sage = nullptr;
    SidePanel* celestial = nullptr;
    engine::GameObject* gem = nullptr;
};

TEST_F(EnergyOrbsTest, SixFireGemsSendFourOrbsToEachLivingHeroAndTheRestToTheSageSide) {
    addHero("fire1", "0E401", 0);
    addHero("fire2", "0E401", 0);
    addHero("fireDead", "0E401", 0)->isDie = true;
    // Two living heroes per orb, then the sage, the celestial and the skill buttons.
    const int expected[] = {2, 2, 2, 2, 3, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sendOrb(PuzzleType::FIRE), expected[i]) << "orb " << i + 1;
    EXPECT_EQ(controller->SkillHeroFire, 6);
    controller->ResetNewTurn();
    EXPECT_EQ(controller->SkillHeroFire, 0);
    EXPECT_EQ(sendOrb(PuzzleType::FIRE), 2);
}

TEST_F(EnergyOrbsTest, OrbsWithoutHeroesOfTheirElementOrOfNoElementGoWhereTheyShould) {
    EXPECT_EQ(sendOrb(PuzzleType::ICE), 3);  // no ICE hero: the sage side
    EXPECT_EQ(sendOrb(PuzzleType::Bomb), 0);
    EXPECT_EQ(controller->SkillHeroIce, 1);
}

TEST_F(EnergyOrbsTest, ReusedOrbsGoBackToTheirPool) {
    controller->POFires.Set(BoardTemplates::kOrbFire);
    addHero("fire1", "0E401", 0);
    sendOrb(PuzzleType::FIRE);
    runUntil([&] { return orbsInFlight() == 0; }, 5.0);
    EXPECT_EQ(controller->POFires.unUse().size(), 1u);
    sendOrb(PuzzleType::FIRE);
    EXPECT_EQ(controller->POFires.unUse().size(), 0u);  // the same orb flies again
}

TEST_F(EnergyOrbsTest, ManaOfEatenGemsAsATable) {
    const struct {
        const char* name;
        PuzzleType element;
        const char* group;  // the hero's group, or nullptr for none
        int skill;
        bool active;
        int gems;
        int heroEnergy, heroSkill, sageEnergy, celestialEnergy, skillEnergy;
    } cases[] = {
        {"five FIRE, gauge 0", PuzzleType::FIRE, "0E401", 0, true, 5, 50, 5, 0, 0, 0},
        {"five FIRE, gauge 3", PuzzleType::FIRE, "0E401", 3, true, 5, 50, 8, 24, 12, 0},
        {"gauge above the bar", PuzzleType::FIRE, "0E401", 7, true, 2, 20, 9, 16, 8, 0},
        {"no ICE hero", PuzzleType::ICE, nullptr, 0, true, 1, 0, 0, 12, 5, 5},
        {"FOREST gauge 3, four gems", PuzzleType::FOREST, "0E403", 3, true, 4, 40, 7, 16, 8, 0},
        {"inactive hero", PuzzleType::FOREST, "0E403", 3, false, 4, 0, 3, 16, 8, 0},
        {"no gems", PuzzleType::FIRE, "0E401", 5, true, 0, 0, 5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        sage->energy = celestial->energy = sage->activeEnergy = 0;
        battle->Objs.erase("hero");
        for (const char* key : {"0E401", "0E402", "0E403"}) battle->dicElmHero.erase(key);
        C_HeroStandIn* hero = c.group ? addHero("hero", c.group, c.skill) : nullptr;
        if (hero) hero->gameObject()->setActive(c.active);
        payMana(c.element, c.gems);
        if (hero) {
            EXPECT_EQ(hero->record.Current_ep(), c.heroEnergy) << c.name;
            EXPECT_EQ(hero->record.current_skill, c.heroSkill) << c.name;
        }
        EXPECT_EQ(sage->energy, c.sageEnergy) << c.name;
        EXPECT_EQ(celestial->energy, c.celestialEnergy) << c.name;
        EXPECT_EQ(sage->activeEnergy, c.skillEnergy) << c.name;
        EXPECT_EQ(celestial->activeEnergy, 0) << c.name;
    }
}

TEST_F(EnergyOrbsTest, TheLastMemberDecidesTheOverflow) {
    addHero("first", "0E401", 4);  // would overflow by 4 on its own
    addHero("last", "0E401", 0);
    payMana(PuzzleType::FIRE, 5);
    EXPECT_EQ(sage->energy, 0);
}

TEST_F(EnergyOrbsTest, AnEndedBattlePaysNothing) {
    C_HeroStandIn* hero = addHero("fire1", "0E401", 0);
    engine::RoutineHandle pay =
        engine::scheduler().start(controller->ChangeManaToHero(PuzzleType::FIRE, 5, 0.5f, 0));
    engine::Destroy(battle->gameObject());
    runUntil([&] { return !pay.isRunning(); });
    EXPECT_EQ(hero->record.Current_ep(), 0);
}

}  // namespace

namespace {

using namespace board_test;

class PraiseWordTest : public BoardScreenTest {};

TEST_F(PraiseWordTest, ABigMoveShowsAPraiseWordFromTheFourthSpriteOnUntilTheTurnEnds) {
    engine::Templates::add("Tests/Praise", [](const engine::Template&) {
        engine::GameObject* object = engine::GameObject::create("Praise");
        object->addComponent<TextImage>()->textImage = object->addComponent<engine::Image>();
        return object;
    });
    controller->textSprite = "Tests/Praise";
    controller->listTextSprite = {"a", "b", "c", "d", "e"};
    controller->InstantieText({1.0f, 2.0f, 0.0f}, 20);
    EXPECT_TRUE(controller->listFxBui.empty());
    for (int i = 0; i < 10; ++i) controller->InstantieText({1.0f, 2.0f, 0.0f}, 21);
    ASSERT_EQ(controller->listFxBui.size(), 10u);
    for (const auto& ref : controller->listFxBui) {
        const std::string sprite = ref.get()->getComponent<engine::Image>()->sprite();
        EXPECT_TRUE(sprite == "d" || sprite == "e") << sprite;
    }
    const engine::ObjRef<engine::GameObject> word = controller->listFxBui.front();
    EXPECT_EQ(word.get()->transform()->parent(), controller->CanvasUI->transform());
    expectAt(word.get()->transform()->position(), {1.0f, 2.0f, 0.0f});
    controller->ResetNewTurn();
    EXPECT_TRUE(controller->listFxBui.empty());
    engine.step();
    EXPECT_EQ(word.get(), nullptr);
}

}  // namespace
