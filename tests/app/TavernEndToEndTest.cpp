// The client binary against the in-process local server, tapped through the summoning tavern:
// the tavern from the home town, one summon and its flip, back, a ten-summon opened all at
// once with its new legendary hero presented, back with the summon resources and the filled
// chest shown, an element change that redraws the element banner, and a refused summon that
// shows the notice strip. A screenshot at each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "devserver/Scenario.h"
#include "support/ScopedTempFolder.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kTavernTour = R"(# One summon, ten opened all, the element change, a refusal.
wait-scene HomeGame
wait 60
screenshot home
tap 350 230             # the home town's "Tavern"
wait-screen Tavern
wait 30
screenshot tavern
tap 113 550             # the normal banner's "x1"
wait 90
screenshot dealt-one
tap 640 660             # "open all"
wait 240
screenshot opened-one
tap 60 40               # the reveal's "Back"
wait 30
screenshot back-one
tap 245 550             # the normal banner's "x10"
wait 90
screenshot dealt-ten
tap 640 660             # "open all"
wait-screen HeroAcademy 900
wait 30
screenshot new-hero
tap 60 40               # the hero detail's "Back"
wait 30
screenshot all-open
tap 60 40               # the reveal's "Back": the rewards
wait 90
screenshot rewards
tap 640 360             # closes the reward popup
wait 30
tap 480 250             # the element banner's "Change"
wait 30
screenshot element-popup
tap 840 244             # the second element's change button
wait 20
screenshot confirm
tap 640 480             # "Confirm"
wait 30
screenshot element-changed
tap 950 112             # closes the popup
wait 20
screenshot tavern-changed
tap 113 550             # "x1" again: refused by the server
wait 40
screenshot refused
)";

// The starting balances. MON1008 begins at 12 and the scripted pushes take it to 11 after the
// single summon and to 1 after the ten: 12 - 1 = 11, 11 - 10 = 1.
constexpr const char* kMoneyList = R"({"ec:short": 0, "list": [
    {"id": "MON1001", "amount:long": 5000}, {"id": "MON1000", "amount:long": 5000},
    {"id": "MON1008", "amount:long": 12}, {"id": "MON1006", "amount:long": 3}]})";
// The element's "next" is 402, the id the test expects in the change request. The chest starts as
// CH001 with 40 points, so the later push of CH002 is a visible step.
constexpr const char* kTavernInfo = R"({"ec:short": 0, "point": 40, "chest": "CH001",
    "time": 3600, "kingdom": {"current": "1", "next": "2"},
    "element": {"current": "401", "next": "402"}, "summon": [{"id": "0", "time": 0}]})";
// The answer to the first summon, with the points going from 40 to 60.
constexpr const char* kOneHero = R"({"ec:short": 0, "point": 60,
    "hero": [{"id": "H005", "hash": "s1"}], "resource": []})";
// Ten heroes made of five ids, each dealt twice, for example H001 as t0 and t3. The hashes differ,
// so they tell two copies apart. This is also the only summon reply with a resource in it.
constexpr const char* kTenHeroes = R"({"ec:short": 0, "point": 20, "hero": [
    {"id": "H001", "hash": "t0"}, {"id": "H002", "hash": "t1"}, {"id": "H005", "hash": "t2"},
    {"id": "H001", "hash": "t3"}, {"id": "H008", "hash": "t4"}, {"id": "H011", "hash": "t5"},
    {"id": "H002", "hash": "t6"}, {"id": "H005", "hash": "t7"}, {"id": "H008", "hash": "t8"},
    {"id": "H011", "hash": "t9"}], "resource": [{"id": "MON1002", "amount:long": 7}]})";
// A push carries its own command number, as no request is there to name it. Its 20 points agree
// with those in the ten-summon reply it is sent with.
constexpr const char* kChestPush = R"({"cmdid": 16015, "ec:short": 0, "chest": "CH002",
    "point": 20, "bonus": []})";
constexpr const char* kSpecialHero = R"({"ec:short": 0, "point": 1,
    "hero": [{"id": "H001", "hash": "k1"}], "resource": []})";

// Takes the balance left after the summon, not the amount spent.
std::string moneyPush(int scrolls) {
    return R"({"cmdid": 1011, "ec:short": 0, "cmoney": [{"mType": "MON1008", "money:long": )" +
           std::to_string(scrolls) + "}]}";
}

class TavernEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override {
        startScenario("bag.json");
        // A fatal failure inside startScenario only returns from that call, so without this check
        // the lines below would go on to use a server that may not have started.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(server->setReply("bag", 20020, kMoneyList));
        ASSERT_TRUE(server->setReply("hero", 16013, kTavernInfo));
        using devserver::ScriptedPush;
        using devserver::ScriptedStep;
        // One step for each summon, in the order the script taps them: one hero, ten heroes, then
        // an error code. The third is refused because this step says so, not because of the
        // balance, which still stands at 1. Another summon tap earlier in the script would shift
        // the answers.
        ASSERT_TRUE(server->setScript(
            "hero", 16014,
            {.steps = {ScriptedStep{.replyJson = kOneHero, .pushes = {{"bag", moneyPush(11)}}},
                       ScriptedStep{.replyJson = kTenHeroes,
                                    .pushes = {{"hero", kChestPush}, {"bag", moneyPush(1)}}},
                       ScriptedStep{.replyJson = R"({"ec:short": 1313})"}}}));
        // The reply only reports success and names no element, so the changed banner cannot come
        // from its contents.
        ASSERT_TRUE(server->setReply("hero", 16016, R"({"ec:short": 0})"));
        ASSERT_TRUE(server->setReply("hero", 16017, kSpecialHero));
    }

    // Keeps the order of arrival, so index 0 is the first such request. Only the hero extension is
    // searched.
    std::vector<devserver::ReceivedRequest> sent(std::int32_t cmdid) const {
        std::vector<devserver::ReceivedRequest> found;
        for (const auto& request : server->requests())
            if (request.extension == "hero" && request.cmdid == cmdid) found.push_back(request);
        return found;
    }
};

TEST_F(TavernEndToEnd, SummonsOneThenTenOpensAllPresentsTheLegendAndChangesTheElement) {
    const Outcome run = play(kTavernTour);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;

    // What the client asked: the tavern's info, three summons (1, 10, 1 from the normal
    // banner) and the change to the second element.
    EXPECT_EQ(sent(16013).size(), 1u);
    const auto summons = sent(16014);
    // Must stop the test on a wrong count, since the lines below index the requests directly.
    ASSERT_EQ(summons.size(), 3u);
    EXPECT_EQ(summons[0].params.getText("id"), "0");
    EXPECT_EQ(summons[0].params.getShort("count"), 1);
    EXPECT_EQ(summons[1].params.getShort("count"), 10);
    const auto changes = sent(16016);
    ASSERT_EQ(changes.size(), 1u);
    // The popup's second change button has to send the "next" element of the tavern's info, not
    // the current 401.
    EXPECT_EQ(changes[0].params.getText("id"), "402");

    const std::filesystem::path screens = folder / "screens";
    // The shots are looked up by label, so only the spelling has to match the script, not the
    // order.
    const char* labels[] = {"home",           "tavern",        "dealt-one", "opened-one",
                            "back-one",       "dealt-ten",     "new-hero",  "all-open",
                            "rewards",        "element-popup", "confirm",   "element-changed",
                            "tavern-changed", "refused"};
    std::vector<engine::render::PixelImage> shots;
    for (const char* label : labels) {
        shots.push_back(shotImage(screens, label));
        // An image that is missing or not 1280 x 720 at four bytes a pixel stops the test here,
        // under its label.
        ASSERT_EQ(shots.back().rgba.size(), 1280u * 720u * 4u) << label;
    }
    // Labels must come from the list above, as any other gives the first shot. The reference stays
    // valid because the vector no longer grows.
    const auto shot = [&](const std::string& label) -> const engine::render::PixelImage& {
        for (std::size_t i = 0; i < std::size(labels); ++i)
            if (label == labels[i]) return shots[i];
        return shots.front();
    };
    const Box wholeScreen{0, 0, 1280, 720};
    // About a fifth of the 921,600 pixels, a bound for a whole screen giving way to another.
    EXPECT_GT(changedPixels(shot("home"), shot("tavern"), wholeScreen), 200000) << "the tavern";
    EXPECT_GT(changedPixels(shot("tavern"), shot("dealt-one"), wholeScreen), 200000)
        << "the reveal";
    // The box is centred on x 640, where the single card lies, and about a sixth of its 126,000
    // pixels must change. Leaving out the rest of the screen keeps buttons and background from
    // meeting the bound.
    EXPECT_GT(changedPixels(shot("dealt-one"), shot("opened-one"), Box{490, 130, 300, 420}), 20000)
        << "the single card flipped";
    EXPECT_GT(changedPixels(shot("dealt-ten"), shot("all-open"), Box{180, 156, 920, 370}), 50000)
        << "the ten cards flipped";
    // The detail screen was opened first and the cards seen after its "Back", so the pair is in
    // reverse order. The comparison only counts differing pixels.
    EXPECT_GT(changedPixels(shot("all-open"), shot("new-hero"), wholeScreen), 200000)
        << "the new legendary hero's detail";
    EXPECT_GT(changedPixels(shot("tavern"), shot("element-popup"), Box{290, 80, 700, 560}), 100000)
        << "the element popup";
    // This area lies inside the popup's box, x 290 to 990 and y 80 to 640. The next check
    // therefore uses the shot taken after the popup closed, or the popup would be counted as new
    // art.
    const Box elementArt{340, 290, 280, 200};
    EXPECT_GT(changedPixels(shot("tavern"), shot("tavern-changed"), elementArt), 20000)
        << "the element banner's art follows the change";
    // Compared with the shot just before the refused tap, so the element change is already in both
    // and the strip is what remains.
    EXPECT_GT(changedPixels(shot("tavern-changed"), shot("refused"), Box{290, 128, 700, 64}), 5000)
        << "the notice strip";
    // The hero's detail must have opened as a screen of its own, which the pixel count above
    // cannot tell by itself.
    EXPECT_NE(run.output.find("quorlith: screen open: HeroAcademy"), std::string::npos);
}

}  // namespace
