// The team bonus: the rule from a team's kingdoms to its bonus id, the icon's pieces per id,
// the panel's rows and its terms.
#include <gtest/gtest.h>

#include "battle/ItemIconTeamBonus.h"
#include "battle/ObjectTeamBonus.h"
#include "battle/TeamBonusUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"

namespace {

TEST(ObjectTeamBonusTest, KingdomsOfATeamGiveTheirBonusId) {
    struct Case {
        std::vector<std::string> kingdoms;
        int bonus;
    };
    const Case cases[] = {
        {{}, -1},
        {{"K1", "K2", "K3", "K4", "K5"}, -1},
        {{"K1", "K1"}, -1},
        {{"K1", "K1", "K2", "K3"}, -1},
        {{"K1", "K1", "K2", "K2", "K3"}, -1},
        {{"K1", "K1", "K1"}, 0},
        {{"K1", "K1", "K1", "K2"}, 0},
        {{"K1", "K2", "K1", "K3", "K1"}, 0},
        {{"K1", "K1", "K1", "K2", "K2"}, 1},
        {{"K2", "K2", "K1", "K1", "K1"}, 1},
        {{"K1", "K1", "K1", "K1"}, 2},
        {{"K1", "K1", "K1", "K1", "K2"}, 2},
        {{"K1", "K1", "K1", "K1", "K1"}, 3},
        // Light and dark count as kingdoms like any other.
        {{"K6", "K6", "K6"}, 0},
        {{"K7", "K7", "K6", "K6", "K6"}, 1},
        {{"K7", "K7", "K7", "K7", "K7"}, 3},
    };
    for (const Case& test : cases) {
        std::string list;
        for (const std::string& kingdom : test.kingdoms) list += kingdom + " ";
        EXPECT_EQ(ObjectTeamBonus::GetIdEffectTeam(test.kingdoms), test.bonus) << list;
    }
}

class TeamBonusViewTest : public testing_support::EngineTest {};

TEST_F(TeamBonusViewTest, TheIconShowsThePiecesOfItsBonusBlueForThreeAndTwo) {
    ItemIconTeamBonus* icon = ItemIconTeamBonus::create(nullptr, "icon");
    struct Case {
        int id;
        bool bottom, middle, top;
        const char* leftSprite;
    };
    const Case cases[] = {{-1, false, false, false, nullptr},  {0, true, true, false, nullptr},
                          {1, true, true, true, "blue_left"},  {2, true, false, true, "white_left"},
                          {3, true, true, true, "white_left"}, {7, false, false, false, nullptr}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.id);
        icon->SetData(test.id);
        EXPECT_EQ(icon->botLeft->activeSelf(), test.bottom);
        EXPECT_EQ(icon->botRight->activeSelf(), test.bottom);
        EXPECT_EQ(icon->mid->activeSelf(), test.middle);
        EXPECT_EQ(icon->topLeft->gameObject()->activeSelf(), test.top);
        EXPECT_EQ(icon->topRight->gameObject()->activeSelf(), test.top);
        if (test.leftSprite) {
            EXPECT_NE(icon->topLeft->sprite().find(test.leftSprite), std::string::npos);
        }
    }
}

TEST_F(TeamBonusViewTest, ThePanelListsEveryBonusUnderItsOwnTermWithItsTwoEffects) {
    auto* manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    for (int id = 0; id < 4; ++id) {
        KingdomBonus entry;
        entry.id = id;
        entry.desc = {"from_the_file"};
        entry.bonus = {{"label A", 10 + id}, {"label B", 5}};
        manager->ObjBonusTeam.kingdom.push_back(entry);
    }
    engine::GameObject* parent = engine::GameObject::create("Parent");
    TeamBonusUI* panel = TeamBonusUI::create(parent->transform());
    panel->gameObject()->setActive(true);
    engine.step();
    ASSERT_EQ(panel->content->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto* row =
            panel->content->getChild(i)->gameObject()->getComponent<ItemKingdomBonus>();
        EXPECT_EQ(row->descBonus->text(), "txt_bonus_team_" + std::to_string(i + 1));
        EXPECT_EQ(row->txtDamage->text(), "label A: " + std::to_string(10 + i) + "%");
        EXPECT_EQ(row->txtHp->text(), "label B: 5%");
        EXPECT_EQ(manager->ObjBonusTeam.kingdom[i].desc.front(),
                  "txt_bonus_team_" + std::to_string(i + 1));
    }
    EXPECT_EQ(panel->txt5->text(), "txt_bonus_team_5");
    EXPECT_EQ(panel->txt6->text(), "txt_bonus_team_6");
}

TEST_F(TeamBonusViewTest, ARowWithoutTwoEffectsStaysBlank) {
    ItemKingdomBonus* row = ItemKingdomBonus::create(nullptr);
    KingdomBonus entry;
    entry.desc = {"d"};
    entry.bonus = {{"only", 1}};
    row->SetData(entry);
    EXPECT_EQ(row->txtDamage->text(), "");
}

}  // namespace
