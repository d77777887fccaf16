// The ascension rules, the choice on the screen, the 16012 request and its reply: returned
// items, and the result applied to the owned-hero cache.

#include <gtest/gtest.h>

#include <random>

#include "AscensionFixture.h"
#include "connection/CmdDefine.h"
#include "data/M_ItemRes.h"
#include "heroes/AscendProcess.h"
#include "heroes/AscensionCounts.h"
#include "heroes/medalPrf.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/ui/Button.h"

namespace {

using HeroPtr = std::shared_ptr<M_HeroCache>;

// Covers ascension in three steps: who qualifies and who can be ascended, the choice made on the
// screen, and the reply applied to the cache. The rule tests hold checkCondition() and
// AscensionCounts against the requirement table, the latter also against the slow reference
// availableByRule(). The screen tests tap cards and follow the chosen hashes, the row of slots,
// the marks and the button as far as the request. The reply tests build on that choice, hand a
// success to HandleHeroInfo and run the clock. The first tap picks the target and later ones its
// materials, so the order of taps matters.
class AscensionRulesTest : public ascension_fixture::AscensionTest {};

/// The availability rule hero by hero, as the requirement table reads: the reference that the
/// counted form must match.
bool availableByRule(const M_HeroCache& hero, const std::vector<HeroPtr>& list) {
    const M_Hero* kind = hero.getBaseInfo();
    // An unknown kind or a hero at its highest star is never available, whatever the list holds.
    if (!kind || hero.star >= kind->maxStar) return false;
    int need = 0;
    int found = 0;
    // Counts pairs of requirement and hero, so a hero that passes two requirements adds 2.
    for (const M_Ascension& r : Ascension::requirementsOf(hero)) {
        need += r.amount;
        for (const HeroPtr& other : list) {
            const M_Hero* otherKind = other->getBaseInfo();
            // "same" compares the kinds, "diff" lets any kind through, its own included, and any
            // other text is itself the id of the kind wanted.
            const bool kindPasses = r.idType == "same"   ? other->id == hero.id
                                    : r.idType == "diff" ? true
                                                         : other->id == r.idType;
            // The hero is left out by its hash, and the kingdom has to match for all three forms
            // of requirement, even a named kind.
            if (other->hash != hero.hash && kindPasses && other->star == r.starTarget &&
                otherKind && otherKind->kingdom == kind->kingdom)
                ++found;
        }
    }
    // The totals are compared, not each requirement, so a surplus for one makes up for a lack in
    // another. With no requirements this is 0 >= 0 and the hero is available.
    return found >= need;
}

// Counts the list anew for each question, which suits short lists; the random test shares one
// count among all heroes of a list.
bool available(const HeroPtr& hero, const std::vector<HeroPtr>& list) {
    return AscensionCounts(list).available(*hero);
}

TEST_F(AscensionRulesTest, TheRequirementTableDecidesWhoQualifies) {
    require(5, {need("same", 4, 1), need("diff", 4, 2)});
    // An entry that names a kind outright; the two-star target below uses it, the four-star target
    // uses the line above.
    require(3, {need("B", 2, 1)});
    const HeroPtr target = hero("t", 10, "A", 4);
    const HeroPtr sameKind = hero("s", 1, "A", 4);
    const HeroPtr otherKind = hero("o", 1, "B", 4);
    const HeroPtr otherKingdom = hero("k", 1, "C", 4);
    const HeroPtr wrongStar = hero("w", 1, "A", 3);
    struct Case {
        const char* name;
        HeroPtr target, compare;
        bool qualifies;
    };
    const HeroPtr twoStar = hero("t2", 1, "A", 2);
    const Case cases[] = {
        {"same kind and star", target, sameKind, true},
        {"any kind of the kingdom", target, otherKind, true},
        {"another kingdom, even for diff", target, otherKingdom, false},
        {"the wrong star", target, wrongStar, false},
        {"the target itself", target, target, false},
        {"a named kind", twoStar, hero("b2", 1, "B", 2), true},
        {"a named kind of another kingdom", twoStar, hero("c2", 1, "C", 2), false},
        {"the target at its highest star", hero("top", 1, "TOP", 4), hero("t4", 1, "TOP", 4),
         false},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure, which would otherwise only show the shared line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ascension::checkCondition(*c.target, *c.compare), c.qualifies);
    }
}

TEST_F(AscensionRulesTest, AHeroPassingTwoRequirementsCountsForEach) {
    require(5, {need("same", 4, 1), need("diff", 4, 2)});
    const HeroPtr target = hero("t", 10, "A", 4);
    const std::vector<HeroPtr> twoAlike{target, hero("a1", 1, "A", 4), hero("a2", 1, "A", 4)};
    // One "same" and two "diff" heroes: 1 + 2 = 3.
    EXPECT_EQ(Ascension::getAmount(*target), 3);
    // Both heroes are of kind A, so each passes "same" and "diff": 2 x 2 = 4, enough for 3
    // although only two heroes exist.
    EXPECT_TRUE(available(target, twoAlike)) << "four counts against three";
    const std::vector<HeroPtr> oneAlike{target, hero("a1", 1, "A", 4)};
    EXPECT_FALSE(available(target, oneAlike)) << "two counts";
    // The target alone passes "same" and "diff" at its own star, yet never counts.
    EXPECT_FALSE(available(target, {target})) << "its own entry never counts";
    // Three heroes of the right star would meet the two "diff" places and more, so only the
    // kingdom can turn them down.
    const std::vector<HeroPtr> foreign{target, hero("c1", 1, "C", 4), hero("c2", 1, "C", 4),
                                       hero("c3", 1, "C", 4)};
    EXPECT_FALSE(available(target, foreign)) << "another kingdom";
    const HeroPtr top = hero("top", 1, "TOP", 4);
    // TOP ends at star 4, so the answer is no before the list is looked at.
    EXPECT_FALSE(available(top, {top, hero("x", 1, "TOP", 4)}));
}

TEST_F(AscensionRulesTest, TheCountsAnswerAsTheRuleForRandomLists) {
    require(2, {need("same", 1, 1)});
    // Mixes "diff" with a named kind, so that a B hero of star 2 counts twice for one target.
    require(3, {need("diff", 2, 1), need("B", 2, 1)});
    require(4, {need("same", 3, 1), need("diff", 3, 2)});
    // A fixed seed gives the same lists on each run, so a failing round can be repeated. The raw
    // numbers are used with % because the standard distributions may differ between libraries.
    std::mt19937 random(7);
    const char* kinds[] = {"A", "B", "C", "TOP"};
    for (int round = 0; round < 30; ++round) {
        std::vector<HeroPtr> list;
        // 2 to 15 heroes, with stars 1 to 4 below; this includes TOP heroes at their highest star.
        const int size = 2 + static_cast<int>(random() % 14);
        for (int i = 0; i < size; ++i)
            list.push_back(hero("h" + std::to_string(i), 1, kinds[random() % 4],
                                1 + static_cast<int>(random() % 4)));
        // One count serves all heroes of the list, so it has to leave out each asking hero's own
        // share.
        const AscensionCounts counts(list);
        // Fatal, so the first mismatch ends the test with its round and hero.
        for (const HeroPtr& h : list)
            ASSERT_EQ(counts.available(*h), availableByRule(*h, list))
                << "round " << round << " hero " << h->hash;
    }
}

// The target needs three materials but only two of the owned heroes qualify, so a full choice
// takes one more hero, which the tests add themselves. The fourth hero is of another kingdom and
// has to stay locked.
class AscensionScreenTest : public ascension_fixture::AscensionTest {
protected:
    void SetUp() override {
        AscensionTest::SetUp();
        require(5, {need("same", 4, 1), need("diff", 4, 2)});
        target = own("t", 20, "A", 4);
        same = own("s", 10, "A", 4);
        other = own("o", 5, "B", 4);
        foreign = own("f", 5, "C", 4);
        // Opened last, so that the heroes above have list cards to tap.
        open();
    }
    std::size_t ascensionsSent() const { return sentWith(CmdDefine::ASCENSION).size(); }
    bool ascendOn() const { return screen->AscendBtn && screen->AscendBtn->interactable(); }

    HeroPtr target, same, other, foreign;
};

TEST_F(AscensionScreenTest, ChoosingATargetFillsTheRowAndMarksTheMaterials) {
    tap(target);
    ASSERT_EQ(screen->hashHeros, (std::vector<std::string>{"t"}));
    // The row is laid out at once from the amount needed: 1 + (1 + 2) = 4 entries.
    ASSERT_EQ(screen->listPending.size(), 4u) << "the target and three slots";
    EXPECT_EQ(screen->listPending[0]->hero, target);
    // A dim card is a slot still waiting for its material.
    for (std::size_t i = 1; i < 4; ++i) EXPECT_TRUE(screen->listPending[i]->isDim);
    EXPECT_EQ(screen->heroName->text(), (*manager->herosDic.find("A"))->name);
    EXPECT_TRUE(screen->medal->gameObject()->activeSelf());
    EXPECT_TRUE(shown(cardOf(target)->imgChoose1));
    EXPECT_TRUE(shown(cardOf(same)->nodeAnim)) << "qualifies";
    EXPECT_FALSE(shown(cardOf(same)->imgLock));
    EXPECT_TRUE(shown(cardOf(foreign)->imgLock)) << "another kingdom";
    // Only `same` and `other`: the target itself and the foreign hero do not count.
    EXPECT_EQ(screen->listAvailableHero.size(), 2u);
}

TEST_F(AscensionScreenTest, TheButtonAnswersAtTheFourthEntryAndSendsOnce) {
    tap(target);
    tap(same);
    EXPECT_FALSE(ascendOn());
    tap(other);
    EXPECT_FALSE(ascendOn()) << "three entries";
    EXPECT_FALSE(screen->checkEnoughAmount());
    // A third material of the kingdom completes the choice.
    const HeroPtr third = own("o2", 1, "B", 4);
    // This hero was added after the screen had listed its cards, so it has no card to tap and is
    // passed to the choice directly.
    screen->checkHash(third);
    EXPECT_TRUE(screen->checkEnoughAmount());
    EXPECT_TRUE(ascendOn());
    EXPECT_TRUE(shown(cardOf(foreign)->imgLock));

    screen->AscendBtn->click();
    // The first click turns the button off, so the second must not send again.
    screen->AscendBtn->click();
    ASSERT_EQ(ascensionsSent(), 1u) << "off from the send to the reply";
    const engine::ParamObject request = sentWith(CmdDefine::ASCENSION)[0];
    EXPECT_EQ(request.getText("hashH"), "t");
    // The materials in the order they were chosen; the target goes in "hashH" and not here.
    EXPECT_EQ(request.getTextArray("fission"), (std::vector<std::string>{"s", "o", "o2"}));

    engine::ParamObject refused;
    refused.putInt("cmdid", CmdDefine::ASCENSION);
    // A code other than 0 is a refusal.
    refused.putShort("ec", 7);
    HandleHeroInfo::onMessage(refused);
    EXPECT_TRUE(ascendOn()) << "a refusal lets the player try again";
    EXPECT_EQ(screen->hashHeros.size(), 4u) << "the choice stays";
}

TEST_F(AscensionScreenTest, TheCardsAChoiceMayTakePulseWithTheHintUntilItIsComplete) {
    // A card without a clip player counts as not hinting.
    const auto hinting = [this](const HeroPtr& hero) {
        const auto* clips = cardOf(hero)->gameObject()->getComponent<engine::ClipPlayer>();
        return clips && clips->isPlaying(C_HeroLH::kHintClip);
    };
    tap(target);
    EXPECT_TRUE(hinting(same));
    EXPECT_TRUE(hinting(other));
    EXPECT_FALSE(hinting(foreign)) << "another kingdom never qualifies";
    EXPECT_FALSE(hinting(target));

    tap(same);
    EXPECT_FALSE(hinting(same)) << "chosen";
    EXPECT_TRUE(hinting(other));
    tap(other);
    // The third material fills the last slot, and with nothing more to take all hints stop.
    screen->checkHash(own("o2", 1, "B", 4));
    ASSERT_TRUE(screen->checkEnoughAmount());
    for (const HeroPtr& hero : {same, other, foreign}) EXPECT_FALSE(hinting(hero));

    tap(other);  // a material given back: the choice may take cards again
    EXPECT_TRUE(hinting(other));
    tap(target);  // the choice is dropped
    for (const HeroPtr& hero : {same, other, foreign}) EXPECT_FALSE(hinting(hero));
}

TEST_F(AscensionScreenTest, UnchoosingAMaterialRestoresOnlyItsSlot) {
    tap(target);
    tap(same);
    tap(other);
    // Held across the tap: the row keeps its card objects and turns the one of the freed slot dim,
    // and does not build new ones.
    C_HeroLH* first = screen->listPending[1].get();
    C_HeroLH* second = screen->listPending[2].get();
    ASSERT_FALSE(first->isDim);
    tap(same);
    // The hash list closes up while the slots do not: `other` moves to the second hash but stays
    // in the third card.
    EXPECT_EQ(screen->hashHeros, (std::vector<std::string>{"t", "o"}));
    EXPECT_TRUE(first->isDim) << "a slot again";
    EXPECT_TRUE(shown(first->plus));
    EXPECT_FALSE(second->isDim) << "the other material stays";
    EXPECT_EQ(second->hero, other);
    EXPECT_FALSE(shown(cardOf(same)->imgChoose));
    EXPECT_TRUE(shown(cardOf(same)->nodeAnim));
    EXPECT_EQ(screen->listPending.size(), 4u);
}

TEST_F(AscensionScreenTest, UnchoosingTheTargetClearsRowNamesAndMedal) {
    tap(target);
    tap(same);
    // Tapping the target again drops the whole choice, the materials with it.
    tap(target);
    EXPECT_TRUE(screen->hashHeros.empty());
    EXPECT_TRUE(screen->listPending.empty());
    EXPECT_TRUE(screen->listAvailableHero.empty());
    EXPECT_EQ(screen->heroName->text(), "");
    EXPECT_EQ(screen->nickname->text(), "");
    EXPECT_FALSE(screen->medal->gameObject()->activeSelf());
    EXPECT_FALSE(ascendOn());
    EXPECT_FALSE(shown(cardOf(target)->imgChoose1));
    EXPECT_FALSE(shown(cardOf(foreign)->imgLock));
}

TEST_F(AscensionScreenTest, AvailableHeroesListFirstWithTheirBadge) {
    // The sibling index is the place in the list. The target is available because `same` counts
    // for both requirements and `other` for "diff": 2 + 1 = 3 of the 3 needed. The foreign hero
    // has nobody of its kingdom and counts 0.
    EXPECT_LT(cardOf(target)->transform()->getSiblingIndex(),
              cardOf(foreign)->transform()->getSiblingIndex())
        << "it can be ascended";
    EXPECT_TRUE(shown(cardOf(target)->noti));
    EXPECT_FALSE(shown(cardOf(foreign)->noti));
    EXPECT_TRUE(badges->isLit(Ascension::kBadgeAscend));
    // Kingdom "2" holds only kind C, hence the one card.
    screen->filterByKingdom("2");
    ASSERT_EQ(screen->listFilter.size(), 1u);
    EXPECT_EQ(screen->listFilter[0]->hero, foreign);
}

class AscensionReplyTest : public AscensionScreenTest {
protected:
    /// The three materials chosen for the target, then a successful reply with `list`.
    void ascend(engine::ParamArray list) {
        // Owned before the screen is opened again, so that it gets a card and can be tapped like
        // the others.
        const HeroPtr third = own("o2", 1, "B", 4);
        open();  // lists it too
        tap(target);
        tap(same);
        tap(other);
        tap(third);
        // Sends the request as the button would; the reply below is handed straight to the
        // handler, with no connection involved.
        screen->onAscendBtn();
        engine::ParamObject reply;
        reply.putInt("cmdid", CmdDefine::ASCENSION);
        reply.putShort("ec", 0);
        reply.putArray("list", std::move(list));
        HandleHeroInfo::onMessage(reply);
    }
    // The least an entry can hold; the tests add amounts, hashes and stones as each kind needs
    // them.
    static engine::ParamObject entry(const std::string& id) {
        engine::ParamObject made;
        made.putText("id", id);
        return made;
    }
};

TEST_F(AscensionReplyTest, ReturnedItemsKeepCurrencyAndEquipmentWithStones) {
    addEquipKind("EQU1", 1, {{0, 10.0f}});
    addGemKind("GEM1", 1);
    engine::ParamArray list;
    engine::ParamObject gold = entry("MON1001");
    gold.putInt("amount", 500);
    list.addObject(gold);
    engine::ParamObject item = entry("EQU1");
    item.putText("hash", "ret-item");
    item.putInt("count", 1);
    item.putInt("star", 2);
    item.putInt("level", 1);
    // Stones are nested in their item, and each has a hash, a kind and a level of its own.
    engine::ParamArray stones;
    engine::ParamObject stone;
    stone.putText("hash", "ret-gem");
    stone.putText("id", "GEM1");
    stone.putInt("level", 2);
    stones.addObject(stone);
    item.putArray("stone", stones);
    list.addObject(item);
    list.addObject(entry("T1001"));  // a hero
    list.addObject(entry("GEM1"));   // a gem
    // Parses a reply directly, without an ascension before it, so that only the reading of the
    // list is tested.
    screen->getReturnItem([&] {
        engine::ParamObject reply;
        reply.putArray("list", list);
        return reply;
    }());
    // Four entries were sent; the hero and the loose gem are passed over.
    ASSERT_EQ(screen->listItemReturn.size(), 2u);
    // The cast tells which branch took the entry: a currency becomes an M_ItemRes, equipment an
    // M_ItemCache.
    const auto money = std::dynamic_pointer_cast<M_ItemRes>(screen->listItemReturn[0]);
    ASSERT_TRUE(money);
    EXPECT_EQ(money->id, "MON1001");
    EXPECT_EQ(money->amount, 500);
    const auto equipment = std::dynamic_pointer_cast<M_ItemCache>(screen->listItemReturn[1]);
    ASSERT_TRUE(equipment);
    EXPECT_EQ(equipment->hash, "ret-item");
    EXPECT_EQ(equipment->star, 2);
    ASSERT_EQ(equipment->ListNgoc->size(), 1u);
    EXPECT_EQ((*equipment->ListNgoc)[0]->hash, "ret-gem");
    EXPECT_EQ((*equipment->ListNgoc)[0]->level, 2);
    // The reply carries no power, so a value above 0 shows that it was worked out on reading.
    EXPECT_GT(equipment->power, 0);

    // The earlier entries are cleared, so whatever is found afterwards would come from the empty
    // reply.
    screen->listItemReturn.clear();
    screen->getReturnItem(engine::ParamObject{});
    EXPECT_TRUE(screen->listItemReturn.empty()) << "no list, nothing";
}

TEST_F(AscensionReplyTest, TheResultIsAppliedOnceThePanelsSequenceEnds) {
    addEquipKind("E1", 1, {{0, 10.0f}});
    // Worn by a material and not by the target, so the item and its gem have to leave together
    // with the hero.
    const auto necklace = worn(same, "neck", "E1");
    auto gem = std::make_shared<M_GemCache>();
    gem->hash = "neck-gem";
    gem->id = "G1";
    necklace->ListNgoc->push_back(gem);
    // Registered as equipped too, since its removal from this cache is checked at the end.
    CacheManager::GemsEquiped.Add(gem);

    ascend({});
    ASSERT_TRUE(screen->resultPanel->gameObject()->activeSelf()) << "the result panel shows";
    // The success has arrived, but the cache has to keep its old state while the panel still shows
    // the change.
    EXPECT_EQ(target->star, 4) << "nothing applied before the sequence ends";
    EXPECT_TRUE(CacheManager::Heros.Get("s"));

    // Longer than the panel's whole sequence, whose end applies the result.
    engine.runFor(6.0);
    EXPECT_EQ(target->star, 5);
    // Five heroes were owned and three are used up: 5 - 3 = 2.
    EXPECT_EQ(CacheManager::Heros.Dict()->size(), 2u) << "the target and the other kingdom";
    EXPECT_EQ(sentWith(CmdDefine::ASCENSION)[0].getTextArray("fission"),
              (std::vector<std::string>{"s", "o", "o2"}));
    EXPECT_FALSE(CacheManager::Heros.Dict()->contains("s"));
    EXPECT_FALSE(CacheManager::Heros.equips.contains("neck"));
    EXPECT_FALSE(CacheManager::GemsEquiped.Dict()->contains("neck-gem")) << "its gem goes too";
    EXPECT_TRUE(screen->hashHeros.empty());
    EXPECT_EQ(screen->m_Heroes.size(), 2u);

    // Confirming comes after the result has been applied; a second application would raise the
    // star to 6.
    screen->resultPanel->onConfirm();
    EXPECT_FALSE(screen->resultPanel->gameObject()->activeSelf());
    EXPECT_EQ(target->star, 5) << "applied once";
}

TEST_F(AscensionReplyTest, ClosingTheScreenEarlyStillAppliesTheResult) {
    ascend({});
    screen->OnBack();  // no router: hide by hand
    // The clock has not run, so the panel's sequence cannot have ended; hiding the screen has to
    // apply the pending result itself, or the server's answer would be lost to the cache.
    screen->gameObject()->setActive(false);
    EXPECT_EQ(target->star, 5);
    EXPECT_FALSE(CacheManager::Heros.Dict()->contains("s"));
}

}  // namespace
