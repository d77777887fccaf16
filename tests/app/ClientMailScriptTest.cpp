// The client binary driven by an input script through the mail screen against the in-process
// local server with the mail scenario: the list, an unread mail opened and collected (reward
// popup), collect-all with nothing left to collect, and delete-all through its confirm, with a
// screenshot at each step.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ClientProcess.h"
#include "devserver/Scenario.h"
#include "support/ScopedTempFolder.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kMailTour =
    R"(# The mail list, one mail read and collected, collect-all, delete-all.
wait-scene HomeGame
wait 60
screenshot home
tap 1060 120            # the header's "Mail"
wait 30
screenshot mail-list
tap 640 158             # the first row: the unread mail
wait 10
screenshot mail-reading
tap 800 650             # "Collect"
wait 60
screenshot mail-reward
tap 640 360             # closes the reward popup
wait 30
screenshot mail-collected
tap 480 645             # "Collect all": nothing left to collect
wait 10
screenshot mail-nothing-to-collect
wait 150
tap 800 645             # "Delete all"
wait 10
screenshot mail-confirm
tap 490 480             # the confirm's "Yes"
wait 30
screenshot mail-deleted
)";

class ClientMailScript : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("mail.json"); }

    /// The mail requests the server received, as "cmdid" or "cmdid id".
    std::vector<std::string> mailRequests() const {
        std::vector<std::string> seen;
        for (const auto& request : server->requests()) {
            if (request.extension != "mail") continue;
            std::string line = std::to_string(request.cmdid);
            if (request.params.containsKey("id")) line += " " + request.params.getText("id");
            seen.push_back(line);
        }
        return seen;
    }
};

TEST_F(ClientMailScript, MailIsReadCollectedAndDeletedThroughTheScreen) {
    const Outcome run = play(kMailTour);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    EXPECT_EQ(mailRequests(),
              (std::vector<std::string>{"40008", "40001 m-unread", "40002 m-unread", "40004"}));

    const std::filesystem::path screens = folder / "screens";
    const auto home = shotImage(screens, "home");
    const auto list = shotImage(screens, "mail-list");
    const auto reading = shotImage(screens, "mail-reading");
    const auto reward = shotImage(screens, "mail-reward");
    const auto collected = shotImage(screens, "mail-collected");
    const auto nothing = shotImage(screens, "mail-nothing-to-collect");
    const auto confirm = shotImage(screens, "mail-confirm");
    const auto deleted = shotImage(screens, "mail-deleted");
    for (const auto* image :
         {&home, &list, &reading, &reward, &collected, &nothing, &confirm, &deleted})
        ASSERT_EQ(image->rgba.size(), 1280u * 720u * 4u);

    // The server lit "mail" at login: the Mail button's red dot shows.
    const std::size_t dot = (102u * 1280u + 1117u) * 4u;
    EXPECT_GT(home.rgba[dot], 200) << "the mail badge";
    EXPECT_LT(home.rgba[dot + 1], 80) << "the mail badge";

    const Box wholeScreen{0, 0, 1280, 720};
    const Box rows{160, 110, 960, 320};
    EXPECT_GT(changedPixels(home, list, wholeScreen), 200000) << "the mail button";
    EXPECT_GT(changedPixels(list, reading, rows), 5000) << "the row tap";
    EXPECT_GT(changedPixels(reading, reward, wholeScreen), 100000) << "the collect tap";
    EXPECT_GT(changedPixels(list, collected, rows), 500) << "the collected row fades";
    EXPECT_GT(changedPixels(collected, confirm, wholeScreen), 20000) << "the delete-all tap";
    EXPECT_GT(changedPixels(confirm, deleted, rows), 5000) << "the rows leave";
}

}  // namespace
