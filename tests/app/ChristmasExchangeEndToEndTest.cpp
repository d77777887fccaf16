// The client binary driven by an input script through the Christmas exchange against the
// in-process local server with the christmas scenario: the header's event list, the
// Christmas banner, an exchange of the most the balance buys, its reward, and the help
// dialog's way to the merchants, whose back reopens the exchange; a screenshot at each step.
// A last run plays the campaign fight of the campaign scenario with a "christmas" offer
// notice pushed at its last turn: the Christmas board shows after the result, and its join
// opens the exchange.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "devserver/Scenario.h"

namespace {

using namespace client_process;

constexpr const char* kChristmasRun = R"(# The Christmas exchange from the event list.
wait-scene HomeGame
wait 60
tap 1060 182            # the header's events
wait 40
screenshot event-list
tap 640 275             # the Christmas banner
wait 40
screenshot exchange
tap 900 480             # exchange the gold offer
wait 20
screenshot dialog
tap 800 370             # max
wait 10
screenshot dialog-max
tap 730 510             # confirm
wait 60
screenshot reward
tap 640 690             # close the reward popup
wait 20
screenshot bought
tap 490 220             # the candy counter's add
wait 20
screenshot help
tap 640 431             # the merchants
wait-screen IAP
wait 30
screenshot store
tap 70 40               # the store's back
wait 40
screenshot exchange-again
)";

constexpr const char* kDailyRun = R"(# The help's way to the daily quests and back.
wait-scene HomeGame
wait 60
tap 1060 182            # the header's events
wait 40
tap 640 275             # the Christmas banner
wait 40
screenshot exchange
tap 490 220             # the candy counter's add
wait 20
tap 640 290             # the daily quests
wait 60
screenshot quests
tap 1100 100            # the quests' back
wait 40
screenshot exchange-again
)";

class ChristmasExchangeEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("christmas.json"); }
    /// The "event" requests in order, as "cmdid id".
    std::vector<std::string> eventRequests() const {
        std::vector<std::string> sent;
        for (const auto& request : server->requests()) {
            if (request.extension != "event") continue;
            std::string line = std::to_string(request.cmdid);
            if (request.params.containsKey("id")) line += " " + request.params.getText("id");
            if (request.params.containsKey("count"))
                line += " x" + std::to_string(request.params.getInt("count"));
            sent.push_back(line);
        }
        return sent;
    }
};

TEST_F(ChristmasExchangeEndToEnd, TheMostTheBalanceBuysIsExchangedAndTheStoresBackReturns) {
    const Outcome run = play(kChristmasRun);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;

    // Max buys the five the 25 candy canes pay for; the reopened exchange asks again.
    EXPECT_EQ(eventRequests(), (std::vector<std::string>{"36000", "36001 christmas",
                                                         "36002 xmas_gold x5", "36001 christmas"}));

    const std::filesystem::path screens = folder / "screens";
    const char* steps[] = {"event-list", "exchange", "dialog", "dialog-max",    "reward",
                           "bought",     "help",     "store",  "exchange-again"};
    std::vector<engine::render::PixelImage> shots;
    for (const char* step : steps) {
        shots.push_back(shotImage(screens, step));
        ASSERT_EQ(shots.back().rgba.size(), 1280u * 720u * 4u) << step;
    }
    const Box rows{280, 290, 720, 250};
    const Box price{450, 425, 380, 36};
    const Box candyCounter{340, 200, 100, 40};
    EXPECT_GT(changedPixels(shots[0], shots[1], rows), 10000) << "the exchange over the list";
    EXPECT_GT(changedPixels(shots[2], shots[3], price), 50) << "max rewrites the price";
    EXPECT_GT(changedPixels(shots[1], shots[5], candyCounter), 20) << "the push spent the canes";
    EXPECT_GT(changedPixels(shots[6], shots[7], rows), 10000) << "the store";
    EXPECT_GT(changedPixels(shots[7], shots[8], rows), 10000) << "the exchange is back";
    EXPECT_LT(changedPixels(shots[5], shots[8], candyCounter), 20) << "still no canes";
}

TEST_F(ChristmasExchangeEndToEnd, TheHelpsDailyQuestsBackReopensTheExchange) {
    const Outcome run = play(kDailyRun);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;

    // The quests ask for their tables; their back shows the exchange, which asks again.
    std::vector<std::string> sent;
    for (const auto& request : server->requests())
        if (request.extension == "event" || request.extension == "quest")
            sent.push_back(request.extension + " " + std::to_string(request.cmdid));
    EXPECT_EQ(sent, (std::vector<std::string>{"event 36000", "event 36001", "quest 34000",
                                              "event 36001"}));

    const std::filesystem::path screens = folder / "screens";
    const auto exchange = shotImage(screens, "exchange");
    const auto quests = shotImage(screens, "quests");
    const auto again = shotImage(screens, "exchange-again");
    for (const auto* shot : {&exchange, &quests, &again})
        ASSERT_EQ(shot->rgba.size(), 1280u * 720u * 4u);
    const Box rows{280, 290, 720, 250};
    EXPECT_GT(changedPixels(exchange, quests, rows), 10000) << "the quests over the exchange";
    EXPECT_LT(changedPixels(exchange, again, rows), 2000) << "the same exchange again";
}

/// The whole campaign fight up to the result's tap back to the map, then the Christmas board
/// the offer notice queued for the end of the fight, its join, and the exchange.
std::string fightThenBoardScript() {
    std::ifstream file(std::filesystem::path(QUORLITH_SOURCE_DIR) /
                       "tools/devserver/scripts/campaign-fight.txt");
    std::stringstream text;
    text << file.rdbuf();
    const std::string fight = text.str();
    const std::size_t resultTap = fight.find("tap 640 680");
    if (resultTap == std::string::npos) return {};
    return fight.substr(0, fight.find('\n', resultTap) + 1) + R"(wait-screen christmas 600
wait 30
screenshot board
tap 640 300             # the board's join
wait 20
screenshot joined
tap 80 40               # back to the hub, where the header shows the exchange
wait-screen ExchangeChristmas
wait 40
screenshot exchange-from-board
)";
}

/// The campaign scenario's fight, its last turn also pushing the "christmas" offer notice, and
/// the christmas scenario's exchange offers.
class ChristmasBoardAfterAFight : public ScenarioScriptTest {
protected:
    void SetUp() override {
        startScenario("campaign.json");
        if (!server) return;
        const std::filesystem::path scenarios =
            std::filesystem::path(QUORLITH_SOURCE_DIR) / "tools/devserver/scenarios";
        std::string error;
        auto campaign = devserver::loadScenarioFile(scenarios / "campaign.json", &error);
        auto christmas = devserver::loadScenarioFile(scenarios / "christmas.json", &error);
        ASSERT_TRUE(campaign && christmas) << error;
        devserver::ReplyScript turns = campaign->replies.at({"fighting", 23001});
        ASSERT_FALSE(turns.steps.empty());
        turns.steps.back().pushes.push_back(
            {"notify", R"({"cmdid": 37003, "ec:short": 0, "list:textArray": ["christmas"]})"});
        ASSERT_TRUE(server->setScript("fighting", 23001, std::move(turns)));
        ASSERT_TRUE(server->setScript("event", 36001, christmas->replies.at({"event", 36001})));
    }
};

TEST_F(ChristmasBoardAfterAFight, TheBoardShowsAfterTheResultAndItsJoinOpensTheExchange) {
    const std::string script = fightThenBoardScript();
    ASSERT_FALSE(script.empty());
    const Outcome run = play(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;

    // The board opens only once the result is left, and the exchange after it.
    const std::size_t result = run.output.find("quorlith: screen open: SR_Scene");
    const std::size_t board = run.output.find("quorlith: screen open: christmas");
    const std::size_t exchange = run.output.find("quorlith: screen open: ExchangeChristmas");
    ASSERT_NE(result, std::string::npos) << run.output;
    ASSERT_NE(board, std::string::npos) << run.output;
    ASSERT_NE(exchange, std::string::npos) << run.output;
    EXPECT_LT(result, board);
    EXPECT_LT(board, exchange);
    const auto offers = sent("event", 36001);
    ASSERT_EQ(offers.size(), 1u) << run.output;
    EXPECT_EQ(offers[0].params.getText("id"), "christmas");
    // Asked after the last turn, the one whose packets carried the notice.
    const auto all = server->requests();
    std::size_t lastTurn = all.size();
    std::size_t asked = all.size();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].extension == "fighting" && all[i].cmdid == 23001) lastTurn = i;
        if (all[i].extension == "event" && all[i].cmdid == 36001 && asked == all.size()) asked = i;
    }
    EXPECT_EQ(sent("fighting", 23001).size(), 3u);
    EXPECT_LT(lastTurn, asked);

    const std::filesystem::path screens = folder / "screens";
    const auto beneath = shotImage(screens, "result");
    const auto shownBoard = shotImage(screens, "board");
    const auto joined = shotImage(screens, "joined");
    const auto shownExchange = shotImage(screens, "exchange-from-board");
    for (const auto* shot : {&beneath, &shownBoard, &joined, &shownExchange})
        ASSERT_EQ(shot->rgba.size(), 1280u * 720u * 4u);
    const Box joinButton{510, 268, 260, 64};
    const Box rows{280, 290, 720, 250};
    EXPECT_GT(changedPixels(beneath, shownBoard, joinButton), 5000) << "the board";
    EXPECT_GT(changedPixels(shownBoard, joined, joinButton), 5000) << "the board closed";
    EXPECT_GT(changedPixels(joined, shownExchange, rows), 10000) << "the exchange";
}

}  // namespace
