// The garden screen against the replies of the hero extension: slot kinds, prices and
// offers, blessing, removal, cooldowns, the stands and the picker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/QuickFunction.h"
#include "heroes/HeroFixture.h"
#include "modes/blessing/BoxSelectHero.h"
#include "modes/blessing/ItemAddHero.h"
#include "modes/blessing/MirageBoxes.h"
#include "modes/blessing/MirageHandle.h"
#include "modes/blessing/MirageUI.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/C_HeroLH.h"
#include "shop/M_MoneyCache.h"
#include "support/AllocationCounter.h"

namespace {

using hero_fixture::HeroTest;
using hero_fixture::reply;
using Kind = ItemAddHero::Kind;

// Runs the real garden screen against handwritten replies and follows each action from touch to
// request to reply. open() builds the screen, which asks for the garden, and receiveGarden()
// answers with a standard one. Tests then touch cells and boxes, look at `requests`, and deliver
// the reply themselves, so the state between request and reply can be checked too. Prices and
// balances must be set before the garden reply, because that reply can raise the unlock offer at
// once.
class MirageUITest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        CacheManager::Heros.Init();
        CacheManager::Moneys.Init();
        MirageHandle::registerHandlers();
        // Templates have to be known before open() instantiates the screen. The figure is an empty
        // object because the tests count figures and do not look inside them.
        engine::Templates::add("Prefabs/C_HeroLH", &C_HeroLH::build);
        engine::Templates::add("Prefabs/Hero/T1011", [](const engine::Template&) {
            return engine::GameObject::create("figure");
        });
        MirageUI::registerTemplates();
        // A price is picked by the count the garden reply gives for its currency: a count of 1
        // means 200 of MON1019 or 20 of MON1000.
        setPrices({100, 200, 300}, {10, 20, 30});
    }
    void TearDown() override {
        // Destroyed before the hooks are reset. A test that destroys the screen itself must set
        // the pointer to null, or it would be destroyed twice.
        if (screen) engine::DestroyImmediate(screen->gameObject());
        MirageHandle::screen = {};
        HeroTest::TearDown();
    }

    void setPrices(std::vector<int> olive, std::vector<int> diamond) {
        // Emptied first so that a call replaces the earlier prices instead of adding to them.
        manager->dictCostBlessing = {};
        manager->dictCostBlessing.add("MON1019", M_CostBlessing{"MON1019", std::move(olive)});
        manager->dictCostBlessing.add("MON1000", M_CostBlessing{"MON1000", std::move(diamond)});
    }
    static void setMoney(const char* id, std::int64_t amount) {
        auto money = std::make_shared<M_MoneyCache>();
        money->id = id;
        money->amount = amount;
        CacheManager::Moneys.Update(money);
    }
    void open() {
        engine::GameObject* root =
            engine::Instantiate(QuickFunction::getObject(MirageUI::kTemplate));
        ASSERT_NE(root, nullptr);
        root->setActive(true);
        screen = root->getComponent<MirageUI>();
    }
    static void receive(std::string_view json) { HandleHeroInfo::onMessage(reply(json)); }
    /// A garden of 8 slots, 5 opened: heroes in slots 1 and 2, slot 3 cooling.
    void receiveGarden(int countMirage = 0, int countDiamond = 0,
                       const std::string& stands = "[]") {
        // The own heroes come weakest level first, and "low" has the higher power, so "high" can
        // lead the list only if level is sorted before power.
        receive(R"({"cmdid": 16020, "ec:short": 0, "level": )" + stands +
                R"(, "currentBagHero": 5, "maxBagHero": 8, "MON1019": )" +
                std::to_string(countMirage) + R"(, "MON1000": )" + std::to_string(countDiamond) +
                R"(, "list": [
            {"id": "T1", "star:short": 2, "level:short": 30, "hashH": "low", "power": 5},
            {"id": "T1", "star:short": 3, "level:short": 40, "hashH": "high", "power": 1}],
            "blessing": [
            {"id": "T2", "hashH": "b1", "position:short": 1, "time": 0, "star:short": 4,
             "level:short": 70, "old_level:short": 12},
            {"id": "T2", "hashH": "b2", "position:short": 2, "time": 0, "star:short": 4,
             "level:short": 70, "old_level:short": 20},
            {"id": "", "hashH": "", "position:short": 3, "time": 100, "star:short": 0,
             "level:short": 0, "old_level:short": 0}]})");
    }
    ItemAddHero& cell(int position) const { return *screen->lstBlessingUI.at(position).get(); }
    std::string counter() const { return screen->txtCountSlot.get()->text(); }
    std::vector<int> kinds() const {
        std::vector<int> found;
        // Nine cells: the eight of the garden and the first one beyond it.
        for (int i = 0; i < 9; ++i) found.push_back(cell(i).type);
        return found;
    }
    static bool shown(engine::Behaviour* box) { return box->gameObject()->activeSelf(); }

    MirageUI* screen = nullptr;
};

TEST_F(MirageUITest, GardenAnswerGivesEachSlotItsKindAndCountsOccupiedSlots) {
    open();
    EXPECT_EQ(sentWith(16020).size(), 1u);
    // All 80 cells exist before any reply, whatever size the garden turns out to have.
    ASSERT_EQ(screen->lstBlessingUI.size(), 80u);
    receiveGarden();
    // Positions count from zero. Slots 0 and 4 are opened but have no record, so they are free.
    // Slot 5 is the first one not opened and so the next on offer, 6 and 7 are locked, and cell 8
    // lies past maxBagHero and keeps -1.
    EXPECT_EQ(kinds(),
              (std::vector<int>{Kind::kFree, Kind::kOccupied, Kind::kOccupied, Kind::kCooling,
                                Kind::kFree, Kind::kNext, Kind::kLocked, Kind::kLocked, -1}));
    EXPECT_EQ(cell(3).clock, 100.0f);
    EXPECT_EQ(screen->m_lstItemBless.size(), 2u) << "a cooling record is not a blessing";
    // Occupied over opened slots; the cooling slot counts only among the opened.
    EXPECT_EQ(counter(), "2/5");
    ItemAddHero& unbound = cell(8);
    EXPECT_FALSE(unbound.imgPlus.get()->activeSelf() || unbound.imgLock.get()->activeSelf())
        << "a cell past the garden's slots shows no mark";
    // Counted beforehand to show that this touch is silent, unlike one on a locked slot, which
    // tells the player why.
    const std::size_t toasts = toastTexts().size();
    unbound.OnClick();
    EXPECT_EQ(toastTexts().size(), toasts);
    EXPECT_FALSE(shown(screen->boxSelectHero.get()));
}

TEST_F(MirageUITest, BlessableHeroesSortByLevelStarPowerStably) {
    open();
    receive(R"({"cmdid": 16020, "ec:short": 0, "level": [], "currentBagHero": 1,
        "maxBagHero": 2, "MON1019": 0, "MON1000": 0, "blessing": [], "list": [
        {"id": "T1", "star:short": 1, "level:short": 10, "hashH": "a", "power": 1},
        {"id": "T1", "star:short": 2, "level:short": 10, "hashH": "b", "power": 1},
        {"id": "T1", "star:short": 1, "level:short": 10, "hashH": "c", "power": 1},
        {"id": "T1", "star:short": 1, "level:short": 20, "hashH": "d", "power": 0},
        {"id": "T1", "star:short": 1, "level:short": 10, "hashH": "e", "power": 9}]})");
    std::vector<std::string> order;
    for (const auto& hero : screen->m_lstMineHero) order.push_back(hero->hash);
    // d leads by level 20 despite its power of 0. Among the level 10 heroes b wins by star and e
    // by power 9. a and c are equal in all three and keep the order of the reply.
    EXPECT_EQ(order, (std::vector<std::string>{"d", "b", "e", "a", "c"}));
}

TEST_F(MirageUITest, BlessingFillsTheSlotBlessesTheCachedHeroAndShowsTheResult) {
    // The reply must change both the screen's list and the cached hero, so the cache gets the same
    // hero at the same level 40.
    CacheManager::Heros.Add(hero("high", 40));
    open();
    receiveGarden();
    cell(0).OnClick();
    BoxSelectHero* picker = screen->boxSelectHero.get();
    ASSERT_TRUE(shown(picker));
    EXPECT_EQ(picker->dictHeroUI.size(), 2u);
    ASSERT_NE(picker->currCharacter, nullptr);
    EXPECT_EQ(picker->currCharacter->hash, "high") << "the first hero starts chosen";
    picker->OnTouchConfirm();
    // Confirming twice before a reply must not bless twice.
    picker->OnTouchConfirm();
    const auto blessings = sentWith(16021);
    ASSERT_EQ(blessings.size(), 1u) << "a second confirm sends nothing";
    EXPECT_EQ(blessings[0].getText("hashH"), "high");
    EXPECT_EQ(blessings[0].getShort("position"), 0);

    // The reply names the hero but no slot, so the slot to fill has to be remembered from the
    // touch that opened the picker.
    receive(R"({"cmdid": 16021, "ec:short": 0, "star:short": 5, "level:short": 90,
        "hashH": "high"})");
    EXPECT_FALSE(shown(picker));
    EXPECT_EQ(cell(0).type, Kind::kOccupied);
    EXPECT_EQ(counter(), "3/5");
    // Once blessed, a hero can no longer be picked for another slot.
    EXPECT_EQ(screen->GetCharacterByHash("high"), nullptr);
    const auto cached = CacheManager::Heros.Get("high");
    EXPECT_TRUE(cached->blessing);
    EXPECT_EQ(cached->level, 90);
    BoxResultBlessing* result = screen->boxBlessResult.get();
    EXPECT_TRUE(shown(result));
    // The cached hero is already at level 90 here, so the old level has to be kept from before the
    // update.
    EXPECT_EQ(result->textOldLevel.get()->text(), "Lv.40");
    EXPECT_EQ(result->textNewLevel.get()->text(), "Lv.90");
}

TEST_F(MirageUITest, FailedBlessingKeepsThePickerOpenWithNoHeroChosen) {
    open();
    receiveGarden();
    cell(0).OnClick();
    BoxSelectHero* picker = screen->boxSelectHero.get();
    picker->OnTouchConfirm();
    // The failed reply has no hash. The picker stays open but its choice is cleared, and the slot
    // stays free, so the counter does not move.
    receive(R"({"cmdid": 16021, "ec:short": 3})");
    EXPECT_TRUE(shown(picker));
    EXPECT_EQ(picker->currCharacter, nullptr);
    EXPECT_EQ(counter(), "2/5");
}

TEST_F(MirageUITest, EmptyPickerShowsItsEmptyPanelAndSendsNothing) {
    open();
    receive(R"({"cmdid": 16020, "ec:short": 0, "level": [], "currentBagHero": 1,
        "maxBagHero": 2, "MON1019": 0, "MON1000": 0, "list": [], "blessing": []})");
    cell(0).OnClick();
    BoxSelectHero* picker = screen->boxSelectHero.get();
    EXPECT_TRUE(picker->boxNoResult.get()->activeSelf());
    // With no heroes nothing is chosen, so confirming has to cope with a null choice.
    picker->OnTouchConfirm();
    EXPECT_TRUE(sentWith(16021).empty());
}

TEST_F(MirageUITest, RemovalShowsTheOwnLevelThenCoolsTheSlotAndReturnsTheHero) {
    // Own level 12, raised to 70 by the blessing. The same object goes into the hero cache and the
    // blessing list.
    auto owned = blessed("b1", 12, 70, "T2");
    CacheManager::Heros.Add(owned);
    CacheManager::Heros.blessings.push_back(owned);
    open();
    receiveGarden();
    screen->ConfirmRemoveBlessingHero(cell(1).HeroLHPref.get()->character);
    BoxReverseHero* box = screen->boxReverseHero.get();
    ASSERT_TRUE(shown(box));
    // Removal takes the level down, so the old label shows the blessed 70 and the new one the
    // hero's own 12.
    EXPECT_EQ(box->txtLevelOld.get()->text(), "Lv.70");
    EXPECT_EQ(box->txtLevelNew.get()->text(), "Lv.12");
    box->OnTouchConfirm();
    ASSERT_EQ(sentWith(16022).size(), 1u);
    EXPECT_EQ(sentWith(16022)[0].getText("hashH"), "b1");

    // The reply gives no time, so the screen itself starts the full day of 86400 seconds.
    receive(R"({"cmdid": 16022, "ec:short": 0, "hashH": "b1"})");
    EXPECT_EQ(cell(1).type, Kind::kCooling);
    EXPECT_EQ(cell(1).clock, 86400.0f);
    EXPECT_EQ(counter(), "1/5");
    const auto back = screen->GetCharacterByHash("b1");
    ASSERT_NE(back, nullptr);
    // The hero becomes blessable again at its own level, not at the blessed one.
    EXPECT_EQ(back->level, 12);
    EXPECT_FALSE(CacheManager::Heros.Get("b1")->blessing);
    // A hash that no slot holds must change nothing.
    receive(R"({"cmdid": 16022, "ec:short": 0, "hashH": "nobody"})");
    EXPECT_EQ(counter(), "1/5");
}

TEST_F(MirageUITest, CooldownEndsAsAFreeSlotAndSkipCooldownFreesItAtOnce) {
    open();
    receiveGarden();
    // Slot 3 started with 100 seconds, so half a second is left. The label drops the fraction and
    // already reads zero, but the slot cools until the clock runs out.
    engine.runFor(99.5);
    EXPECT_EQ(cell(3).type, Kind::kCooling);
    EXPECT_EQ(cell(3).timeCoolDown.get()->text(), "00:00:00");
    engine.runFor(1.0);
    EXPECT_EQ(cell(3).type, Kind::kFree);
    EXPECT_EQ(cell(3).clock, -1.0f);
    // A cooldown that runs out is finished on the client; only skipping one sends a request.
    EXPECT_TRUE(sentWith(16028).empty());

    // Removing b2 puts its slot 2 into a fresh cooldown, which the second half of the test then
    // skips.
    receive(R"({"cmdid": 16022, "ec:short": 0, "hashH": "b2"})");
    cell(2).OnClick();
    BoxRemoveCooldown* skip = screen->boxRemoveCooldown.get();
    ASSERT_TRUE(shown(skip));
    skip->OntouchConfirm();
    ASSERT_EQ(sentWith(16028).size(), 1u);
    EXPECT_EQ(sentWith(16028)[0].getShort("position"), 2);
    receive(R"({"cmdid": 16028, "ec:short": 0, "position:short": 2})");
    EXPECT_EQ(cell(2).type, Kind::kFree);
    EXPECT_FALSE(cell(2).isRemove);
}

TEST_F(MirageUITest, SkipPriceFollowsTheWholeSecondsLeft) {
    const struct {
        float seconds;
        int price;
    } cases[] = {{86400.0f, 120}, {86399.5f, 119}, {1439.0f, 1}, {719.0f, 0}};
    for (const auto& c : cases) EXPECT_EQ(MirageUI::skipCooldownPrice(c.seconds), c.price);

    open();
    receiveGarden();
    BoxRemoveCooldown* skip = screen->boxRemoveCooldown.get();
    // A marker text, so that an untouched question can be told from a rewritten one.
    skip->txtNotice.get()->setText("before");
    // The clock is set by hand and no frame runs before the touch, so the price is worked out from
    // exactly this value.
    cell(3).clock = 719.0f;
    cell(3).OnClick();
    EXPECT_EQ(skip->txtNotice.get()->text(), "before") << "a price of 0 leaves the question";
    cell(3).clock = 1439.0f;
    cell(3).OnClick();
    // Looks for the number alone, so the wording around it is free to change.
    EXPECT_NE(skip->txtNotice.get()->text().find(" 1"), std::string::npos);
}

TEST_F(MirageUITest, UnlockOfferFollowsTheOliveBranchBalance) {
    struct Case {
        std::int64_t olive;
        bool autoOffer;
        std::string paidWith;
    };
    // A balance of 200 just covers the price, so the offer opens by itself and asks for olive
    // branches only. At 199 it stays closed until the next slot is touched, then adds the price of
    // 20 diamonds, and confirming pays with MON1000.
    for (const Case& c : {Case{200, true, "MON1019"}, Case{199, false, "MON1000"}}) {
        SCOPED_TRACE(c.olive);
        // Must come before the garden reply, which decides whether the offer opens.
        setMoney("MON1019", c.olive);
        open();
        receiveGarden(1, 1);
        BoxConfirmUnlock* box = screen->boxConfirmUnlock.get();
        EXPECT_EQ(shown(box), c.autoOffer);
        if (!c.autoOffer) {
            cell(5).OnClick();
            EXPECT_EQ(box->m_diamond, 20);
        } else {
            EXPECT_EQ(box->m_diamond, 0);
        }
        EXPECT_EQ(box->m_mirageEssence, 200);
        EXPECT_EQ(box->boxDiamond.get()->activeSelf(), !c.autoOffer);
        box->OntouchConfirm();
        EXPECT_FALSE(shown(box));
        ASSERT_EQ(sentWith(16029).size(), 1u);
        EXPECT_EQ(sentWith(16029)[0].getText("id"), c.paidWith);
        // Each round needs a new screen. The null keeps TearDown from destroying it again, and the
        // cleared requests let the next round expect exactly one.
        engine::DestroyImmediate(screen->gameObject());
        screen = nullptr;
        requests.clear();
    }
}

TEST_F(MirageUITest, TheLastPriceIsNeverOfferedAndLockedSlotsOnlyTellWhy) {
    setMoney("MON1019", 1000);
    open();
    // A count of 2 points at the third and last price. The balance of 1000 would cover its 300,
    // yet no offer opens, neither by itself nor on touch.
    receiveGarden(2, 2);
    EXPECT_FALSE(shown(screen->boxConfirmUnlock.get()));
    cell(5).OnClick();
    cell(6).OnClick();
    EXPECT_FALSE(shown(screen->boxConfirmUnlock.get()));
    const std::vector<std::string> told = toastTexts();
    ASSERT_EQ(told.size(), 2u);
    // Produces the toast for code 5000 to compare with, so its text need not be written out here.
    // `told` was copied earlier, so this extra toast does not disturb it.
    manager->showNoti("5000", false);
    EXPECT_EQ(told[0], toastTexts().back()) << "the next slot tells code 5000";
    EXPECT_EQ(told[1], GameManager::Translate("ERR_S1014"));
    EXPECT_TRUE(sentWith(16029).empty());
}

TEST_F(MirageUITest, OpeningASlotFreesItAndMovesTheNextSlotOn) {
    open();
    receiveGarden();
    // The reply names no slot: the one that was next becomes free and the slot after it moves up.
    // The counts are taken from the reply.
    receive(R"({"cmdid": 16029, "ec:short": 0, "MON1019": 1, "MON1000": 0})");
    EXPECT_EQ(cell(5).type, Kind::kFree);
    EXPECT_EQ(cell(6).type, Kind::kNext);
    EXPECT_EQ(counter(), "2/6");
    EXPECT_EQ(screen->m_countMirage, 1);
}

TEST_F(MirageUITest, StandsShowAtMostFiveFiguresAndASecondAnswerReplacesThem) {
    std::string stands = "[";
    // Six heroes, one more than the stands can show.
    for (int i = 0; i < 6; ++i)
        stands += std::string(i ? "," : "") + R"({"id": "T1", "star:short": 1, "level:short": 9,
            "hashH": "s)" +
                  std::to_string(i) + R"("})";
    stands += "]";
    open();
    receiveGarden(0, 0, stands);
    // The same reply again: each stand must still have one child, so old figures are removed
    // before new ones are added. The list itself keeps all six heroes.
    receiveGarden(0, 0, stands);
    for (const auto& stand : screen->posBL) EXPECT_EQ(stand.get()->children().size(), 1u);
    EXPECT_EQ(screen->m_lstBestHero.size(), 6u);
}

TEST_F(MirageUITest, CoolingCellsAllocateNothingUntilTheirShownSecondChanges) {
    open();
    std::string slots;
    // Every one of the 80 slots cools, so the allocation check covers the largest garden.
    for (int i = 0; i < MirageUI::sizeMaxBag; ++i)
        slots += std::string(i ? "," : "") + R"({"id": "", "hashH": "", "position:short": )" +
                 std::to_string(i) + R"(, "time": 6000, "star:short": 0, "level:short": 0,
                 "old_level:short": 0})";
    receive(R"({"cmdid": 16020, "ec:short": 0, "level": [], "currentBagHero": 80,
        "maxBagHero": 80, "MON1019": 0, "MON1000": 0, "list": [], "blessing": [)" +
            slots + "]}");
    // Just under the top of second 5000 leaves room for many frames within it. The single step
    // afterwards lets the labels take their new text before counting starts.
    for (const auto& slot : screen->lstBlessingUI) slot.get()->clock = 5000.9f;
    engine.step();
    const std::string shown = cell(79).timeCoolDown.get()->text();
    {
        // Counts only inside this block, so the strings built by the checks after it are left out.
        const testing_support::AllocationScope counted;
        engine.step(30);  // 0.6 s: still second 5000
        EXPECT_EQ(counted.count(), 0);
    }
    EXPECT_EQ(cell(79).timeCoolDown.get()->text(), shown);
    // Another 20 frames are 0.4 seconds, one second in all since the first step, which carries the
    // clock from about 5000.28 to 4999.88 and so changes the text.
    engine.step(20);
    EXPECT_NE(cell(79).timeCoolDown.get()->text(), shown);
}

}  // namespace
