// The raid's ranking rows and their pooled lists.
#include <gtest/gtest.h>

#include "modes/dark_gate/DarkGateFixture.h"
#include "platform/ui/SpriteCatalog.h"
#include "social/ItemEmblemGuild.h"

namespace {

using dark_gate_fixture::DarkGateTest;

// Checks ranking rows, a reward tier and the pooled list on their own, without opening the raid
// screen. Rows are created from their templates and filled with entries made by record, often
// several times over, because a pooled row must drop whatever its last entry left behind. The
// sprites they look up are defined in a shared catalog before each test and cleared after it.
class RaidRankRowsTest : public DarkGateTest {
protected:
    void SetUp() override {
        DarkGateTest::SetUp();
        // Only these paths exist, so any other name must fall back; pat0, sym0 and stT1015 are the
        // sprites used for that.
        for (const char* path :
             {"Sprites/Guild/Emblem/pat3", "Sprites/Guild/Emblem/sym7", "Sprites/Guild/Emblem/pat0",
              "Sprites/Guild/Emblem/sym0", "Sprites/Avatar/Av_profile/stT1002",
              "Sprites/Avatar/Av_profile/stT1015"})
            engine::SpriteCatalog::define(path, {.width = 4, .height = 4, .alpha = {}});
    }
    void TearDown() override {
        // The catalog is static, so sprites left in it would be seen by later tests.
        engine::SpriteCatalog::clear();
        DarkGateTest::TearDown();
    }
    C_RankL* row() {
        engine::GameObject* made = engine::Instantiate(C_RankL::kTemplate, nullptr);
        return made ? made->getComponent<C_RankL>() : nullptr;
    }
    // The type chooses the kind of row, 1 for an alliance and 0 for a player; the fixed power and
    // level are what the later checks expect.
    static M_RankL record(std::int32_t type, std::int32_t rank, std::string aId = "T1002") {
        M_RankL made;
        made.type = type;
        made.rank = rank;
        made.aId = std::move(aId);
        made.name = "Name";
        made.power = 12345;
        made.point = 999;
        made.level = 42;
        return made;
    }
    static std::string rankText(std::string_view suffix) {
        return GameManager::Translate("Rank") + std::string(suffix);
    }
};

TEST_F(RaidRankRowsTest, ARowOfAMissingEntryHidesItself) {
    C_RankL* shown = row();
    ASSERT_NE(shown, nullptr);
    M_RankL missing;
    missing.isEx = false;
    shown->fill(missing);
    EXPECT_FALSE(shown->gameObject()->activeSelf());
    // Refills the same row, since hiding must not outlast the missing entry.
    shown->fill(record(0, 3));
    EXPECT_TRUE(shown->gameObject()->activeSelf());
}

TEST_F(RaidRankRowsTest, RanksPastTheThresholdOfTheirKindShowItsPlusForm) {
    const struct {
        std::int32_t type, rank;
        const char* suffix;
    } cases[] = {
        {0, 999, " 999"},  {0, 1000, " 1000+"}, {1, 99, " 99"},
        {1, 100, " 100+"}, {2, 5000, " 5000"},
    };
    C_RankL* shown = row();
    ASSERT_NE(shown, nullptr);
    for (const auto& c : cases) {
        shown->fill(record(c.type, c.rank));
        EXPECT_EQ(shown->txtRank->text(), rankText(c.suffix)) << c.type << " " << c.rank;
    }
    // A reward tier follows the same rule as a ranking row.
    C_RankR* tier = engine::Instantiate(C_RankR::kTemplate, nullptr)->getComponent<C_RankR>();
    tier->fill(M_DGItem{.rank = 100, .rewards = {}, .type = 1});
    EXPECT_EQ(tier->number->text(), rankText(" 100+"));
}

TEST_F(RaidRankRowsTest, AnAllianceRowShowsItsEmblemAndAPlayerRowItsAvatar) {
    C_RankL* shown = row();
    ASSERT_NE(shown, nullptr);
    // The alliance id is split at the underscore: pat3 names the pattern sprite and sym7 the
    // symbol.
    shown->fill(record(1, 4, "pat3_sym7"));
    ItemEmblemGuild* emblem = shown->itemEmblemGuild.get();
    ASSERT_NE(emblem, nullptr);
    EXPECT_TRUE(emblem->gameObject()->activeSelf());
    EXPECT_FALSE(shown->flAvObj->activeSelf());
    EXPECT_FALSE(shown->power->activeSelf());
    EXPECT_TRUE(shown->lvAl->activeSelf());
    EXPECT_EQ(shown->txtLevelAl->text(), "Lv.42");
    EXPECT_EQ(emblem->imgPattern->sprite(), "Sprites/Guild/Emblem/pat3");
    EXPECT_EQ(emblem->imgSymbol->sprite(), "Sprites/Guild/Emblem/sym7");
    // Without an underscore there are no two parts to read, so both sprites fall back to number 0.
    shown->fill(record(1, 4, "noseparator"));
    EXPECT_EQ(emblem->imgPattern->sprite(), "Sprites/Guild/Emblem/pat0");
    EXPECT_EQ(emblem->imgSymbol->sprite(), "Sprites/Guild/Emblem/sym0");

    // The same row turns from alliance to player, so the emblem and the alliance level must be
    // switched off again.
    shown->fill(record(0, 4, "T1002"));
    EXPECT_EQ(shown->imgAv->sprite(), "Sprites/Avatar/Av_profile/stT1002");
    shown->fill(record(0, 4, "Tmissing"));
    EXPECT_EQ(shown->imgAv->sprite(), "Sprites/Avatar/Av_profile/stT1015");
    EXPECT_TRUE(shown->flAvObj->activeSelf());
    EXPECT_FALSE(emblem->gameObject()->activeSelf());
    EXPECT_FALSE(shown->lvAl->activeSelf());
    EXPECT_EQ(shown->txtPower->text(), C_Util::formatMoneyByText(12345));
}

TEST_F(RaidRankRowsTest, WithoutTheRaidScreenTheScoreLabelsKeepTheirTemplateState) {
    C_RankL* shown = row();
    ASSERT_NE(shown, nullptr);
    // The states are read before the fill, so the test holds whatever the template sets.
    const bool damage = shown->totalDamage->activeSelf();
    const bool deaths = shown->totalDeath->activeSelf();
    shown->fill(record(0, 1));
    EXPECT_EQ(shown->totalDamage->activeSelf(), damage);
    EXPECT_EQ(shown->totalDeath->activeSelf(), deaths);
}

TEST_F(RaidRankRowsTest, AListReusesItsRowsThroughThePool) {
    engine::GameObject* holder = engine::GameObject::create<engine::RectTransform>("List");
    auto* list = holder->addComponent<C_LstRankL>();
    list->content = engine::GameObject::create<engine::RectTransform>("content");
    list->prb = C_RankL::kTemplate;
    const auto fill = [&](int count) {
        std::vector<M_RankL> ranks;
        for (int i = 0; i < count; ++i) ranks.push_back(record(0, i + 1));
        // The counts are checked straight after the start with no engine step, so the routine must
        // have placed its rows before its first wait.
        engine::scheduler().start(list->_set(ranks));
    };
    fill(5);
    // A copy of the handles, kept so that later checks can compare the row objects themselves and
    // not just their number.
    const std::vector<engine::ObjRef<C_RankL>> five = list->PO.inUse();
    fill(3);
    EXPECT_EQ(list->PO.Count(), 3);
    ASSERT_EQ(list->PO.unUse().size(), 2u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list->PO.inUse()[i], five[i]);
    EXPECT_FALSE(five[3]->gameObject()->activeSelf());
    EXPECT_FALSE(five[4]->gameObject()->activeSelf());
    // Six rows are made of the three in use, the two released ones and one new. The child count of
    // 6 proves that the released rows were taken back; otherwise there would be 8.
    fill(6);
    EXPECT_EQ(list->PO.Count(), 6);
    EXPECT_TRUE(list->PO.unUse().empty());
    EXPECT_EQ(list->content->transform()->children().size(), 6u);
    for (const auto& held : list->PO.inUse()) EXPECT_TRUE(held->gameObject()->activeSelf());
}

}  // namespace
