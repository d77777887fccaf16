// The cottage screen against the hero extension's replies: the retire selection and its
// preview, retiring, resetting a hero in the cache, and the auto-retire switch on leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "connection/LoadingManager.h"
#include "data/M_ItemCache.h"
#include "data/QuickFunction.h"
#include "heroes/HeroFixture.h"
#include "modes/cottage/HandleZirariCottage.h"
#include "modes/cottage/HeroAvatar_InGrid.h"
#include "modes/cottage/ZirariCottage.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/C_HeroLH.h"
#include "shell/ChangeTab.h"
#include "shell/TutorialManage.h"
#include "shell/rewardPrf.h"
#include "shop/M_MoneyCache.h"

namespace {

using hero_fixture::HeroTest;
using hero_fixture::reply;

class ZirariCottageTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        addItemKind("EQU3001", 0);
        // The caches are static and shared between tests, so each test starts by initialising
        // them. Heroes, items or gold from an earlier test would otherwise change the results.
        CacheManager::Heros.Init();
        CacheManager::Equips.Init();
        CacheManager::Moneys.Init();
        HandleZirariCottage::registerHandlers();
        engine::Templates::add("Prefabs/C_HeroLH", &C_HeroLH::build);
        engine::Templates::add("Prefabs/rewardPrf", &rewardPrf::build);
        ZirariCottage::registerTemplates();
        loading = engine::GameObject::create("Loading")->addComponent<LoadingManager>();
    }
    void TearDown() override {
        // The screen is destroyed while its callbacks and the base fixture still exist. A test
        // that destroys the screen itself must set the pointer to null, or it would be destroyed
        // twice.
        if (screen) engine::DestroyImmediate(screen->gameObject());
        HandleZirariCottage::screen = {};
        HeroTest::TearDown();
    }
    void open() {
        engine::GameObject* root =
            engine::Instantiate(QuickFunction::getObject(ZirariCottage::kTemplate));
        ASSERT_NE(root, nullptr);
        // Activated explicitly, so the screen runs its start-up whether or not the template comes
        // out active.
        root->setActive(true);
        screen = root->getComponent<ZirariCottage>();
    }
    static void receive(std::string_view json) { HandleHeroInfo::onMessage(reply(json)); }

    /// A retire list of `count` heroes "h0".."h<n>", each giving back 100 gold and an item
    /// "w<i>".
    void receiveRetireList(int heroes, int count, bool isAuto = false) {
        std::string list;
        // The number of heroes in the list and the "count" field are separate, so a test can send
        // an empty list with a count of 7. Each hero's hash and its item's hash share the index,
        // which makes it easy to see whose item is in the preview.
        for (int i = 0; i < heroes; ++i) {
            const std::string n = std::to_string(i);
            list += std::string(i ? "," : "") + R"({"star:short": 1, "level:short": 5,
                "id": "T1", "hashH": "h)" +
                    n + R"(", "resource": [
                {"id": "MON1001", "amount:long": 100},
                {"id": "EQU3001", "star:short": 1, "level:short": 1, "hashW": "w)" +
                    n + R"("}]})";
        }
        receive(R"({"cmdid": 16025, "ec:short": 0, "isAuto": )" +
                std::string(isAuto ? "true" : "false") + R"(, "count": )" + std::to_string(count) +
                R"(, "list": [)" + list + "]}");
    }
    // Uses at(), so a grid shorter than a test expects throws instead of reading past its end.
    HeroAvatar_InGrid& retireCell(std::size_t i) const {
        return *screen->listHeroRetireGrid.at(i).get();
    }
    void tapRetireCell(std::size_t i) const { retireCell(i).button.get()->onClick().invoke(); }
    // A missing entry reads as 0, because the preview drops the gold entry once no selected hero
    // gives any.
    std::int64_t previewGold() const {
        const auto found = screen->dicsRewardRetireCache.find("MON1001");
        return found == screen->dicsRewardRetireCache.end() ? 0 : found->second->amount;
    }
    // Adds up the cells' own flags, independently of the counter the screen keeps.
    std::size_t selectedCount() const {
        std::size_t selected = 0;
        for (const auto& cell : screen->listHeroRetireGrid) selected += cell.get()->isSelected;
        return selected;
    }
    std::string heroCountText() const { return screen->TextNumberHero.get()->text(); }

    LoadingManager* loading = nullptr;
    ZirariCottage* screen = nullptr;
};

TEST_F(ZirariCottageTest, ShowingTheCottageAsksForTheResetListOnce) {
    open();
    // The single request covers open() and this call together: a list already asked for is not
    // asked for again. The retire tab, pressed twice below, follows the same rule.
    screen->OnResetTab();
    EXPECT_EQ(sentWith(16023).size(), 1u);
    screen->OnRetireTab();
    screen->OnRetireTab();
    EXPECT_EQ(sentWith(16025).size(), 1u);
}

TEST_F(ZirariCottageTest, AutoSelectStopsAtTenHeroesInListOrder) {
    open();
    receiveRetireList(12, 12);
    EXPECT_TRUE(retireCell(0).isSelected) << "the first hero starts selected";
    EXPECT_EQ(screen->numberSelectHeroRetire, 1);
    // The hero selected at the start counts towards the limit, so this adds nine more, h1 to h9,
    // and leaves h10 and h11 out.
    screen->OnAutoSelect();
    EXPECT_EQ(screen->numberSelectHeroRetire, 10);
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(retireCell(i).isSelected, i < 10) << i;
    // A tap on a twelfth hero while ten are chosen is refused and replaces none of them. The gold
    // confirms it: 10 heroes at 100 each make 1000.
    tapRetireCell(11);
    EXPECT_FALSE(retireCell(11).isSelected);
    EXPECT_EQ(screen->listRetireHeroCache.size(), 10u);
    EXPECT_EQ(previewGold(), 1000);
}

TEST_F(ZirariCottageTest, PreviewSumsMoneyAndDropsEquipmentOfDeselectedHeroes) {
    open();
    receiveRetireList(2, 2);
    // Hero 0 is selected from the start, so this tap makes two and the gold is 100 + 100 = 200.
    // Money is merged under its id into one icon, while equipment is keyed by hash, so w0 and w1
    // stay apart.
    tapRetireCell(1);
    EXPECT_EQ(previewGold(), 200);
    EXPECT_EQ(screen->dicsPrefabRetireCache.size(), 3u) << "one gold icon and two items";
    // Deselecting subtracts only this hero's share: the gold falls to 100 and w0 goes, while the
    // gold icon stays because hero 1 still needs it.
    tapRetireCell(0);
    EXPECT_EQ(previewGold(), 100);
    EXPECT_FALSE(screen->dicsPrefabRetireCache.contains("w0"));
    EXPECT_TRUE(screen->dicsPrefabRetireCache.contains("w1"));
    // With the last hero deselected the gold reaches zero, and its icon is removed instead of
    // showing 0. An empty selection also disables the retire button.
    tapRetireCell(1);
    EXPECT_FALSE(screen->dicsPrefabRetireCache.contains("MON1001"));
    EXPECT_TRUE(screen->dicsPrefabRetireCache.empty());
    EXPECT_FALSE(screen->BtnRetire.get()->interactable());
}

TEST_F(ZirariCottageTest, EmptyRetireListShowsNoneOverTheCountAndCannotRetire) {
    open();
    receiveRetireList(0, 7);
    EXPECT_EQ(heroCountText(), "0/7");
    EXPECT_FALSE(screen->BtnRetire.get()->interactable());
    // Called directly, past the disabled button, to show that the method itself refuses an empty
    // selection.
    screen->OnRetire();
    EXPECT_TRUE(sentWith(16026).empty());
}

TEST_F(ZirariCottageTest, RetiringRemovesTheHeroesAndReturnsTheirWornItemsOnce) {
    // The cached heroes use the same hashes as the retire list, h0 to h4. The answer names no
    // heroes, so the screen has to remove the ones it asked to retire.
    for (int i = 0; i < 5; ++i) CacheManager::Heros.Add(hero("h" + std::to_string(i), 5));
    const auto wearer = CacheManager::Heros.Get("h1");
    auto worn = std::make_shared<M_ItemCache>();
    worn->id = "EQU3001";
    worn->hash = "worn";
    // A worn item is linked in three places: its owner, the wearer's slot, and the hero cache's
    // table of worn items by hash. Retiring the wearer has to undo these links, and the checks at
    // the end look at the owner and the table.
    worn->updateOwner(wearer);
    wearer->listItem[0] = worn;
    CacheManager::Heros.equips["worn"] = worn;

    auto gold = std::make_shared<M_MoneyCache>();
    gold->id = "MON1001";
    gold->amount = 1000;
    CacheManager::Moneys.Update(gold);
    open();
    receiveRetireList(5, 20);
    // h0 is already selected, so tapping it as well would deselect it. These two taps complete the
    // selection of h0, h1 and h2.
    tapRetireCell(1);
    tapRetireCell(2);
    screen->OnRetire();
    ASSERT_EQ(sentWith(16026).size(), 1u);
    EXPECT_EQ(sentWith(16026)[0].getTextArray("hashH"),
              (std::vector<std::string>{"h0", "h1", "h2"}));
    // The selection is emptied as soon as the request goes out, before any answer, so a second
    // press would find nothing to retire.
    EXPECT_EQ(screen->numberSelectHeroRetire, 0);

    receive(R"({"cmdid": 16026, "ec:short": 0, "resource": [
        {"id": "MON1001", "amount:long": 300},
        {"id": "EQU3001", "star": 1, "level": 1, "hash": "worn", "count": 1}]})");
    EXPECT_EQ(screen->listHeroRetireGrid.size(), 2u);
    // Both numbers fall by the three retired heroes: 5 - 3 = 2 listed and 20 - 3 = 17 in the
    // count.
    EXPECT_EQ(heroCountText(), "2/17");
    EXPECT_TRUE(retireCell(0).isSelected) << "the first remaining hero starts a new selection";
    EXPECT_FALSE(retireCell(1).isSelected);
    EXPECT_EQ(CacheManager::Heros.Get("h1"), nullptr);
    EXPECT_NE(CacheManager::Heros.Get("h3"), nullptr);
    const auto returned = CacheManager::Equips.Get("worn");
    ASSERT_NE(returned, nullptr);
    // The answer returns the same hash that h1 was wearing. Handling the retired hero's gear and
    // the returned item separately could count it twice, so an amount of 1 shows that they end as
    // one item.
    EXPECT_EQ(returned->amount, 1) << "the returned item is the worn one, not a second copy";
    EXPECT_TRUE(returned->owner.expired());
    EXPECT_FALSE(CacheManager::Heros.equips.contains("worn"));
    const auto goldAfter = CacheManager::Moneys.Get("MON1001");
    ASSERT_NE(goldAfter, nullptr);
    // The answer lists 300 gold, yet the cache must stay at 1000. Adding it here as well would
    // count the gold twice once the push arrives.
    EXPECT_EQ(goldAfter->amount, 1000) << "the reward popup adds nothing: the money push does";
}

TEST_F(ZirariCottageTest, ResettingABlessedHeroLowersItsOwnLevelAndKeepsItBlessed) {
    auto blessedHero = blessed("b", 80, 90);
    CacheManager::Heros.Add(blessedHero);
    // The same object is placed in the hero cache and in the blessing list, so a change to the
    // hero is visible from both.
    CacheManager::Heros.blessings.push_back(blessedHero);
    // Own levels run from 50 to 54. While b is at 80, the five highest are 80, 54, 53, 52 and 51;
    // once b drops to 1 they are 54 down to 50, so the fifth becomes 50.
    for (int i = 0; i < 5; ++i) CacheManager::Heros.Add(hero("o" + std::to_string(i), 50 + i));
    open();
    receive(R"({"cmdid": 16023, "ec:short": 0, "list": [
        {"star:short": 1, "level:short": 90, "id": "T1", "hashH": "b", "resource": []}]})");
    ASSERT_EQ(screen->listHeroResetGrid.size(), 1u);
    EXPECT_TRUE(screen->listHeroResetGrid[0].get()->isSelected);
    // The button only opens the notice; the request goes out when the notice is confirmed.
    screen->BtnReset.get()->onClick().invoke();
    EXPECT_TRUE(screen->NoticeReset.get()->activeSelf());
    screen->OnConfirmResetNotice();
    ASSERT_EQ(sentWith(16024).size(), 1u);
    EXPECT_EQ(sentWith(16024)[0].getText("hashH"), "b");

    // The answer does not name the hero, so the screen must remember which one it asked to reset.
    // The hero leaves the reset grid but stays in the cache, still blessed.
    receive(R"({"cmdid": 16024, "ec:short": 0, "remove": []})");
    EXPECT_TRUE(screen->listHeroResetGrid.empty());
    const auto reset = CacheManager::Heros.Get("b");
    EXPECT_TRUE(reset->blessing);
    // oldLevel holds a blessed hero's own level, and level the one it borrows from the blessing. A
    // reset touches the own level, and the borrowed one is then worked out again.
    EXPECT_EQ(reset->oldLevel, 1);
    // The fifth own level is now 50 (o0): every blessed hero takes it.
    EXPECT_EQ(reset->level, 50);
}

TEST_F(ZirariCottageTest, LeavingSendsTheSwitchOnlyWhenItDiffersFromTheServer) {
    const struct {
        int flips;
        // The server reports the switch as on in each case. One flip leaves it off and must be
        // sent; two flips bring it back to on, so there is nothing to tell the server.
        std::size_t sent;
    } cases[] = {{0, 0u}, {1, 1u}, {2, 0u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flips);
        open();
        receiveRetireList(1, 1, true);
        EXPECT_TRUE(screen->scriptActiveAuto.get()->isActive) << "the switch follows the server";
        for (int i = 0; i < c.flips; ++i)
            screen->BtnAutoRetire.get()->getComponent<engine::Button>()->onClick().invoke();
        // Flipping the switch sends nothing by itself. The comparison with the server's value
        // happens when the screen is left.
        screen->OnBackScene();
        EXPECT_EQ(sentWith(16027).size(), c.sent);
        engine::DestroyImmediate(screen->gameObject());
        // Cleared so that TearDown does not destroy the same screen again after the last case. The
        // request list is emptied too, so each case counts only its own.
        screen = nullptr;
        requests.clear();
    }
}

TEST_F(ZirariCottageTest, CottageTutorialStepsAndEndsWhenTheSwitchTurnsOn) {
    // Set before the tutorial manager and the screen are made, so both start from this progress.
    // Lesson 8 is not in the list, which leaves the cottage lesson open.
    manager->m_User.listTutSuccess = {-1, 7, 10};
    engine::GameObject::create("Tutorial")->addComponent<TutorialManage>();
    ASSERT_NE(TutorialManage::instance, nullptr);
    open();
    EXPECT_TRUE(screen->isTutorial());
    receive(R"({"cmdid": 16023, "ec:short": 0, "list": [
        {"star:short": 1, "level:short": 9, "id": "T1", "hashH": "r", "resource": []}]})");
    // The reset list's answer is what starts lesson 8, not the opening of the screen.
    EXPECT_EQ(TutorialManage::instance->curTUT, 8);
    EXPECT_FALSE(screen->listHeroResetGrid[0].get()->isSelected)
        << "in the tutorial the first hero is not clicked for the player";
    // An empty retire list is enough to move the lesson to step 4, the one that points at the
    // auto-retire switch.
    receiveRetireList(0, 3);
    EXPECT_EQ(TutorialManage::instance->currentIndex, 4);
    // Turning the switch on finishes the lesson: 8 is added to the player's finished list, and
    // isTutorial() turns false because of it.
    screen->BtnAutoRetire.get()->getComponent<engine::Button>()->onClick().invoke();
    EXPECT_TRUE(screen->scriptActiveAuto.get()->isActive);
    EXPECT_NE(
        std::find(manager->m_User.listTutSuccess.begin(), manager->m_User.listTutSuccess.end(), 8),
        manager->m_User.listTutSuccess.end());
    EXPECT_FALSE(screen->isTutorial());
    // The manager is reached through a static instance, so it is removed here to keep later tests
    // out of the tutorial.
    engine::DestroyImmediate(TutorialManage::instance->gameObject());
}

TEST_F(ZirariCottageTest, CottageDialoguePointsAtTheRetireTabThenAtTheSwitch) {
    manager->m_User.listTutSuccess = {-1, 7, 10};
    // A bare object is enough for the hand, since the test looks only at where it is attached.
    engine::Templates::add("Prefabs/TestHand", [](const engine::Template&) {
        return engine::GameObject::create("Hand");
    });
    auto* tutorial = engine::GameObject::create("Tutorial")->addComponent<TutorialManage>();
    tutorial->HandTutorial = "Prefabs/TestHand";
    open();
    // The hand is attached to the object it points at, so its parent is the target. Null means
    // that no hand is shown.
    const auto handTarget = [tutorial]() -> const engine::GameObject* {
        const engine::GameObject* hand = tutorial->hand_tut.get();
        return hand ? hand->transform()->parent()->gameObject() : nullptr;
    };
    // The lesson is set directly, without playing through the answers, so that each step's
    // dialogue can be tried alone.
    tutorial->curTUT = 8;
    const struct {
        std::int32_t step;
        const engine::GameObject* target;
    } steps[] = {{3, screen->BtnLoadRetireHero.get()->gameObject()},
                 {4, screen->BtnAutoRetire.get()},
                 {2, nullptr}};
    // The order matters. Step 2 has no target and comes last, while the hand from step 4 is still
    // up, so it also proves that an old hand is removed.
    for (const auto& expected : steps) {
        tutorial->currentIndex = expected.step;
        tutorial->setPixieDiaLogue();
        EXPECT_EQ(handTarget(), expected.target) << "step " << expected.step;
    }
    engine::DestroyImmediate(tutorial->gameObject());
}

}  // namespace
