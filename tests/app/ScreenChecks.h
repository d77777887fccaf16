#pragma once
// scripts/check-screens run over a client run's screen descriptions (--screen-layout): the
// findings of each screen, one a line, naming the controls.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ClientProcess.h"

namespace client_process {

struct CheckRun {
    int exitCode = -1;
    std::string output;
};

/// The check over the given description files, or over a whole folder of them.
inline CheckRun checkScreenFiles(const std::vector<std::filesystem::path>& files) {
    std::string command = "python3 " QUORLITH_SOURCE_DIR "/scripts/check-screens";
    for (const auto& file : files) command += " " + quoted(file.string());
    command += " 2>&1";
    CheckRun run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 512> chunk{};
    while (pipe && std::fgets(chunk.data(), chunk.size(), pipe.get())) run.output += chunk.data();
    const int status = pclose(pipe.release());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline CheckRun checkScreens(const std::filesystem::path& screens) {
    return checkScreenFiles({screens});
}

/// The check over the screens of the shots labelled `labels`; a label without its shot and
/// description fails the test.
inline CheckRun checkScreens(const std::filesystem::path& screens,
                             const std::vector<std::string>& labels) {
    std::vector<std::filesystem::path> files;
    const auto names = screenshotNames(screens);
    for (const std::string& label : labels) {
        const std::string shot = shotNamed(names, label);
        const std::filesystem::path layout =
            screens / (shot.substr(0, shot.size() - std::string(".png").size()) + ".screen.json");
        EXPECT_FALSE(shot.empty()) << "no screenshot " << label;
        EXPECT_TRUE(!shot.empty() && std::filesystem::exists(layout))
            << "no screen description of " << label;
        if (!shot.empty()) files.push_back(layout);
    }
    return checkScreenFiles(files);
}

}  // namespace client_process
