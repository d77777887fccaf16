// Equipping on the detail screen: the quick-equip choice, its notices when nothing is better,
// the 16006 and 16008 answers, one item equipped (with a swap from another hero) and removed,
// and the slots shown again after a refusal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroScreenFixture.h"
#include "platform/ui/Button.h"

namespace {

using hero_fixture::reply;

// Drives the detail screen's equip actions on heroes built in memory and checks what the player
// would see and what the caches hold afterwards. In the tests that talk to the server, an action
// records a request, sentWith reads it back by command number, and a hand-written answer goes
// through HandleHeroInfo::onMessage. The result is then read from three places: the hero's
// listItem, keyed by slot number, the bag in CacheManager::Equips, and the screen's slot objects
// and buttons. The order matters, because an answer is meaningful only once the screen is open and
// the action has been started.
class HeroAcademyEquipmentTest : public hero_screens::HeroScreenTest {
protected:
    // The base SetUp must come first, since the lines below reach through manager into its hero
    // dictionary. The kinds differ in how they fit the T1 hero: SWORD has the right class but the
    // wrong weapon type, BOW matches both, ROBE names another class, VEST has an empty one and
    // NECK keeps the defaults. In each attribute pair the first number selects the attribute and
    // the second is its amount, so VEST gives 12 of attribute 4 and 50 of attribute 0.
    void SetUp() override {
        HeroScreenTest::SetUp();
        // T1 fights with a bow as a brute.
        auto* kind = manager->herosDic.find("T1");
        (*kind)->weaponType = "WCL004";
        (*kind)->Class = "CLS201";
        addEquipKind("SWORD", 0, {{1, 30.0f}}, "WCL001", "CLS201");
        addEquipKind("BOW", 0, {{1, 20.0f}}, "WCL004", "CLS201");
        addEquipKind("NECK", 1, {{0, 100.0f}});
        addEquipKind("ROBE", 3, {{4, 10.0f}}, "", "CLS206");
        addEquipKind("VEST", 3, {{4, 12.0f}, {0, 50.0f}}, "", "");
    }
    // Keeps the list order, so comparing the result checks the order of the picks as well as their
    // identity, and a mismatch prints short names instead of pointers.
    static std::vector<std::string> hashesOf(
        const std::vector<std::shared_ptr<M_ItemCache>>& list) {
        std::vector<std::string> hashes;
        for (const auto& item : list) hashes.push_back(item->hash);
        return hashes;
    }
};

// Reads the choice directly from getListQuickEquipment, so no request or answer is involved. A
// worn item gives way only to a greater power: against a worn 150, a bag necklace of 150 is left
// alone and one of 151 is picked.
TEST_F(HeroAcademyEquipmentTest, QuickEquipPicksTheBestFittingItemPerSlot) {
    struct Case {
        const char* name;
        std::vector<std::tuple<std::string, std::string, int>> bag;   // hash, kind, power
        std::vector<std::tuple<std::string, std::string, int>> worn;  // hash, kind, power
        std::vector<std::string> picked;
    };
    // Powers are set by hand and need not agree with the kinds' attributes. That lets the robe of
    // 900 lose to the vest of 10, which proves that fit decides before power does. In the last row
    // the bag order is slots 3, 1, 0 while the expected picks run 0, 1, 3.
    const Case cases[] = {
        {"a sword for a bow hero is skipped", {{"s", "SWORD", 500}}, {}, {}},
        {"the right weapon type fits slot 0", {{"s", "SWORD", 500}, {"b", "BOW", 100}}, {}, {"b"}},
        {"not strictly better than the worn necklace: nothing",
         {{"n120", "NECK", 120}, {"n150", "NECK", 150}},
         {{"w150", "NECK", 150}},
         {}},
        {"strictly better than the worn one: picked",
         {{"n120", "NECK", 120}, {"n151", "NECK", 151}},
         {{"w150", "NECK", 150}},
         {"n151"}},
        {"an empty profession fits; another class does not",
         {{"robe", "ROBE", 900}, {"vest", "VEST", 10}},
         {},
         {"vest"}},
        {"equal powers keep the first in bag order",
         {{"first", "NECK", 70}, {"second", "NECK", 70}},
         {},
         {"first"}},
        {"slot order, one per slot",
         {{"vest", "VEST", 10}, {"neck", "NECK", 5}, {"bow", "BOW", 1}},
         {},
         {"bow", "neck", "vest"}},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bag is static and outlives a round. Without this reset the necklace of 150 from an
        // earlier row would still be there to beat the two of 70 in a later one. The round number
        // gives each hero a hash of its own.
        CacheManager::Equips.Init();
        const auto shown = own("q" + std::to_string(round++), 10);
        for (const auto& [hash, kind, power] : c.bag) inBag(hash, kind, power);
        for (const auto& [hash, kind, power] : c.worn) worn(shown, hash, kind, power);
        HeroAcademy& screen = openAcademy(shown);
        EXPECT_EQ(hashesOf(screen.getListQuickEquipment()), c.picked);
    }
}

// Two different causes give an empty pick, and each has its own notice: first a bare hero with an
// empty bag, then a worn 150 facing a bag item of 100. The toasts accumulate over both calls, so
// their order is checked too.
TEST_F(HeroAcademyEquipmentTest, NothingToPickExplainsWhyAndSendsNothing) {
    HeroAcademy& screen = openAcademy(own("bare", 10));
    screen.sendQuickEquipment();
    const auto wearing = own("dressed", 10);
    worn(wearing, "best", "NECK", 150);
    inBag("weaker", "NECK", 100);
    openAcademy(wearing).sendQuickEquipment();
    EXPECT_EQ(toastTexts(),
              (std::vector<std::string>{"No items in the bag", "Already wearing the best items"}));
    // Nothing was sent, so no answer will come to unlock the screen; the buttons therefore have to
    // stay usable.
    EXPECT_TRUE(sentWith(16006).empty());
    EXPECT_TRUE(screen.btnNext->interactable());
}

TEST_F(HeroAcademyEquipmentTest, QuickEquipSendsThePicksAndWearsThemWithTheServersHashes) {
    const auto shown = own("quick", 10);
    const int bare = shown->power;
    // The items start with power 0 and then calcPower is run, so here the choice works on
    // calculated powers and not on numbers picked by the test.
    inBag("bag-neck", "NECK", 0)->calcPower();
    inBag("bag-vest", "VEST", 0)->calcPower();
    HeroAcademy& screen = openAcademy(shown);
    screen.sendQuickEquipment();
    const auto sent = sentWith(16006);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].getText("hash"), "quick");
    EXPECT_EQ(sent[0].getTextArray("equip"), (std::vector<std::string>{"bag-neck", "bag-vest"}));
    EXPECT_FALSE(screen.autoEquip->interactable());

    // The answer names the worn items by new hashes, "w-neck" for what was sent as "bag-neck". The
    // hero must end up with the new ones while the bag entries disappear under their old ones.
    HandleHeroInfo::onMessage(reply(R"({"cmdid": 16006, "ec:short": 0, "remove": [],
        "equip": [{"hash": "w-neck", "id": "NECK"}, {"hash": "w-vest", "id": "VEST"}]})"));
    // The slots are asserted with count before they are indexed, because operator[] on a missing
    // slot would insert an empty entry that the next lines would dereference.
    ASSERT_EQ(shown->listItem.count(1), 1u);
    ASSERT_EQ(shown->listItem.count(3), 1u);
    EXPECT_EQ(shown->listItem[1]->hash, "w-neck");
    EXPECT_EQ(shown->listItem[3]->hash, "w-vest");
    EXPECT_EQ(CacheManager::Equips.Dict()->size(), 0u) << "both left the bag";
    EXPECT_GT(shown->power, bare);
    EXPECT_TRUE(screen.items[1]->activeSelf());
    EXPECT_TRUE(screen.autoEquip->interactable());
    EXPECT_TRUE(screen.btnNext->interactable());
}

// Uses slots 0 and 3 so that more than one item has to come back from a single request, which
// names only the hero.
TEST_F(HeroAcademyEquipmentTest, QuickUnequipReturnsEverythingAndShowsTheMergedLosses) {
    const auto shown = own("strip", 10);
    worn(shown, "w0", "BOW");
    worn(shown, "w3", "VEST");
    HeroAcademy& screen = openAcademy(shown);
    screen.QuickUnEquipment();
    ASSERT_EQ(sentWith(16008).size(), 1u);
    EXPECT_EQ(sentWith(16008)[0].getText("hashHero"), "strip");
    EXPECT_FALSE(screen.backBtn->interactable());

    // The merged list has to be taken before the answer arrives, because the answer empties
    // listItem and nothing would be left to merge.
    const std::vector<M_Attribute> merged = HeroAcademy::getListItemAttr(shown->getListItem());
    ASSERT_EQ(merged.size(), 3u);  // STR from the bow; ARM and HP from the vest
    HandleHeroInfo::onMessage(reply(R"({"cmdid": 16008, "ec:short": 0})"));
    EXPECT_TRUE(shown->listItem.empty());
    EXPECT_EQ(CacheManager::Equips.Dict()->size(), 2u);
    EXPECT_TRUE(CacheManager::Heros.Equips().empty());
    EXPECT_TRUE(screen.backBtn->interactable());
    // The effect's lines: every merged attribute as a loss, without a plus sign.
    std::vector<std::string> lines;
    // The texts sit two levels below attrNode, inside layout objects, so both levels are walked.
    // The expected order follows the slots and then each kind's own attribute list, which is why
    // HP, attribute 0, comes last.
    for (engine::Transform* layout : screen.attrNode->transform()->children())
        for (engine::Transform* line : layout->children())
            if (auto* text = line->gameObject()->getComponentInChildren<engine::Text>())
                lines.push_back(text->text());
    EXPECT_EQ(lines, (std::vector<std::string>{"STR -20", "ARM -12", "HP -50"}));
}

// Both necklaces belong in slot 1. The answer mentions only the item that was asked for, so the
// displaced one must be handed to the other hero on the client's side.
TEST_F(HeroAcademyEquipmentTest, EquippingAnotherHerosItemIntoAnOccupiedSlotSwaps) {
    const auto shown = own("taker", 10);
    const auto other = own("giver", 10);
    const auto mine = worn(shown, "mine", "NECK", 10);
    const auto theirs = worn(other, "theirs", "NECK", 20);
    HeroAcademy& screen = openAcademy(shown);
    screen.viewlistItembyPos(1);
    screen.Equipment(theirs);
    ASSERT_EQ(sentWith(16005).size(), 1u);
    EXPECT_EQ(sentWith(16005)[0].getText("hashItem"), "theirs");
    EXPECT_EQ(sentWith(16005)[0].getText("hashHero"), "taker");
    HandleHeroInfo::onMessage(reply(R"({"cmdid": 16005, "ec:short": 0, "hashW": "theirs"})"));
    EXPECT_EQ(shown->listItem[1]->hash, "theirs");
    // Compares pointers, not hashes: the very same item object has to move over, and its owner
    // link must follow it.
    EXPECT_EQ(other->listItem[1], mine);
    EXPECT_EQ(mine->owner.lock(), other);
}

TEST_F(HeroAcademyEquipmentTest, RemovingOneItemReturnsItToTheBag) {
    const auto shown = own("remover", 10);
    const auto vest = worn(shown, "vest", "VEST");
    HeroAcademy& screen = openAcademy(shown);
    screen.viewlistItembyPos(3);
    screen.UnEquipment(vest);
    EXPECT_EQ(sentWith(16007)[0].getText("hashItem"), "vest");
    // The answer is held back for 0.6 s so that the slot can be seen hidden before the server has
    // agreed to anything.
    engine.runFor(0.6);
    EXPECT_FALSE(screen.items[3]->activeSelf()) << "the removal animation hides it";
    HandleHeroInfo::onMessage(reply(R"({"cmdid": 16007, "ec:short": 0, "hashW": "vest"})"));
    EXPECT_TRUE(shown->listItem.empty());
    EXPECT_TRUE(CacheManager::Equips.Dict()->contains("vest"));
}

// Both rows use the same hero, which works only because a refusal leaves the vest and the bow
// worn. The lambdas capture nothing, so they convert to the plain function pointer in the table.
TEST_F(HeroAcademyEquipmentTest, ARefusedRemovalShowsTheStillWornSlotAgain) {
    const auto shown = own("kept", 10);
    const auto vest = worn(shown, "vest", "VEST");
    worn(shown, "bow", "BOW");
    const struct {
        const char* name;
        void (*act)(HeroAcademy&, const std::shared_ptr<M_ItemCache>&);
        const char* refusal;
    } cases[] = {
        {"one item", [](HeroAcademy& s, const auto& item) { s.UnEquipment(item); },
         R"({"cmdid": 16007, "ec:short": 9})"},
        {"quick unequip", [](HeroAcademy& s, const auto&) { s.QuickUnEquipment(); },
         R"({"cmdid": 16008, "ec:short": 9})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeroAcademy& screen = openAcademy(shown);
        screen.viewlistItembyPos(3);
        c.act(screen, vest);
        engine.runFor(0.6);
        ASSERT_FALSE(screen.items[3]->activeSelf());
        HandleHeroInfo::onMessage(reply(c.refusal));
        // A further 0.6 s passes before the check, so an animation that hid the slot again after
        // the refusal would be caught. Slot 0 matters for the quick unequip row, where the bow was
        // to be removed as well.
        engine.runFor(0.6);
        EXPECT_TRUE(screen.items[3]->activeSelf());
        EXPECT_TRUE(screen.items[0]->activeSelf());
        EXPECT_EQ(shown->listItem.size(), 2u);
        EXPECT_TRUE(screen.backBtn->interactable());
    }
}

}  // namespace
