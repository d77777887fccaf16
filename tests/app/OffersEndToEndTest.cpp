// The client binary driven by an input script through the special offers against the
// in-process local server with the offers scenario: the offer strip and the sale board open
// by themselves after login, a seven-day pack bought through the store stand-in and its first
// day claimed, the welcome check-in claimed, and the free first-purchase popup taken until it
// is sold out, with a screenshot at each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "devserver/Scenario.h"

namespace {

using namespace client_process;

constexpr const char* kOffersRun = R"(# The offers after login.
wait-scene HomeGame
wait 90
screenshot strip-and-sale
tap 150 90              # the sale board's back button
wait 20
screenshot sale-closed
tap 110 357             # the pack's banner
wait 40
screenshot pack-board
tap 640 620             # buy the pack
wait 60
screenshot pack-bought
tap 1040 190            # claim day 1
wait 90
screenshot day-claimed
tap 640 690             # close the reward popup
wait 20
screenshot day-greyed
tap 150 90              # the pack board's back button
wait 20
screenshot pack-closed
tap 460 56              # the header's check-in
wait 40
screenshot check-in
tap 640 620             # claim the open days
wait 90
screenshot check-in-claimed
tap 640 690             # close the reward popup
wait 20
screenshot check-in-received
tap 150 90              # the check-in board's back button
wait 20
screenshot check-in-closed
tap 110 299             # the first purchase's banner
wait 40
screenshot first-purchase
tap 640 580             # take it
wait 90
screenshot bought
tap 640 690             # close the reward popup
wait 20
screenshot sold-out
)";

/// One store request as the test compares it.
struct StoreRequest {
    int cmdid = 0;
    std::string id;  // "id" of 30000, "productId" of 30001 and 30002, "" for 30003
    std::string type;
    bool operator==(const StoreRequest&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StoreRequest& request) {
    return out << request.cmdid << " " << request.id << " " << request.type;
}

class OffersEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("offers.json"); }
    std::vector<StoreRequest> storeRequests() const {
        std::vector<StoreRequest> sent;
        for (const auto& request : server->requests()) {
            if (request.extension != "iap_store") continue;
            const auto& params = request.params;
            StoreRequest made{.cmdid = request.cmdid};
            if (request.cmdid == 30000) made.id = params.getText("id");
            if (request.cmdid == 30001 || request.cmdid == 30002)
                made.id = params.getText("productId");
            if (request.cmdid == 30002 && params.containsKey("type")) {
                made.type =
                    params.getText("type") + "@" + std::to_string(params.getInt("position"));
            }
            sent.push_back(made);
        }
        return sent;
    }
};

TEST_F(OffersEndToEnd, TheOffersOpenByThemselvesAndEachBoardBuysOrClaims) {
    const Outcome run = play(kOffersRun);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;

    // The pack's purchase carries the receipt (no "type"); its activation asks for the offers
    // again; the claims name the day's point and the check-in's points.
    EXPECT_EQ(storeRequests(), (std::vector<StoreRequest>{{30003, "", ""},
                                                          {30000, "anese_7_day", ""},
                                                          {30002, "anese_7_day", ""},
                                                          {30003, "", ""},
                                                          {30002, "anese_7_day", "1@0"},
                                                          {30000, "welcome", ""},
                                                          {30002, "welcome", "3@3"},
                                                          {30000, "first_purchase", ""},
                                                          {30001, "first_purchase", ""}}));

    const std::filesystem::path screens = folder / "screens";
    const char* steps[] = {
        "strip-and-sale",  "sale-closed",    "pack-board", "pack-bought",      "day-claimed",
        "day-greyed",      "pack-closed",    "check-in",   "check-in-claimed", "check-in-received",
        "check-in-closed", "first-purchase", "bought",     "sold-out"};
    std::vector<engine::render::PixelImage> shots;
    for (const char* step : steps) {
        shots.push_back(shotImage(screens, step));
        ASSERT_EQ(shots.back().rgba.size(), 1280u * 720u * 4u) << step;
    }
    const auto at = [&shots](std::size_t shot, int x, int y) {
        const std::size_t i =
            (static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 4;
        return std::vector<int>{shots[shot].rgba[i], shots[shot].rgba[i + 1],
                                shots[shot].rgba[i + 2]};
    };
    const Box wholeScreen{0, 0, 1280, 720};
    const Box strip{35, 270, 150, 348};
    const Box saleRows{190, 215, 900, 310};
    const Box dayOneClaim{940, 158, 200, 64};
    const Box buyButton{480, 582, 320, 76};
    const Box progress{400, 130, 480, 44};
    const Box dayThree{380, 245, 130, 210};
    const Box firstPurchaseButton{480, 542, 320, 76};

    // The sale board covers the strip; closed, the strip shows its open banners.
    EXPECT_GT(changedPixels(shots[0], shots[1], saleRows), 50000) << "the sale board closed";
    EXPECT_EQ(at(1, 60, 299), (std::vector<int>{191, 77, 140})) << "first purchase is open";
    EXPECT_GT(changedPixels(shots[1], shots[2], strip), 10000) << "the pack board covers it";
    // Bought: day 1 turns claimable and the buy button grey; claimed, it greys again.
    EXPECT_GT(changedPixels(shots[2], shots[3], dayOneClaim), 5000) << "day 1 opens";
    EXPECT_GT(changedPixels(shots[2], shots[3], buyButton), 5000) << "no second purchase";
    EXPECT_GT(changedPixels(shots[3], shots[4], wholeScreen), 100000) << "the day's rewards";
    EXPECT_GT(changedPixels(shots[3], shots[5], dayOneClaim), 5000) << "day 1 claimed";
    // The check-in: day 3 received, the progress one more, the claim button off.
    EXPECT_GT(changedPixels(shots[7], shots[8], wholeScreen), 100000) << "the check-in rewards";
    EXPECT_GT(changedPixels(shots[7], shots[9], dayThree), 3000) << "day 3 received";
    EXPECT_GT(changedPixels(shots[7], shots[9], progress), 50) << "3/7";
    EXPECT_GT(changedPixels(shots[7], shots[9], buyButton), 5000) << "nothing open";
    // The first purchase: its rewards, then sold out.
    EXPECT_GT(changedPixels(shots[11], shots[12], wholeScreen), 100000) << "its rewards";
    EXPECT_GT(changedPixels(shots[11], shots[13], firstPurchaseButton), 5000) << "sold out";
}

}  // namespace
