// The client binary driven by an input script through the guild list against the in-process
// local server, for a player without a guild: (1) another guild opened from the list, joined,
// its members tab, a promote whose notice waits for the server's answer, and a kick; (2) a
// guild founded after a refused short name, its settings box and an emblem update. A
// screenshot at each step.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kJoinTour =
    R"(# Guild list, another guild, join, members, promote, kick.
wait-scene HomeGame
wait 60
tap 880 540             # the home town's "Alliance"
wait-screen Alliance
wait 60
screenshot list
tap 640 250             # the "Night Owls" row
wait 60
screenshot other-guild
tap 380 590             # "Join"
wait 90
screenshot joined
tap 1060 140            # the "Members" tab
wait 60
screenshot members
tap 1160 447            # Ann's "Manage"
wait 20
screenshot manage
tap 890 447             # "Promote"
wait 30
screenshot promote-sent
wait 50                 # the test answers the promote meanwhile
screenshot promoted
tap 1160 551            # Leo's "Manage"
wait 20
tap 1100 551            # "Kick"
wait 60
screenshot kicked
)";

// The name is typed twice. The second text relies on the refusal having emptied the field;
// otherwise the new letters would be added to "abc" and the founded guild would not be called
// "Guild Two".
constexpr const char* kCreateTour =
    R"(# A refused short name, a new guild, its settings, an emblem update.
wait-scene HomeGame
wait 60
tap 880 540             # the home town's "Alliance"
wait-screen Alliance
wait 60
tap 640 640             # "Create alliance"
wait 60
screenshot create
tap 580 130             # the name field
text abc
wait 5
tap 1000 595            # "Yes"
wait 20
screenshot short-name
tap 580 130             # the name field, emptied by the refusal
text Guild Two
wait 5
tap 1000 595            # "Yes"
wait 20
screenshot create-confirm
tap 490 480             # the confirm's "Yes"
wait 90
screenshot own-guild
tap 345 600             # "Settings"
wait 10
screenshot settings
tap 440 436             # "Update alliance"
wait 60
screenshot update
drag 560 200 420 200 12 # the pattern carousel one panel on
wait 60
screenshot dragged
tap 950 615             # "Yes"
wait 20
screenshot update-confirm
tap 490 480             # the confirm's "Yes"
wait 60
screenshot updated
)";

// There is no SetUp here because the two tests need different scenarios. Each must call
// startScenario first, since play, the server's record and the screenshot folder all depend on it.
class GuildJoinEndToEnd : public ScenarioScriptTest {
protected:
    // Works on a copy of the server's record and keeps the guild requests with this command in
    // their order, so calling it does not disturb later calls.
    auto guildRequests(std::int32_t cmdid) const {
        auto found = server->requests();
        std::erase_if(found, [cmdid](const auto& request) {
            return request.extension != "guild" || request.cmdid != cmdid;
        });
        return found;
    }

    /// Waits (bounded) until the run has written the screenshot labelled `label`.
    bool waitForShot(const std::string& label) const {
        // The deadline uses the steady clock, so a change of the system time cannot shorten or
        // stretch the 60 seconds.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            // The folder is listed anew on each round, every 20 ms, because the client is writing
            // into it at the same time.
            if (hasShot(screenshotNames(folder / "screens"), label)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Running out of time is reported and not asserted, so the caller can still join its
        // client thread before it fails the test.
        return false;
    }
};

TEST_F(GuildJoinEndToEnd, APlayerOpensAGuildJoinsItPromotesOnTheServersAnswerAndKicks) {
    startScenario("guild_join.json");
    Outcome run;
    // play returns only when the client has ended, so it runs on its own thread while this one
    // acts for the server. run is written by that thread and must not be read before the join.
    std::thread client([&] { run = play(kJoinTour); });
    // The promote is answered only once its screenshot shows the list without a notice.
    const auto promote = server->waitForRequest("guild", 25015, std::chrono::seconds(90));
    // If the promote never arrives, the && skips the wait for the screenshot and the test does not
    // lose another minute.
    const bool shown = promote && waitForShot("promote-sent");
    // The answer must arrive between the shots "promote-sent" and "promoted", that is within the
    // script's "wait 50". Its vice list contains 200004, the member whom the promote request
    // names.
    if (shown)
        server->push("guild", R"({"cmdid": 25015, "ec:short": 0, "master:long": 100001,
                                  "vice:longArray": [200002, 200004], "lead:longArray": []})");
    // The join comes before the first ASSERT: a failed ASSERT returns from the test, and
    // destroying a std::thread that is still joinable ends the whole program.
    client.join();
    ASSERT_TRUE(promote) << run.output;
    EXPECT_TRUE(shown);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    for (const std::string& line : unexpectedErrors(run.output))
        EXPECT_EQ(line.find("guild"), std::string::npos) << line;

    const auto details = guildRequests(25003);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].params.getLong("id"), 77);
    const auto joins = guildRequests(25007);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].params.getLong("id"), 77);
    EXPECT_EQ(guildRequests(25010).size(), 2u) << "on opening and after the join";
    const auto changes = guildRequests(25015);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].params.getText("id"), "5");
    // 200004 belongs to the row whose "Manage" and "Promote" were tapped, Ann's; the kick below
    // must name 200003, Leo's.
    EXPECT_EQ(changes[0].params.getLong("param"), 200004);
    EXPECT_EQ(changes[0].params.getLong("current"), 0);
    const auto kicks = guildRequests(25004);
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_EQ(kicks[0].params.getLong("id"), 200003);

    const std::filesystem::path screens = folder / "screens";
    const ShotSet shot(screens, {"list", "other-guild", "joined", "members", "manage",
                                 "promote-sent", "promoted", "kicked"});
    ASSERT_EQ(shot.incomplete(), std::vector<std::string>{});
    const Box wholeScreen{0, 0, 1280, 720};
    const Box noticeArea{320, 75, 640, 130};
    // The two rows are 104 pixels apart, 400 and 504, like the taps on them at y = 447 and y =
    // 551. Each box therefore frames one member and leaves the other out.
    const Box annRow{520, 400, 700, 95};
    const Box leoRow{520, 504, 700, 95};
    EXPECT_GT(changedPixels(shot("list"), shot("other-guild"), wholeScreen), 100000);
    EXPECT_GT(changedPixels(shot("other-guild"), shot("joined"), wholeScreen), 100000);
    EXPECT_GT(changedPixels(shot("manage"), shot("members"), annRow), 2000) << "the box opens";
    // An upper limit: fewer than 200 pixels may differ while the answer is held back. The next
    // check wants more than 2000 in the same area once it was pushed, and the two together tie the
    // notice to the server's answer.
    EXPECT_LT(changedPixels(shot("members"), shot("promote-sent"), noticeArea), 200)
        << "no notice before the answer";
    EXPECT_GT(changedPixels(shot("promote-sent"), shot("promoted"), noticeArea), 2000)
        << "the promote notice";
    EXPECT_GT(changedPixels(shot("promoted"), shot("kicked"), leoRow), 2000) << "Leo's row goes";
}

// This test pushes no answer by hand, so play can run on the test's own thread, and the checks
// start once the client has ended.
TEST_F(GuildJoinEndToEnd, AShortNameIsRefusedAGuildIsFoundedAndItsEmblemUpdated) {
    startScenario("guild_create.json");
    const Outcome run = play(kCreateTour);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    for (const std::string& line : unexpectedErrors(run.output))
        EXPECT_EQ(line.find("guild"), std::string::npos) << line;

    const auto creations = guildRequests(25002);
    // "Yes" is tapped twice in the form, first with "abc" and then with "Guild Two", but a single
    // creation may reach the server.
    ASSERT_EQ(creations.size(), 1u) << "the short name is refused in the client";
    // The reference points into the local vector, which lives to the end of the test; taking it
    // from a temporary result of guildRequests would leave it dangling.
    const engine::ParamObject& created = creations[0].params;
    EXPECT_EQ(created.getText("name"), "Guild Two");
    // The script types nothing but the name, so the fields from here on are what the form sends
    // when it is left alone.
    EXPECT_EQ(created.getText("gPattern"), "pat0");
    EXPECT_EQ(created.getText("gSymbol"), "sym0");
    EXPECT_EQ(created.getText("desc"), "");
    EXPECT_EQ(created.getText("verif"), "0");
    EXPECT_EQ(created.getText("power"), "PW0");
    EXPECT_EQ(created.getText("language"), "en");
    EXPECT_EQ(guildRequests(25010).size(), 2u) << "on opening and after the creation";
    const auto updates = guildRequests(25011);
    ASSERT_EQ(updates.size(), 1u);
    const engine::ParamObject& updated = updates[0].params;
    // The creation sent pat0, an empty desc and verif "0", while the update sends pat3, "A new
    // guild" and "1". The update dialog thus starts from the guild's current data and not from
    // what the creation form held. The drag moves the pattern alone, from pat2 to pat3, and the
    // rest must go out unchanged.
    EXPECT_EQ(updated.getText("gPattern"), "pat3") << "one panel on from the guild's pat2";
    EXPECT_EQ(updated.getText("gSymbol"), "sym3");
    EXPECT_EQ(updated.getText("desc"), "A new guild");
    EXPECT_EQ(updated.getText("verif"), "1");
    EXPECT_EQ(updated.getText("power"), "PW0");
    EXPECT_EQ(updated.getText("language"), "en");

    const std::filesystem::path screens = folder / "screens";
    const ShotSet shot(screens, {"create", "short-name", "create-confirm", "own-guild", "settings",
                                 "update", "dragged", "update-confirm", "updated"});
    ASSERT_EQ(shot.incomplete(), std::vector<std::string>{});
    const Box wholeScreen{0, 0, 1280, 720};
    const Box noticeArea{320, 75, 640, 130};
    // The notice about the refused name shows in the same area that the join test uses for the
    // promote notice.
    EXPECT_GT(changedPixels(shot("create"), shot("short-name"), noticeArea), 2000) << "1804";
    EXPECT_GT(changedPixels(shot("short-name"), shot("create-confirm"), wholeScreen), 100000);
    EXPECT_GT(changedPixels(shot("create-confirm"), shot("own-guild"), wholeScreen), 100000);
    // The settings box is looked for at x 310 to 570 and y 395 to 545, around the "Update
    // alliance" entry tapped next at (440, 436).
    EXPECT_GT(changedPixels(shot("own-guild"), shot("settings"), {310, 395, 260, 150}), 5000);
    EXPECT_GT(changedPixels(shot("settings"), shot("update"), wholeScreen), 100000);
    // The effect of the drag is not measured in pixels: "dragged" serves here as the base for the
    // confirm box, and the pattern in the request above shows that the carousel moved.
    EXPECT_GT(changedPixels(shot("dragged"), shot("update-confirm"), wholeScreen), 100000);
    EXPECT_GT(changedPixels(shot("update-confirm"), shot("updated"), wholeScreen), 100000);
}

}  // namespace
