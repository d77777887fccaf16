// Runs the client executable headless for a bounded time, as `make run` does without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "platform/render/Renderer.h"
#include "support/ScopedTempFolder.h"

namespace {

using namespace client_process;

// Each test builds a command line from `headlessArguments`, adds its own flags, runs the client as
// a separate process through `runClient`, and judges it by exit code, printed output and the files
// left under `folder`. Bounded runs use `--frames` or `--seconds` so that the process ends by
// itself. The cases cover normal endings, frame statistics, a windowed run, rejected arguments and
// a login against a local server. GoogleTest constructs the fixture anew for each test, so tests
// don't share a folder, though runs looped inside one test do.
class ClientBinary : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing binary is
        // reported once, by its path, instead of as a failed run.
        if (!std::filesystem::exists(clientBinary()))
            GTEST_FAIL() << "no client at " << clientBinary();
    }
    testing_support::ScopedTempFolder folder;
};

TEST_F(ClientBinary, HeadlessRunForSomeFramesEndsCleanlyWithAFinalScreenshot) {
    auto arguments = headlessArguments(folder);
    arguments.insert(arguments.end(), {"--frames", "20"});
    const Outcome run = runClient(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ran 20 frames"), std::string::npos) << run.output;

    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "screens"))
        shots.push_back(entry.path());
    // directory_iterator gives no particular order; sorting makes back() the file with the highest
    // name prefix.
    std::sort(shots.begin(), shots.end());
    ASSERT_FALSE(shots.empty());
    // substr(4) drops a four-character prefix, so "0007-final.png" would compare as "-final.png".
    // A name shorter than four characters would throw.
    EXPECT_EQ(shots.back().filename().string().substr(4), "-final.png");
    const auto final = engine::render::readPng(shots.back());
    ASSERT_TRUE(final.has_value());
    EXPECT_EQ(final->width, 1280);
    EXPECT_EQ(final->height, 720);
}

TEST_F(ClientBinary, HeadlessRunForSomeSecondsEnds) {
    auto arguments = headlessArguments(folder);
    arguments.insert(arguments.end(), {"--seconds", "0.2"});
    const Outcome run = runClient(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("reached scene"), std::string::npos) << run.output;
}

TEST_F(ClientBinary, FrameStatsGiveTheMedianFrameTimeOnlyWhenAsked) {
    for (const bool asked : {false, true}) {
        auto arguments = headlessArguments(folder);
        arguments.insert(arguments.end(), {"--frames", "12"});
        if (asked) arguments.push_back("--frame-stats");
        const Outcome run = runClient(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::size_t line = run.output.find("quorlith: median frame time ");
        // One comparison covers both passes: without the flag the line must be absent, with it
        // present.
        EXPECT_EQ(line != std::string::npos, asked) << run.output;
        if (asked) {
            // The search starts at the median line, so the count must come after it; a run of 12
            // frames is expected to report 11.
            EXPECT_NE(run.output.find(" ms over 11 frames", line), std::string::npos);
        }
    }
}

// SDL's dummy video driver opens windows without a display, so the window path runs too.
TEST_F(ClientBinary, WindowedRunOnADisplaylessDriverEndsCleanly) {
    auto arguments = headlessArguments(folder);
    // This relies on `headlessArguments` putting --headless first; if that order changes, another
    // argument is dropped.
    arguments.erase(arguments.begin());  // no --headless
    arguments.insert(arguments.end(), {"--frames", "5"});
    const Outcome run = runClient(arguments, "SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ran 5 frames"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(folder / "screens"));
}

TEST_F(ClientBinary, BadCommandLinesFailWithAMessage) {
    // The server cases cover a missing port, ports outside 1 to 65535, shell characters in the
    // host and an empty host. The rest are a zero or negative bound, unreadable paths and an
    // unknown flag.
    const std::vector<std::vector<std::string>> cases = {
        {"--server", "127.0.0.1"},
        {"--server", "127.0.0.1:0"},
        {"--server", "127.0.0.1:70000"},
        {"--server", "host;rm -rf:80"},
        {"--server", ":80"},
        {"--frames", "0"},
        {"--seconds", "-1"},
        {"--config", "/nonexistent/config"},
        {"--input-script", "/nonexistent/script"},
        {"--no-such-flag"},
    };
    for (const auto& bad : cases) {
        auto arguments = headlessArguments(folder);
        arguments.insert(arguments.end(), bad.begin(), bad.end());
        const Outcome run = runClient(arguments);
        // The size check guards bad[1], since the unknown flag stands alone without a value.
        EXPECT_NE(run.exitCode, 0) << bad[0] << " " << (bad.size() > 1 ? bad[1] : "") << "\n"
                                   << run.output;
        // A completed run prints "ran N frames", so finding "ran " means the arguments were
        // accepted.
        EXPECT_EQ(run.output.find("ran "), std::string::npos) << "the client started anyway:\n"
                                                              << run.output;
        EXPECT_FALSE(run.output.empty());
    }
}

TEST_F(ClientBinary, AgainstTheLocalServerItLogsInAndReachesTheHomeScene) {
    std::string error;
    // The server lives in the test process and must stay in scope past the run, because its
    // recorded requests are read afterwards.
    const auto server = startLocalServer(error);
    ASSERT_TRUE(server) << error;

    auto arguments = headlessArguments(folder);
    arguments.insert(arguments.end(), {"--seconds", "10", "--server", serverArgument(*server)});
    const Outcome run = runClient(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("reached scene \"HomeGame\""), std::string::npos) << run.output;
    EXPECT_FALSE(server->requests().empty());

    const auto shots = screenshotNames(folder / "screens");
    EXPECT_TRUE(hasShot(shots, "scene-StartScenes")) << ::testing::PrintToString(shots);
    EXPECT_TRUE(hasShot(shots, "scene-HomeGame")) << ::testing::PrintToString(shots);
    EXPECT_TRUE(hasShot(shots, "scene-HomeGame-settled")) << ::testing::PrintToString(shots);
}

TEST_F(ClientBinary, AGoodServerAddressIsTaken) {
    auto arguments = headlessArguments(folder);
    // The counterpart to the rejected addresses: a host name with a valid port must parse. The
    // test starts no server itself and checks only the exit code after two frames.
    arguments.insert(arguments.end(), {"--frames", "2", "--server", "localhost:10800"});
    const Outcome run = runClient(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
