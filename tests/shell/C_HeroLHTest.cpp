// The hero avatar cell filled from a battle character, an owned hero and a hero kind.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ShellFixture.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "shell/C_HeroLH.h"
#include "shell/C_Node.h"
#include "shell/NotiManager.h"
#include "support/LogCapture.h"

namespace {

using shell_test::ShellFixture;

class HeroCell : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        for (int tier = 0; tier <= 6; ++tier)
            sprite("Sprites/AvBackGround/CBC" + std::to_string(tier));
        for (const char* path :
             {"Sprites/Avatar/atT1001", "Sprites/Avatar/atT1000", "Sprites/Kingdom/48/48_2",
              "Sprites/Element/48/48_403", "Sprites/Kingdom/48/48_9", "Sprites/Element/48/48_409"})
            sprite(path);
        auto kind = std::make_shared<M_Hero>();
        kind->id = "T1001";
        kind->kingdom = "2";
        kind->element = "403";
        kind->star = 3;
        kind->maxStar = 10;
        manager->herosDic.add("T1001", kind);
        auto strongest = std::make_shared<M_Hero>(*kind);
        strongest->level = 180;
        manager->MaxStatHero.add("T1001", strongest);

        engine::Templates::add("Prefabs/C_HeroLH", &C_HeroLH::build);
        cell = engine::Instantiate("Prefabs/C_HeroLH")->getComponent<C_HeroLH>();
    }
    static void sprite(const std::string& path) {
        engine::SpriteInfo info;
        info.width = 4;
        info.height = 4;
        engine::SpriteCatalog::define(path, info);
    }
    static std::shared_ptr<M_Character> fighter(
        int star, C_Enum::CharacterType type = C_Enum::CharacterType::Hero) {
        auto c = std::make_shared<M_Character>();
        c->id = "T1001";
        c->type = type;
        c->star = star;
        c->level = 42;
        c->kingdom = "9";
        c->element = "409";
        return c;
    }
    std::string frame() const { return cell->fAvatar->sprite(); }
    bool starMark() const { return cell->avImg->gameObject()->activeSelf(); }

    C_HeroLH* cell = nullptr;
};

TEST_F(HeroCell, BattleCharactersTakeTheirTierStarMarkAndKindFromTheHeroTable) {
    const struct {
        int star;
        const char* frame;
        bool mark;
    } cases[] = {{0, "CBC0", false}, {1, "CBC1", false}, {4, "CBC2", true},
                 {5, "CBC3", false}, {6, "CBC3", true},  {11, "CBC6", false}};
    for (const auto& c : cases) {
        cell->SetCharacter(fighter(c.star));
        EXPECT_EQ(frame(), std::string("Sprites/AvBackGround/") + c.frame) << c.star;
        EXPECT_EQ(starMark(), c.mark) << c.star;
    }
    EXPECT_EQ(cell->kingdomImg->sprite(),
              "Sprites/Kingdom/48/48_2");  // the kind's, not the fighter's
    EXPECT_EQ(cell->lvTxt->text(), "Lv.42");

    cell->SetCharacter(fighter(2, C_Enum::CharacterType::Creep));
    EXPECT_EQ(cell->kingdomImg->sprite(), "Sprites/Kingdom/48/48_9");
    EXPECT_EQ(cell->elementImg->sprite(), "Sprites/Element/48/48_409");
}

TEST_F(HeroCell, AMissingPortraitFallsBackAndDarkGateEnemiesHideTheirLevel) {
    auto creep = fighter(2, C_Enum::CharacterType::Creep);
    creep->id = "C404";
    creep->team = 1;
    testing_support::ScopedLogCapture log;  // the missing sprite is reported by the loader
    cell->SetCharacter(creep);
    EXPECT_EQ(cell->avatarImg->sprite(), "Sprites/Avatar/atT1000");
    EXPECT_TRUE(cell->lvTxt->gameObject()->activeSelf());

    manager->typeBattle = static_cast<int>(C_Enum::ETeamType::DARK_GATE);
    cell->SetCharacter(creep);
    EXPECT_FALSE(cell->lvTxt->gameObject()->activeSelf());
    creep->team = 0;
    cell->SetCharacter(creep);
    EXPECT_TRUE(cell->lvTxt->gameObject()->activeSelf());
}

TEST_F(HeroCell, OwnedHeroesBindTheirBadgeAndClicksHandThemBack) {
    auto* badges = engine::GameObject::create("NotiManager")->addComponent<NotiManager>();
    badges->UpdateTree("hero_acadamy", "");

    auto owned = std::make_shared<M_HeroCache>();
    owned->id = "T1001";
    owned->hash = "h77";
    owned->star = 6;
    owned->level = 9;
    owned->blessing = true;
    cell->Set(owned, true);
    EXPECT_EQ(frame(), "Sprites/AvBackGround/CBC3");
    EXPECT_TRUE(starMark());
    EXPECT_EQ(cell->kingdomImg->sprite(), "Sprites/Kingdom/48/48_2");
    EXPECT_EQ(cell->lvTxt->text(), "Lv.9");
    EXPECT_EQ(cell->lvTxt->color(), (engine::Color{0.3f, 0.97f, 1.0f, 1.0f}));
    ASSERT_NE(cell->badge(), nullptr) << "the template carries the badge";
    EXPECT_EQ(cell->badge()->id, "hero_acadamy#h77");
    ASSERT_NE(badges->tree.find("hero_acadamy#h77"), nullptr);
    engine::GameObject* dot = cell->badge()->noti.get();
    ASSERT_NE(dot, nullptr);
    EXPECT_FALSE(dot->activeSelf());
    badges->RecNoti(true, {"hero_acadamy#h77"});
    EXPECT_TRUE(dot->activeSelf()) << "the hero's notice lights the cell's dot";

    std::shared_ptr<M_HeroCache> clicked;
    cell->SetCallback([&](std::shared_ptr<M_HeroCache> h) { clicked = std::move(h); });
    cell->OnClick();
    EXPECT_EQ(clicked, owned);
}

TEST_F(HeroCell, AStarBeyondTheTableIsLoggedAndShownAtTheTopTier) {
    auto owned = std::make_shared<M_HeroCache>();
    owned->id = "T1001";
    owned->star = 14;
    testing_support::ScopedLogCapture log;
    cell->Set(owned, false);
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(frame(), "Sprites/AvBackGround/CBC6");
}

TEST_F(HeroCell, HeroKindsUseTheTierOfTheirModeAndShowTheMaximumLevel) {
    const M_Hero& kind = **manager->herosDic.find("T1001");
    cell->Set(kind, C_Enum::status::library);
    EXPECT_EQ(frame(), "Sprites/AvBackGround/CBC5");  // max star 10
    EXPECT_TRUE(starMark());
    EXPECT_EQ(cell->lvTxt->text(), "Lv.180");

    cell->Set(kind, C_Enum::status::showInfo);
    EXPECT_EQ(frame(), "Sprites/AvBackGround/CBC2");  // star 3
    testing_support::ScopedLogCapture log;            // "CBC-1" is not a sprite
    cell->Set(kind, C_Enum::status::user);
    EXPECT_EQ(frame(), "Sprites/AvBackGround/CBC2");  // kept
}

TEST_F(HeroCell, DimmingTintsEveryLayerAndResetUndoesTheMarks) {
    cell->ChooseHero(true);
    cell->lockHero(true);
    cell->showPlusIcon(true);
    cell->setColorDim(true);
    EXPECT_TRUE(cell->isDim);
    EXPECT_FLOAT_EQ(cell->fAvatar->color().a, 0.5f);
    EXPECT_FLOAT_EQ(cell->plus->getComponent<engine::Image>()->color().a, 0.5f);
    EXPECT_FLOAT_EQ(cell->avatarImg->color().a, 1.0f);  // the portrait is not dimmed

    cell->resetUi();
    EXPECT_FALSE(cell->imgChoose->activeSelf());
    EXPECT_FALSE(cell->imgLock->activeSelf());
    EXPECT_TRUE(cell->plus->activeSelf());  // the plus icon is not a reset mark
    EXPECT_FLOAT_EQ(cell->fAvatar->color().a, 1.0f);
}

}  // namespace
