// The client binary driven by an input script against the in-process local server, headless
// and in a window on SDL's display-less driver: every tap must change what is on screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "platform/render/Renderer.h"
#include "support/ScopedTempFolder.h"

namespace {

using namespace client_process;

// Coordinates read off the home screen's screenshots (1280 x 720, from the top left).
constexpr const char* kHomeTour = R"(# Log in, open the profile and close it, go to the map,
# then switch the language to Vietnamese through the language box.
wait-scene HomeGame
wait 30
screenshot home
tap 60 56               # the header's avatar
wait-screen Profile
screenshot profile
tap 1210 480            # the profile panel's close button
wait 5
screenshot profile-closed
tap 1170 660            # "Adventure"
wait-screen Adventure
wait 5
screenshot adventure
tap 60 56
wait-screen Profile
tap 1210 130            # "Language"
wait-screen LanguageBox
wait 5
screenshot language-box
tap 640 232             # the second row, "Tiếng Việt"
wait 5
screenshot language-picked
tap 640 610             # "Confirm"
wait 5
screenshot language-confirmed
)";

class ClientScript : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(clientBinary()))
            GTEST_FAIL() << "no client at " << clientBinary();
        std::string error;
        server = startLocalServer(error);
        ASSERT_TRUE(server) << error;
    }

    std::string writeScript(const std::string& text) const {
        const std::string path = (folder / "script.txt").string();
        std::ofstream(path) << text;
        return path;
    }

    Outcome play(const std::string& script, bool window = false, const char* seconds = "120") {
        auto arguments = headlessArguments(folder);
        if (window) arguments.erase(arguments.begin());
        arguments.insert(arguments.end(), {"--server", serverArgument(*server), "--seconds",
                                           seconds, "--input-script", writeScript(script)});
        return runClient(arguments, window ? "SDL_VIDEODRIVER=dummy" : "");
    }

    engine::render::PixelImage shot(const std::string& label) const {
        return shotImage(folder / "screens", label);
    }

    void expectTheTourChangedTheScreenAtEveryTap(const Outcome& run) {
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
        EXPECT_EQ(unexpectedErrors(run.output), std::vector<std::string>{}) << run.output;
        // Each opening is announced once with its screenshot.
        EXPECT_NE(run.output.find("quorlith: screen open: Profile"), std::string::npos);
        EXPECT_NE(run.output.find("quorlith: screen open: Adventure"), std::string::npos);
        EXPECT_NE(run.output.find("quorlith: screen open: LanguageBox"), std::string::npos);
        const auto names = screenshotNames(folder / "screens");
        EXPECT_TRUE(hasShot(names, "Profile")) << ::testing::PrintToString(names);
        EXPECT_TRUE(hasShot(names, "LanguageBox")) << ::testing::PrintToString(names);

        const Box wholeScreen{0, 0, 1280, 720};
        const Box profilePanel{200, 100, 880, 500};
        const Box changeSceneButton{1080, 615, 180, 90};
        const Box chosenRowMark{340, 204, 60, 56};
        const Box confirmCaption{540, 582, 200, 56};
        const auto home = shot("home");
        const auto profile = shot("profile");
        const auto closed = shot("profile-closed");
        const auto adventure = shot("adventure");
        const auto box = shot("language-box");
        const auto picked = shot("language-picked");
        const auto confirmed = shot("language-confirmed");
        for (const auto* image : {&home, &profile, &closed, &adventure, &box, &picked, &confirmed})
            ASSERT_EQ(image->rgba.size(), 1280u * 720u * 4u);

        EXPECT_GT(changedPixels(home, profile, profilePanel), 10000) << "the avatar tap";
        EXPECT_GT(changedPixels(profile, closed, profilePanel), 10000) << "the close tap";
        EXPECT_LT(changedPixels(home, closed, profilePanel), 100) << "closed: the home again";
        EXPECT_GT(changedPixels(closed, adventure, wholeScreen), 100000) << "the Adventure tap";
        EXPECT_GT(changedPixels(closed, adventure, changeSceneButton), 100) << "its caption";
        EXPECT_GT(changedPixels(box, picked, chosenRowMark), 500) << "the row tap";
        EXPECT_GT(changedPixels(picked, confirmed, confirmCaption), 200) << "the caption in vi";
    }

    testing_support::ScopedTempFolder folder;
    std::unique_ptr<devserver::DevServer> server;
};

TEST_F(ClientScript, HeadlessTourOpensTheProfileTheMapAndSwitchesTheLanguage) {
    expectTheTourChangedTheScreenAtEveryTap(play(kHomeTour));
}

TEST_F(ClientScript, TheSameTourRunsInAWindowOnADisplaylessDriver) {
    expectTheTourChangedTheScreenAtEveryTap(play(kHomeTour, true));
}

TEST_F(ClientScript, AWaitPastItsTimeOutFailsTheRunWithTheLine) {
    const Outcome run = play("wait-scene HomeGame\nwait-screen NoSuchScreen 30\n");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("input script line 2 (wait-screen NoSuchScreen 30): the screen did "
                              "not open within 30 frames"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(hasShot(screenshotNames(folder / "screens"), "final"));
}

TEST_F(ClientScript, ARunThatEndsBeforeTheScriptFails) {
    const Outcome run = play("wait 100000\n", false, "0.5");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("the run ended before the input script did, at line 1 (wait 100000)"),
              std::string::npos)
        << run.output;
}

TEST_F(ClientScript, AMalformedLineIsRefusedWithItsNumberBeforeTheRunStarts) {
    const Outcome run = play("wait-scene HomeGame\n# fine\ntap 1280 10\n");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("script.txt: line 3: point 1280 10 is outside the 1280 x 720 canvas"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("ran "), std::string::npos) << "the client started:\n" << run.output;
    EXPECT_TRUE(server->requests().empty());
}

}  // namespace
