// The client binary against the local server with the default scenario's hero list: the
// owned-hero cache's loader ends after login, tapped through with the input script.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/LoginPayload.h"
#include "support/ScopedTempFolder.h"

namespace {

// Wraps the text in single quotes for the shell that popen starts, so a path with spaces stays one
// argument. A quote inside the text closes the string, adds an escaped quote and opens it again:
// it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct ClientRun {
    int exitCode = -1;
    std::string output;
};

// Finds the binary relative to the working directory, so the test must run from the folder that
// holds app/quorlith. exitCode stays -1 when the pipe cannot be opened, and is -1 too when the
// client ends by a signal.
ClientRun runClient(const std::vector<std::string>& arguments) {
    std::string command = quoted((std::filesystem::current_path() / "app/quorlith").string());
    for (const std::string& argument : arguments) command += " " + quoted(argument);
    // Error output joins standard output in one text; the position checks in the test search that
    // text.
    command += " 2>&1";
    ClientRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    // A line longer than 511 characters arrives in pieces, which the appending joins again.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::size_t occurrences(const std::string& text, const std::string& fragment) {
    std::size_t count = 0;
    // The search resumes one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++count;
    return count;
}

TEST(HeroListEndToEnd, AfterLoginTheHeroCacheLoaderEndsAndIsNotHeardFromAgain) {
    const std::filesystem::path source = QUORLITH_SOURCE_DIR;
    std::string error;
    auto scenario =
        devserver::loadScenarioFile(source / "tools/devserver/scenarios/login.json", &error);
    ASSERT_TRUE(scenario) << error;
    const auto key = devserver::loadLoginCipherKey(source / "config/cipher.json", &error);
    ASSERT_TRUE(key) << error;
    devserver::DevServer server(std::move(*scenario), {.cipherKey = *key});
    ASSERT_TRUE(server.start(&error)) << error;

    testing_support::ScopedTempFolder folder;
    const auto script = folder / "heroes.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the client starts.
    std::ofstream(script) << "wait-scene HomeGame\n"
                             "screenshot home-arrived\n"
                             "wait 120\n"
                             "screenshot home-after-lists\n";
    const ClientRun run = runClient(
        {"--headless", "--content-dir", (source / "content").string(), "--config",
         (source / "config").string(), "--data-dir", (folder / "data").string(), "--screenshot-dir",
         (folder / "screens").string(), "--input-script", script.string(), "--server",
         "127.0.0.1:" + std::to_string(server.httpPort()), "--seconds", "60"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("input script done"), std::string::npos) << run.output;

    const auto received = server.requests();
    const auto listRequests = std::count_if(
        received.begin(), received.end(),
        [](const auto& request) { return request.extension == "hero" && request.cmdid == 16000; });
    EXPECT_EQ(listRequests, 1) << "the loader asks once";
    EXPECT_EQ(run.output.find("reply of extension \"hero\""), std::string::npos) << run.output;
    // The loader logs each frame until the reply lands: a few lines, none after the wait.
    EXPECT_GE(occurrences(run.output, "Cache: Loading...: Heros"), 1u) << run.output;
    const auto lastStep = run.output.rfind("(screenshot home-after-lists)");
    ASSERT_NE(lastStep, std::string::npos) << run.output;
    // Offsets in the output stand for time here. If the loader had logged nothing, rfind would
    // give npos, the largest value, and the comparison below would fail.
    const auto lastLoading = run.output.rfind("Cache: Loading...: Heros");
    EXPECT_LT(lastLoading, run.output.rfind("(wait 120)")) << run.output;
    // A loader still logging a line each frame through the 120-frame wait would pass this bound.
    EXPECT_LT(occurrences(run.output, "Cache: Loading...: Heros"), 60u) << run.output;

    std::vector<std::string> shots;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "screens"))
        shots.push_back(entry.path().filename().string());
    // The label may stand anywhere in the file name, so a prefix or an extension does not matter.
    for (const char* label : {"home-arrived", "home-after-lists"})
        EXPECT_TRUE(std::any_of(shots.begin(), shots.end(), [&](const std::string& name) {
            return name.find(label) != std::string::npos;
        })) << label;
}

}  // namespace
