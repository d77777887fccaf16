// The cottage's requests and how its five replies are parsed and reach the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connection/LoadingManager.h"
#include "data/M_ItemCache.h"
#include "data/M_ItemRes.h"
#include "heroes/HeroFixture.h"
#include "modes/cottage/HandleZirariCottage.h"
#include "modes/cottage/ZirariCottageSendUtil.h"

namespace {

using engine::ParamKind;
using hero_fixture::HeroTest;
using hero_fixture::reply;

class ZirariCottageProtocolTest : public HeroTest {
protected:
    // registerHandlers() must run before an answer arrives, since the tests hand their messages to
    // the general hero handler and the cottage commands are reached from there. The hero kind
    // T1005 is added because the sample resources contain that hero.
    void SetUp() override {
        HeroTest::SetUp();
        HandleZirariCottage::registerHandlers();
        addHeroKind("T1005", 2, 6);
        loading = engine::GameObject::create("Loading")->addComponent<LoadingManager>();
    }
    void TearDown() override {
        // The screen's callbacks are static and capture this fixture, so they are dropped before
        // the fixture goes away.
        HandleZirariCottage::screen = {};
        HeroTest::TearDown();
    }
    static void receive(std::string_view json) { HandleHeroInfo::onMessage(reply(json)); }

    // Takes the place of the cottage screen. Each callback only records what it was given, so the
    // tests can check the parsed data and how often the screen was called without building any UI.
    void openScreen() {
        HandleZirariCottage::Screen& screen = HandleZirariCottage::screen;
        screen.handleLoadSceneReset = [this](const CottageHeroList& list) {
            resetLists.push_back(list);
        };
        screen.HandleResetHero = [this] { ++resets; };
        screen.HandleLoadSceneRetire = [this](bool isAuto, std::int32_t count,
                                              const CottageHeroList& list) {
            retireAuto = isAuto;
            retireCount = count;
            retireLists.push_back(list);
        };
        screen.HandleRetireHero = [this](const CottageResources& rewards,
                                         const std::vector<std::shared_ptr<M_ItemCache>>& items) {
            retiredRewards.push_back(rewards);
            returnedItems = items;
        };
    }
    void showSpinner() { loading->Show(TypeLoading::LoadingIcon); }

    LoadingManager* loading = nullptr;
    std::vector<CottageHeroList> resetLists, retireLists;
    std::vector<CottageResources> retiredRewards;
    std::vector<std::shared_ptr<M_ItemCache>> returnedItems;
    int resets = 0;
    bool retireAuto = false;
    // Starts at -1, a value the answers here do not send, so a count that was never delivered
    // cannot pass for a real one.
    std::int32_t retireCount = -1;
};

// Money beyond 32 bits, a hero, an item, and kinds that give nothing back here.
constexpr const char* kResources = R"([
    {"id": "MON1001", "amount:long": 5000000000},
    {"id": "T1005", "level:short": 7, "star:short": 2, "hashH": "given"},
    {"id": "EQU3001", "star:short": 3, "level:short": 4, "hashW": "w1"},
    {"id": "SPI2001", "amount:long": 1}, {"id": "GEM1203", "amount:long": 1},
    {"id": "FRA1005", "amount:long": 1}])";

// The extra text is pasted straight after the "ec" value, so it must be empty or begin with its
// own comma. The two heroes differ on purpose: one carries the full resource list, the other an
// empty one.
std::string listAnswer(int cmdid, const std::string& extra) {
    return R"({"cmdid": )" + std::to_string(cmdid) + R"(, "ec:short": 0)" + extra +
           R"(, "list": [
        {"star:short": 3, "level:short": 50, "id": "T1", "hashH": "first", "resource": )" +
           kResources + R"(},
        {"star:short": 1, "level:short": 9, "id": "T2", "hashH": "bare", "resource": []}]})";
}

TEST_F(ZirariCottageProtocolTest, RequestsCarryTheirCommandAndTypedKeys) {
    ZirariCottageSendUtil::SendLoadSceneReset();
    ZirariCottageSendUtil::SendRequestResetHero("h1");
    ZirariCottageSendUtil::SendLoadSceneRetire();
    ZirariCottageSendUtil::SendRequestRetiretHero({"b", "a", "c"});
    ZirariCottageSendUtil::SendRequestSwitchAuto();
    ASSERT_EQ(requests.size(), 5u);
    const int cmdids[] = {16023, 16024, 16025, 16026, 16027};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].extension, "hero");
        EXPECT_EQ(requests[i].params.getInt("cmdid"), cmdids[i]);
    }
    // The two list requests and the auto switch carry the command id and nothing else. The switch
    // therefore sends no target state.
    for (const std::size_t bare : {0u, 2u, 4u}) EXPECT_EQ(requests[bare].params.size(), 1u);
    // The kind is checked as well as the value, because it is part of what is sent: one hero goes
    // as a long text, several as a text array under the same key.
    EXPECT_EQ(requests[1].params.kindOf("hashH"), ParamKind::LongText);
    EXPECT_EQ(requests[1].params.getText("hashH"), "h1");
    EXPECT_EQ(requests[3].params.kindOf("hashH"), ParamKind::TextArray);
    // The hashes were given unsorted, so this also proves that they are sent in the caller's
    // order.
    EXPECT_EQ(requests[3].params.getTextArray("hashH"), (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(ZirariCottageProtocolTest, ListAnswersPairEachHeroWithItsResourcesInOrder) {
    openScreen();
    receive(listAnswer(16023, ""));
    receive(listAnswer(16025, R"(, "isAuto": true, "count": 42)"));
    ASSERT_EQ(resetLists.size(), 1u);
    ASSERT_EQ(retireLists.size(), 1u);
    EXPECT_TRUE(retireAuto);
    EXPECT_EQ(retireCount, 42);
    // Both lists go through the same checks because they share one format. The checks after the
    // loop cover the one difference between them.
    for (const CottageHeroList* list : {&resetLists[0], &retireLists[0]}) {
        ASSERT_EQ(list->size(), 2u);
        const auto& [first, resources] = (*list)[0];
        EXPECT_EQ(first->hash, "first");
        EXPECT_EQ(first->level, 50);
        EXPECT_EQ(first->star, 3);
        EXPECT_EQ((*list)[1].first->hash, "bare");
        EXPECT_TRUE((*list)[1].second.empty());
        // Six resources go in and three come out: the money, the hero and the equipment, in their
        // original order. The positions 0, 1 and 2 used below rely on that order.
        ASSERT_EQ(resources.size(), 3u) << "special items, gems and fragments are skipped";
        const auto* money = dynamic_cast<const M_ItemRes*>(resources[0].get());
        ASSERT_NE(money, nullptr);
        // 5,000,000,000 is above 2,147,483,647, the largest signed 32-bit value, so a narrowing
        // anywhere on the way would change it.
        EXPECT_EQ(money->amount, 5'000'000'000);
        const auto* given = dynamic_cast<const M_Character*>(resources[1].get());
        ASSERT_NE(given, nullptr);
        EXPECT_EQ(given->hash, "given");
        EXPECT_EQ(given->level, 7);
        const auto* item = dynamic_cast<const M_ItemCache*>(resources[2].get());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->hash, "w1");
        EXPECT_EQ(item->lv, 4);
        EXPECT_EQ(item->star, 3);
    }
    EXPECT_NE(dynamic_cast<const M_HeroCache*>(resetLists[0][0].second[1].get()), nullptr)
        << "a reset gives back an owned hero record";
    EXPECT_EQ(dynamic_cast<const M_HeroCache*>(retireLists[0][0].second[1].get()), nullptr)
        << "the retire list's heroes are plain characters";
}

TEST_F(ZirariCottageProtocolTest, RetirementAnswerReadsHashCountAndIntLevels) {
    openScreen();
    // This answer spells its equipment differently from the lists: plain int "star" and "level",
    // "hash" in place of "hashW", and a "count". A parser that knew only the list keys would lose
    // these values.
    receive(R"({"cmdid": 16026, "ec:short": 0, "resource": [
        {"id": "MON1001", "amount:long": 6000000000},
        {"id": "EQU3001", "star": 5, "level": 9, "hash": "w9", "count": 2},
        {"id": "T1005", "level:short": 1, "star:short": 1, "hashH": "x"},
        {"id": "SPI2001", "amount:long": 3}]})");
    ASSERT_EQ(retiredRewards.size(), 1u);
    // Four entries arrive and two remain, the money at index 0 and the equipment at index 1.
    ASSERT_EQ(retiredRewards[0].size(), 2u) << "heroes and special items are skipped";
    EXPECT_EQ(retiredRewards[0][0]->getAmount(), 6'000'000'000);
    ASSERT_EQ(returnedItems.size(), 1u);
    // The item list shares its object with the rewards and holds no copy, so a change made through
    // one is seen through the other.
    EXPECT_EQ(returnedItems[0].get(), retiredRewards[0][1].get());
    EXPECT_EQ(returnedItems[0]->hash, "w9");
    EXPECT_EQ(returnedItems[0]->star, 5);
    EXPECT_EQ(returnedItems[0]->lv, 9);
    EXPECT_EQ(returnedItems[0]->amount, 2);
}

TEST_F(ZirariCottageProtocolTest, ErrorsReachNoScreenAndHideTheSpinner) {
    openScreen();
    // The reset command 16024 is left out because it answers a failure with a toast, which the
    // next test covers.
    for (const int cmdid : {16023, 16025, 16026, 16027}) {
        // Shown again in each round, so that every command has to hide the spinner itself.
        showSpinner();
        receive(R"({"cmdid": )" + std::to_string(cmdid) + R"(, "ec:short": 1311})");
        EXPECT_FALSE(loading->isLoading()) << cmdid;
    }
    EXPECT_TRUE(resetLists.empty());
    EXPECT_TRUE(retireLists.empty());
    EXPECT_TRUE(retiredRewards.empty());
    EXPECT_TRUE(toastTexts().empty()) << "list, retire and switch errors are logged only";
}

TEST_F(ZirariCottageProtocolTest, FailedResetHidesTheSpinnerAndShowsTheCode) {
    openScreen();
    showSpinner();
    receive(R"({"cmdid": 16024, "ec:short": 1311})");
    EXPECT_FALSE(loading->isLoading());
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(toastTexts().size(), 1u);
    // A success with an empty "remove" list still reaches the screen. Going from 0 to 1 also shows
    // that the failed answer before it had not called the callback.
    receive(R"({"cmdid": 16024, "ec:short": 0, "remove": []})");
    EXPECT_EQ(resets, 1);
}

}  // namespace
