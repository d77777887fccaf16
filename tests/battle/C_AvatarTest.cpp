// The versus intro's portrait cell filled from fighters' records.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/C_Avatar.h"
#include "heroes/M_Hero.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

class VersusCell : public testing_support::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        for (int tier = 0; tier <= 6; ++tier)
            sprite("Sprites/AvBackGround/CBC" + std::to_string(tier));
        for (const char* path :
             {"Sprites/Avatar/atT1001", "Sprites/Avatar/atM2001", "Sprites/Kingdom/48/48_2",
              "Sprites/Element/48/48_403", "Sprites/Kingdom/48/48_9", "Sprites/Element/48/48_409"})
            sprite(path);
        auto kind = std::make_shared<M_Hero>();
        kind->id = "T1001";
        kind->kingdom = "2";
        kind->element = "403";
        manager->herosDic.add("T1001", kind);
        engine::Templates::add("Prefabs/C_Avatar", &C_Avatar::build);
        cell = engine::Instantiate("Prefabs/C_Avatar")->getComponent<C_Avatar>();
    }
    static void sprite(const std::string& path) {
        engine::SpriteInfo info;
        info.width = 4;
        info.height = 4;
        engine::SpriteCatalog::define(path, info);
    }
    static M_Character fighter(int star, C_Enum::CharacterType type = C_Enum::CharacterType::Hero,
                               std::string id = "T1001") {
        M_Character c;
        c.id = std::move(id);
        c.type = type;
        c.star = star;
        c.level = 42;
        c.kingdom = "9";
        c.element = "409";
        return c;
    }

    GameManager* manager = nullptr;
    C_Avatar* cell = nullptr;
};

TEST_F(VersusCell, TheFrameFollowsTheStarCountWithTheExtraPieceForEvenCounts) {
    const struct {
        int star;
        const char* frame;
        bool piece;
    } cases[] = {{0, "CBC0", false}, {1, "CBC1", false}, {2, "CBC1", true},
                 {4, "CBC2", true},  {5, "CBC3", false}, {6, "CBC3", true}};
    for (const auto& c : cases) {
        cell->SetCharacter(fighter(c.star));
        EXPECT_EQ(cell->fAvatar->sprite(), std::string("Sprites/AvBackGround/") + c.frame)
            << c.star;
        EXPECT_EQ(cell->avImg->gameObject()->activeSelf(), c.piece) << c.star;
    }
}

TEST_F(VersusCell, AHeroShowsItsKindsBadgesAndAMonsterItsOwn) {
    cell->SetCharacter(fighter(3));
    EXPECT_EQ(cell->kingdomImg->sprite(), "Sprites/Kingdom/48/48_2");
    EXPECT_EQ(cell->elementImg->sprite(), "Sprites/Element/48/48_403");
    EXPECT_EQ(cell->avatarImg->sprite(), "Sprites/Avatar/atT1001");
    EXPECT_EQ(cell->lvTxt->text(), "Lv.42");

    cell->SetCharacter(fighter(3, C_Enum::CharacterType::Creep, "M2001"));
    EXPECT_EQ(cell->kingdomImg->sprite(), "Sprites/Kingdom/48/48_9");
    EXPECT_EQ(cell->elementImg->sprite(), "Sprites/Element/48/48_409");
    EXPECT_EQ(cell->avatarImg->sprite(), "Sprites/Avatar/atM2001");
}

TEST_F(VersusCell, NoLevelAndMissingSpritesLeaveWhatTheCellShowed) {
    cell->SetCharacter(fighter(3));
    M_Character unknown = fighter(14, C_Enum::CharacterType::Creep, "M404");
    unknown.level = -1;
    unknown.kingdom = "77";
    cell->SetCharacter(unknown);
    EXPECT_EQ(cell->lvTxt->text(), "Lv.42");
    EXPECT_EQ(cell->fAvatar->sprite(), "Sprites/AvBackGround/CBC2");
    EXPECT_EQ(cell->kingdomImg->sprite(), "Sprites/Kingdom/48/48_2");
    EXPECT_EQ(cell->avatarImg->sprite(), "Sprites/Avatar/atT1001");
    EXPECT_TRUE(cell->avImg->gameObject()->activeSelf());
}

TEST_F(VersusCell, AHeroWithoutAKindIsLoggedAndShowsItsOwnBadges) {
    testing_support::ScopedLogCapture log;
    M_Character stray = fighter(1);
    stray.id = "T9999";
    cell->SetCharacter(stray);
    EXPECT_EQ(cell->kingdomImg->sprite(), "Sprites/Kingdom/48/48_9");
    EXPECT_TRUE(log.contains("no hero kind T9999"));
}

}  // namespace
