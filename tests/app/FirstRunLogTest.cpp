// `make run` on a fresh clone: the headless client against the local server's default
// scenario logs no error that the shipped content causes; the allow-list (ClientProcess.h)
// holds only lines that a feature not built yet causes, each with its reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientProcess.h"
#include "support/ScopedTempFolder.h"

namespace {

using namespace client_process;

class FirstRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(clientBinary()))
            GTEST_FAIL() << "no client at " << clientBinary();
        std::string error;
        server = startLocalServer(error);
        ASSERT_TRUE(server) << error;
    }
    testing_support::ScopedTempFolder folder;  // a fresh data folder: nothing stored yet
    std::unique_ptr<devserver::DevServer> server;
};

// As long as `make run` runs headless: the start, the login, the packs, the home and its music.
TEST_F(FirstRun, TheHeadlessRunLogsNoErrorBeyondTheAllowList) {
    auto arguments = headlessArguments(folder);
    arguments.insert(arguments.end(), {"--seconds", "30", "--server", serverArgument(*server)});
    const Outcome run = runClient(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("reached scene \"HomeGame\""), std::string::npos) << run.output;
    EXPECT_EQ(unexpectedErrors(run.output), std::vector<std::string>{}) << run.output;
    // Where a line comes from reads from the source root, never this machine's folders.
    EXPECT_EQ(run.output.find(QUORLITH_SOURCE_DIR), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("../src/"), std::string::npos) << run.output;
    // Files of the data folder are named under it, never by the machine's path to it.
    EXPECT_EQ(run.output.find((folder / "data").string()), std::string::npos) << run.output;
}

}  // namespace
