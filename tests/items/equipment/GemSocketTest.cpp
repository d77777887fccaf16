// The equipped-item panel's gem socket: the gem list and its filter, choosing and socketing
// a gem, auto-socketing, removing, and what a refused request gives back.

#include <gtest/gtest.h>

#include <set>

#include "EquipmentFixture.h"
#include "items/GemPrf.h"
#include "items/ItemPrefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"

namespace {

// Takes one worn sword through its single gem socket and compares the requests, the gem amounts in
// the bag and the state of the panels. Gems are placed before openInfo, and openGems and
// autoEquipGem then work on the panel it opened. Choosing by hand and auto-socketing both send
// command 20004 and take one unit from the bag at once; the reply puts a gem in the sword, while a
// refusal returns the unit. A request in flight blocks another press, so loops that send finish
// each round with a refusal.
class GemSocketTest : public equipment_test::EquipmentTest {
protected:
    void SetUp() override {
        EquipmentTest::SetUp();
        // The order matters: the kind must exist before an item of it is worn, and openHero
        // creates the hero that wears it. The screen was opened before the sword was put on, so
        // setData runs again at the end.
        addEquipKind("SWORD", 0, {{0, 50.0f}}, "0");
        HeroAcademy& screen = openHero();
        sword = worn(shownHero, "sword", "SWORD");
        sword->star = 2;
        screen.setData(shownHero);
    }
    std::vector<engine::ParamObject> socketRequests() const { return sentWith(20004); }

    std::shared_ptr<M_ItemCache> sword;
};

// Bag gems come by falling power, and the two at 300 are ordered by level, 3 before 2. The gem in
// the other hero's item has power 900 and still comes last, so the bag group goes before power.
TEST_F(GemSocketTest, TheListHasBagGemsByPowerThenLevelThenOtherItemsGemsButNeverItsOwn) {
    socketed(sword, "own", "RUBY", 1, 50);
    const auto other = own("h2", 5);
    const auto shield = worn(other, "shield", "SWORD");
    socketed(shield, "other", "RUBY", 1, 900);
    bagGem("low", "RUBY", 1, 100);
    bagGem("high2", "RUBY", 2, 300);
    bagGem("high3", "RUBY", 3, 300);
    openInfo(0);
    GemEquipment& gems = openGems();
    EXPECT_EQ(gems.Cgem->hash, "own");
    EXPECT_EQ(rowHashes(gems.rows()), (std::vector<std::string>{"high3", "high2", "low", "other"}));
    const ItemInListPrf& socketedRow = *gems.rows().back();
    EXPECT_FALSE(socketedRow.button->gameObject()->activeSelf()) << "no action on another's gem";
    EXPECT_TRUE(socketedRow.itemOwn->gameObject()->activeSelf());
    EXPECT_EQ(socketedRow.itemOwn->m_ItemCache, shield);
}

// The index of a highlight equals the gem type it filters, and 0 lists every type.
TEST_F(GemSocketTest, AFilterListsItsTypeAndHighlightsOnlyItsButton) {
    addGemKind("BLUE", 2);
    bagGem("red", "RUBY", 1, 100);
    bagGem("blue", "BLUE", 1, 200);
    openInfo(0);
    GemEquipment& gems = openGems();
    EXPECT_EQ(rowHashes(gems.rows()), (std::vector<std::string>{"blue", "red"}));
    gems.filter(2);
    EXPECT_EQ(rowHashes(gems.rows()), std::vector<std::string>{"blue"});
    for (std::size_t i = 0; i < gems.filterBtnHL.size(); ++i)
        EXPECT_EQ(gems.filterBtnHL[i]->activeSelf(), i == 2) << i;
    gems.filter(0);
    EXPECT_EQ(gems.rows().size(), 2u);
}

TEST_F(GemSocketTest, NoGemAtAllShowsTheNotice) {
    openInfo(0);
    // Counted after the panel opens, so that only the toasts of the two gem actions are measured.
    const std::size_t before = toastTexts().size();
    openGems();
    EXPECT_EQ(toastTexts().size(), before + 1);
    ItemsInfo::instance->autoEquipGem();
    EXPECT_EQ(toastTexts().size(), before + 2);
    EXPECT_TRUE(socketRequests().empty());
}

// The best power in the bag is 500, held by "a" and "b"; "c" has the highest level but only 300,
// so level does not help it. A socketed 300 is beaten and sends; 500 is only equalled and 600 is
// better, so neither sends.
TEST_F(GemSocketTest, AutoSocketTakesOneOfTheEqualTopGemsUnlessTheSocketHoldsAsMuch) {
    const struct Case {
        int socketedPower;  // 0: an empty socket
        bool sends;
    } cases[] = {{0, true}, {300, true}, {500, false}, {600, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.socketedPower);
        // The sword and the caches outlive a case, so the requests, both gem caches and the
        // sword's own gem list are all cleared before new gems are placed.
        requests.clear();
        CacheManager::Gems.Init();
        CacheManager::GemsEquiped.Init();
        sword->ListNgoc->clear();
        if (c.socketedPower > 0) socketed(sword, "in", "RUBY", 1, c.socketedPower);
        bagGem("a", "RUBY", 1, 500);
        bagGem("b", "RUBY", 2, 500);
        bagGem("c", "RUBY", 3, 300);
        ItemsInfo& info = openInfo(0);
        info.autoEquipGem();
        const auto sent = socketRequests();
        ASSERT_EQ(sent.size(), c.sends ? 1u : 0u);
        if (!c.sends) continue;
        const std::string drawn = sent[0].getText("hashS");
        EXPECT_TRUE(drawn == "a" || drawn == "b") << drawn;
        EXPECT_EQ(sent[0].getText("hashW"), "sword");
        EXPECT_EQ(sent[0].getInt("position"), 0);
        EXPECT_EQ(bagGemAmount(drawn), 0) << "its unit leaves the bag at once";
        info.gemEquipRefused();  // the next case starts with no request in flight
    }
}

// The draw is random, so it is repeated until both hashes have been seen, at most 64 times. If
// both are equally likely, seeing just one in 64 draws has a chance of 1 in 2^63. Each refusal
// returns the unit and frees the panel for the next draw.
TEST_F(GemSocketTest, AutoSocketDrawsAmongTheEqualTopGems) {
    bagGem("a", "RUBY", 1, 500, 100);
    bagGem("b", "RUBY", 2, 500, 100);
    ItemsInfo& info = openInfo(0);
    std::set<std::string> drawn;
    for (int i = 0; i < 64 && drawn.size() < 2; ++i) {
        requests.clear();
        info.autoEquipGem();
        ASSERT_EQ(socketRequests().size(), 1u);
        drawn.insert(socketRequests()[0].getText("hashS"));
        info.gemEquipRefused();
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b"}));
}

// The first press takes the stack from 3 to 2 and the second is ignored. The reply names the
// socketed gem by a new hash, apart from the bag stack, and uses up the choice, so a third press
// does nothing either.
TEST_F(GemSocketTest, PressingSocketTwiceSendsOneRequestAndTakesOneUnit) {
    bagGem("g", "RUBY", 1, 100, 3);
    openInfo(0);
    GemEquipment& gems = openGems();
    gems.rows()[0]->chooseItem();
    gems.confirmBtn();
    gems.confirmBtn();  // before the reply
    EXPECT_EQ(socketRequests().size(), 1u);
    EXPECT_EQ(bagGemAmount("g"), 2);

    bagReply(R"({"cmdid": 20004, "hashS": "g_socketed"})");
    ASSERT_TRUE(sword->hasGem());
    EXPECT_EQ(sword->ListNgoc->front()->hash, "g_socketed");
    EXPECT_EQ(ItemsInfo::instance->m_Ngoc, sword->ListNgoc->front());
    EXPECT_TRUE(ItemsInfo::instance->removeGemBtn->interactable());
    gems.confirmBtn();  // after it, still no new choice
    EXPECT_EQ(socketRequests().size(), 1u);
    EXPECT_EQ(bagGemAmount("g"), 2);
}

TEST_F(GemSocketTest, ARefusedSocketGivesTheUnitBack) {
    const struct Case { int amount; } cases[] = {{1}, {4}};  // the last unit, and one of a stack
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        CacheManager::Gems.Init();
        bagGem("g", "RUBY", 1, 100, c.amount);
        openInfo(0);
        GemEquipment& gems = openGems();
        // The choice is set directly, without tapping a row.
        gems.setPreivew(CacheManager::Gems.Dict()->find("g"));
        gems.confirmBtn();
        EXPECT_EQ(bagGemAmount("g"), c.amount - 1);
        bagReply(R"({"cmdid": 20004, "ec:short": 7})");
        EXPECT_EQ(bagGemAmount("g"), c.amount);
        EXPECT_FALSE(sword->hasGem());
        // A request left pending would block the press in the next case.
        EXPECT_FALSE(ItemsInfo::instance->socketPending());
    }
}

// The request names the item, while the reply names the gem. The bag held no "own" before, so an
// amount of 1 shows that the reply created the stack there.
TEST_F(GemSocketTest, RemovingTheGemSendsItsRequestAndItsReplyEmptiesTheSocket) {
    socketed(sword, "own", "RUBY", 1, 50);
    ItemsInfo& info = openInfo(0);
    ASSERT_TRUE(info.currentGem->gameObject()->activeSelf());
    info.removeGem();
    const auto sent = sentWith(20005);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].getText("hash"), "sword");
    bagReply(R"({"cmdid": 20005, "hashS": "own"})");
    EXPECT_FALSE(sword->hasGem());
    EXPECT_EQ(bagGemAmount("own"), 1) << "back in the bag";
    EXPECT_FALSE(info.currentGem->gameObject()->activeSelf());
    EXPECT_FALSE(info.removeGemBtn->interactable());
}

TEST_F(GemSocketTest, AStarOneItemCannotBeEnhancedAndAGemlessOneHasNoRemoval) {
    const struct Case {
        int star;
        bool enhance;
    } cases[] = {{1, false}, {2, true}, {5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        sword->star = c.star;
        ItemsInfo& info = openInfo(0);
        EXPECT_EQ(info.enhanceBtn->interactable(), c.enhance);
        EXPECT_FALSE(info.removeGemBtn->interactable());
        info.openUpgrade();
        EXPECT_EQ(info.upgradePanel->activeInHierarchy(), c.enhance);
        // The panel is hidden again so that the check for star 5 sees it opened by its own
        // openUpgrade call, not left over from star 2.
        ui_build::setShown(info.upgradePanel, false);
    }
}

}  // namespace
