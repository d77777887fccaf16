// The hero index panel: items and gems spread over the stats, and the stat texts.

#include <gtest/gtest.h>

#include "HeroScreenFixture.h"
#include "heroes/HeroIndex.h"
#include "heroes/HeroStatTotals.h"

namespace {

class HeroIndexTest : public hero_screens::HeroScreenTest {};

TEST_F(HeroIndexTest, AnItemsAtkAndAGemsDefSpreadOverTheirStats) {
    addEquipKind("E1", 1, {{3, 10.0f}, {40, 99.0f}});
    addGemKind("G1", 1);
    manager->stoneDics.find("G1")->get()->attrByLv[1] = {M_Attribute{6, 5.0f}};
    const auto shown = own("h", 10);
    const auto item = worn(shown, "neck", "E1");
    auto gem = std::make_shared<M_GemCache>();
    gem->hash = "gem";
    gem->id = "G1";
    gem->level = 1;
    item->ListNgoc->push_back(gem);
    const HeroStatTotals own = HeroStatTotals::of(*shown);
    const HeroStatTotals total = HeroStatTotals::withItems(*shown);
    using S = HeroStatTotals;
    EXPECT_FLOAT_EQ(total.values[S::Strength], own.values[S::Strength] + 10.0f);
    EXPECT_FLOAT_EQ(total.values[S::Intelligence], own.values[S::Intelligence] + 10.0f);
    EXPECT_FLOAT_EQ(total.values[S::Armor], own.values[S::Armor] + 5.0f);
    EXPECT_FLOAT_EQ(total.values[S::MagicResistance], own.values[S::MagicResistance] + 5.0f);
    for (const S::Stat other : {S::Health, S::Dexterity, S::Agility, S::Crit, S::Tenacity})
        EXPECT_FLOAT_EQ(total.values[other], own.values[other]) << "attribute 40 adds nothing";
}

TEST_F(HeroIndexTest, TheStatTextsRoundAndMarkPercentages) {
    struct Case {
        int attribute;
        float value;
        const char* text;
    };
    const Case cases[] = {{13, 0.25f, "0.25%"}, {13, 1.0f, "1"}, {0, 1234.567f, "1234.57"},
                          {14, 1.5f, "1.5%"},   {10, 0.0f, "0"}, {9, 5.0f, "5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HeroIndex::statText(c.attribute, c.value), c.text);
    }
}

TEST_F(HeroIndexTest, ThePanelShowsTheDetailScreensOwnedHero) {
    const auto shown = own("h", 10);
    shown->crit = 0.25f;
    openAcademy(shown);
    engine::GameObject* made = engine::Instantiate(HeroIndex::kTemplate);
    ASSERT_NE(made, nullptr);
    HeroIndex* panel = made->getComponent<HeroIndex>();
    EXPECT_EQ(panel->crit->text(), "0.25%");
    EXPECT_EQ(panel->health->text(), HeroIndex::statText(0, shown->health));
}

}  // namespace
