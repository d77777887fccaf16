// The client binary driven by an input script through the alliance screen against the
// in-process local server: a master of a five-member guild opens Alliance from the home town,
// sees the alliance chat merged with the log, a pushed alliance message and its own message
// relayed back, checks in (reward popup and flight) and leaves through the confirm to the
// guild list. A screenshot at each step.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kAllianceTour =
    R"(# Alliance: the merged chat, a pushed message, a sent one, check-in, leaving.
wait-scene HomeGame
wait 60
screenshot home
tap 880 540             # the home town's "Alliance"
wait-screen Alliance
wait 60
screenshot panel
wait 900                # the test pushes an alliance message
screenshot pushed
tap 810 640             # the alliance chat's input line
text hello owls
wait 5
tap 1170 640            # "Send"
wait 900                # the relay pushes it back
screenshot relayed
tap 155 530             # "Check in"
wait 60
screenshot popup
tap 640 360             # closes the reward popup: the icons fly
wait 10
screenshot flight
wait 60
tap 345 530             # "Leave"
wait 10
screenshot confirm
tap 490 480             # the confirm's "Yes"
wait 60
screenshot list
)";

constexpr const char* kPushedMessage =
    R"({"cmdid": 31003, "ec:short": 0, "sender:long": 200004, "receiver:long": 0, "type": 2,
        "name": "Ann", "mess": "pushed hi", "time": 1500, "level": 10, "frame": 0, "aid": "1"})";

class AllianceEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("alliance.json"); }

    std::vector<std::int32_t> guildCommands() const {
        std::vector<std::int32_t> seen;
        for (const auto& request : server->requests())
            if (request.extension == "guild") seen.push_back(request.cmdid);
        return seen;
    }
};

TEST_F(AllianceEndToEnd, AMasterSeesTheChatChecksInAndLeavesToTheGuildList) {
    Outcome run;
    std::thread client([&] { run = play(kAllianceTour); });
    // The alliance message arrives after the panel loaded its chat and was shot.
    const bool loaded = server->waitForRequest("chat", 31002, std::chrono::seconds(90)).has_value();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (loaded && shotNamed(screenshotNames(folder / "screens"), "panel").empty() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (loaded) server->push("chat", kPushedMessage);
    client.join();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("quorlith: screen open: Alliance"), std::string::npos);
    // The content lacks the guild's sprites and music; the replies themselves decode cleanly.
    for (const std::string& line : unexpectedErrors(run.output))
        EXPECT_EQ(line.find("guild"), std::string::npos) << line;

    const auto commands = guildCommands();
    const auto position = [&commands](std::int32_t cmdid) {
        return std::find(commands.begin(), commands.end(), cmdid) - commands.begin();
    };
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front(), 25010) << "showing the screen asks for the guild";
    EXPECT_LT(position(25006), position(25004)) << "check-in, then leaving";
    EXPECT_LT(position(25004), position(25000)) << "leaving asks for the guild list";
    bool sentHello = false;
    for (const auto& request : server->requests()) {
        if (request.extension == "guild" && request.cmdid == 25004) {
            EXPECT_EQ(request.params.getLong("id"), 0) << "0 leaves the own guild";
        }
        if (request.extension == "guild" && request.cmdid == 25000) {
            EXPECT_EQ(request.params.getText("id"), "");
        }
        if (request.extension == "chat" && request.cmdid == 31004) {
            sentHello = request.params.getText("mess") == "hello owls";
            EXPECT_EQ(request.params.getInt("type"), 2);
        }
    }
    EXPECT_TRUE(sentHello);

    const std::filesystem::path screens = folder / "screens";
    const auto home = shotImage(screens, "home");
    const auto panel = shotImage(screens, "panel");
    const auto pushed = shotImage(screens, "pushed");
    const auto relayed = shotImage(screens, "relayed");
    const auto popup = shotImage(screens, "popup");
    const auto flight = shotImage(screens, "flight");
    const auto confirm = shotImage(screens, "confirm");
    const auto list = shotImage(screens, "list");
    for (const auto* image : {&home, &panel, &pushed, &relayed, &popup, &flight, &confirm, &list})
        ASSERT_EQ(image->rgba.size(), 1280u * 720u * 4u);
    const Box wholeScreen{0, 0, 1280, 720};
    const Box chatRows{520, 190, 700, 400};
    EXPECT_GT(changedPixels(home, panel, wholeScreen), 200000) << "the Alliance tap";
    EXPECT_GT(changedPixels(panel, pushed, chatRows), 500) << "the pushed message's row";
    EXPECT_GT(changedPixels(pushed, relayed, chatRows), 500) << "the own message relayed back";
    EXPECT_GT(changedPixels(relayed, popup, wholeScreen), 20000) << "the check-in's popup";
    EXPECT_GT(changedPixels(flight, confirm, wholeScreen), 10000) << "the leave confirm";
    EXPECT_GT(changedPixels(confirm, list, wholeScreen), 100000) << "the guild list box";
}

}  // namespace
