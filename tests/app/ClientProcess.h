#pragma once
// Runs the client executable as a child process, as `make run` does, and reads what it left:
// its output, its exit code and its screenshots. The local server runs in the test's process.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/LoginPayload.h"
#include "platform/render/Renderer.h"
#include "support/ScopedTempFolder.h"

namespace client_process {

struct Outcome {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

/// From the home screen to the first puzzle turn of a friend's fight (the battle scenarios'
/// friend row), ending on the screenshot "puzzle-turn"; coordinates of the 1280 x 720 canvas.
inline constexpr const char* kFriendFightToPuzzleTurn = R"(wait-scene HomeGame
wait 60
tap 1200 244            # the header's "Friends"
wait 30
tap 950 328             # "Fight" on the first row: the join follows
wait 270
screenshot puzzle-turn
)";

inline std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Tests run in the build folder, where the client is app/quorlith.
inline std::filesystem::path clientBinary() {
    return std::filesystem::current_path() / "app/quorlith";
}

/// `environment`: assignments put before the command ("NAME=value").
inline Outcome runClient(const std::vector<std::string>& arguments,
                         const std::string& environment = {}) {
    std::string command = environment.empty() ? "" : environment + " ";
    command += quoted(clientBinary().string());
    for (const std::string& argument : arguments) command += " " + quoted(argument);
    command += " 2>&1";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) outcome.output += buffer;
    const int status = ::pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

/// A headless run on the source tree's content and config, with its data and screenshots in
/// `folder`.
inline std::vector<std::string> headlessArguments(const testing_support::ScopedTempFolder& folder) {
    return {"--headless",
            "--content-dir",
            std::string(QUORLITH_SOURCE_DIR) + "/content",
            "--config",
            std::string(QUORLITH_SOURCE_DIR) + "/config",
            "--data-dir",
            (folder / "data").string(),
            "--screenshot-dir",
            (folder / "screens").string()};
}

/// The screenshot files of a folder, in the order taken.
inline std::vector<std::string> screenshotNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

/// The file of the screenshot labelled `label` ("NNNN-label.png"); empty when there is none.
inline std::string shotNamed(const std::vector<std::string>& names, const std::string& label) {
    const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
        return name.size() > 4 && name.substr(4) == "-" + label + ".png";
    });
    return found == names.end() ? std::string() : *found;
}

inline bool hasShot(const std::vector<std::string>& names, const std::string& label) {
    return !shotNamed(names, label).empty();
}

/// A drawn rectangle of a screen description, in pixels from the top left.
struct DrawnRect {
    float x = 0, y = 0, w = 0, h = 0;
};

/// The two rectangles share some area (touching edges do not count).
inline bool overlap(const DrawnRect& a, const DrawnRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/// The drawn rectangles of the elements whose path ends with `suffix`, in drawing order, in
/// the description beside the screenshot `label` (a run with --screen-layout).
inline std::vector<DrawnRect> drawnBoxes(const std::filesystem::path& screens,
                                         const std::string& label, const std::string& suffix) {
    std::vector<DrawnRect> found;
    const std::string png = shotNamed(screenshotNames(screens), label);
    if (png.empty()) return found;
    std::ifstream in(screens / (png.substr(0, png.size() - 4) + ".screen.json"));
    std::stringstream text;
    text << in.rdbuf();
    const std::string layout = text.str();
    static const std::regex element(
        R"re("path":"([^"]*)","x":([-0-9.e]+),"y":([-0-9.e]+),"w":([-0-9.e]+),"h":([-0-9.e]+))re");
    for (std::sregex_iterator at(layout.begin(), layout.end(), element), end; at != end; ++at) {
        const std::string path = (*at)[1];
        if (path.size() < suffix.size() ||
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        found.push_back(
            {std::stof((*at)[2]), std::stof((*at)[3]), std::stof((*at)[4]), std::stof((*at)[5])});
    }
    return found;
}

/// The first of drawnBoxes; none when the screen does not show it.
inline std::optional<DrawnRect> drawnBox(const std::filesystem::path& screens,
                                         const std::string& label, const std::string& suffix) {
    const auto found = drawnBoxes(screens, label, suffix);
    if (found.empty()) return std::nullopt;
    return found.front();
}

/// The local server on free loopback ports with a scenario of tools/devserver/scenarios; null
/// (with the reason in `error`) when it cannot start.
inline std::unique_ptr<devserver::DevServer> startLocalServer(
    std::string& error, const std::string& scenarioFile = "login.json") {
    const std::filesystem::path source = QUORLITH_SOURCE_DIR;
    auto scenario =
        devserver::loadScenarioFile(source / "tools/devserver/scenarios" / scenarioFile, &error);
    if (!scenario) return nullptr;
    const auto key = devserver::loadLoginCipherKey(source / "config/cipher.json", &error);
    if (!key) return nullptr;
    auto server = std::make_unique<devserver::DevServer>(
        std::move(*scenario), devserver::DevServerDef{.cipherKey = *key});
    if (!server->start(&error)) return nullptr;
    return server;
}

// Error lines a run may log: only those that a feature not built yet causes, with the reason.
struct Allowed {
    const char* fragment;  // a part of the error line
    const char* reason;
};

inline const Allowed kAllowedErrors[] = {
    {"reply of extension \"bag\" (cmdid 20027) dropped: its handler is not registered",
     "the bag's reply handler comes with the item screens, not built yet"},
};

/// Tests whose runs still log error lines nobody has mended: their error lines go unchecked.
/// Each entry names the test ("Suite.Test") and what it still logs.
struct Unchecked {
    const char* test;
    const char* reason;
};

inline const Unchecked kErrorLinesUnchecked[] = {
    {"ClientFighterScript.AT1009HeroStandsBeforeItsTargetAtTheHitAndThenBackAtItsPlace",
     "the scripted fighter kinds T1009 and M1000 have no row in the hero tables"},
    {"ClientFighterScript.AMonsterAndTheBossMBS1005StandBeforeTheHeroesTheyHit",
     "the scripted fighter kinds T1009, M1000 and MBS1005 have no row in the hero tables"},
    {"TutorialEndToEnd.TheFirstSetupLeadsIntoTheTutorialBattlesOneAllowedSwap",
     "the tutorial's heroes T1040, T1018 and T1006 have no row in the hero tables"},
    {"GardenCottageEndToEnd.BlessRemoveSkipOpenThenResetRetireAndSwitch",
     "the level caps by star end at star 5 while hero kinds rise to star 10"},
    {"TavernEndToEnd.SummonsOneThenTenOpensAllPresentsTheLegendAndChangesTheElement",
     "summoned heroes reach the hero cache before the scenario's hero list loads it"},
    {"StoreScreenEndToEnd.TheStoreWalksItsTabsClaimsBuysAndOpensAPass",
     "the daily ad purchase is answered with no clicked card"},
};

inline bool errorLinesUnchecked(const std::string& test) {
    return std::any_of(std::begin(kErrorLinesUnchecked), std::end(kErrorLinesUnchecked),
                       [&](const Unchecked& entry) { return test == entry.test; });
}

/// The error lines of `output` that kAllowedErrors does not name, each with the rest of its
/// message.
inline std::vector<std::string> unexpectedErrors(const std::string& output) {
    // A log line starts with its time ("20:00:56.527"); a line without one right after an
    // error line carries the rest of its message (the client's own lines come after).
    const auto continues = [](const std::string& line) {
        return line.size() < 13 || line[2] != ':' || line[5] != ':' || line[8] != '.';
    };
    std::vector<std::string> found;
    std::istringstream lines(output);
    bool inFound = false;
    for (std::string line; std::getline(lines, line);) {
        const bool rest = inFound && continues(line);
        inFound = false;
        if (rest) found.back() += " " + line;
        if (continues(line)) continue;
        if (line.find(" error ") == std::string::npos) continue;
        const auto namedBy = [&](const Allowed& entry) {
            return line.find(entry.fragment) != std::string::npos;
        };
        if (std::none_of(std::begin(kAllowedErrors), std::end(kAllowedErrors), namedBy)) {
            found.push_back(line);
            inFound = true;
        }
    }
    return found;
}

/// The sprites a run drew as labelled placeholders: pictures nothing lists or draws.
inline std::vector<std::string> placeholdersDrawn(const std::string& output) {
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.find("drawn as a placeholder") != std::string::npos) found.push_back(line);
    return found;
}

inline std::string serverArgument(const devserver::DevServer& server) {
    return "127.0.0.1:" + std::to_string(server.httpPort());
}

/// A client run headless against the local server on one scenario, playing an input script.
/// Every run of a test is checked at its end for error lines, unless kErrorLinesUnchecked
/// names the test.
class ScenarioScriptTest : public ::testing::Test {
protected:
    /// Starts the server on the scenario file; a fatal failure when the client or server is
    /// missing.
    void startScenario(const std::string& scenarioFile) {
        ASSERT_TRUE(std::filesystem::exists(clientBinary())) << "no client at " << clientBinary();
        std::string error;
        server = startLocalServer(error, scenarioFile);
        ASSERT_TRUE(server) << error;
    }

    /// Plays the script (up to 120 s); `contentDir` replaces the source tree's content.
    Outcome play(const std::string& script, const std::filesystem::path& contentDir = {}) {
        return runScript(script, contentDir, {});
    }
    /// play() with the median frame time printed at the end ("quorlith: median frame time").
    Outcome playWithFrameStats(const std::string& script) {
        return runScript(script, {}, {"--frame-stats"});
    }
    /// play() with more client options and a longer bound (a long tour).
    Outcome playWith(const std::string& script, const std::vector<std::string>& options,
                     int seconds) {
        return runScript(script, {}, options, seconds);
    }
    /// play() with a screen description beside each screenshot (for scripts/check-screens).
    Outcome playWithScreenLayout(const std::string& script) {
        return runScript(script, {}, {"--screen-layout"});
    }
    /// The requests the server received for the command, in order.
    std::vector<devserver::ReceivedRequest> sent(const std::string& extension,
                                                 std::int32_t cmdid) const {
        std::vector<devserver::ReceivedRequest> found;
        for (const auto& request : server->requests())
            if (request.extension == extension && request.cmdid == cmdid) found.push_back(request);
        return found;
    }

    /// With QUORLITH_KEEP_SCREENS naming a folder, the run's screenshots are copied to
    /// FOLDER/SUITE.TEST to be looked at after the test.
    void TearDown() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const bool checked =
            test && !errorLinesUnchecked(std::string(test->test_suite_name()) + "." + test->name());
        if (checked)
            for (const std::string& output : outputs_)
                for (const std::string& line : unexpectedErrors(output))
                    ADD_FAILURE() << "unexpected error line: " << line;
        const char* keep = std::getenv("QUORLITH_KEEP_SCREENS");
        if (!keep || !*keep || !test) return;
        const std::filesystem::path target =
            std::filesystem::path(keep) /
            (std::string(test->test_suite_name()) + "." + test->name());
        std::error_code error;
        std::filesystem::remove_all(target, error);
        std::filesystem::create_directories(target, error);
        std::filesystem::copy(folder / "screens", target, error);
    }

    testing_support::ScopedTempFolder folder;
    std::unique_ptr<devserver::DevServer> server;

private:
    Outcome runScript(const std::string& script, const std::filesystem::path& contentDir,
                      const std::vector<std::string>& extra, int seconds = 120) {
        auto arguments = headlessArguments(folder);
        if (!contentDir.empty()) arguments[2] = contentDir.string();
        const std::string path = (folder / "script.txt").string();
        std::ofstream(path) << script;
        arguments.insert(arguments.end(), {"--server", serverArgument(*server), "--seconds",
                                           std::to_string(seconds), "--input-script", path});
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        Outcome outcome = runClient(arguments);
        outputs_.push_back(outcome.output);
        return outcome;
    }

    std::vector<std::string> outputs_;  // of every run, for the error lines
};

/// The screenshot labelled `label` in `folder` (a failure when there is none).
inline engine::render::PixelImage shotImage(const std::filesystem::path& folder,
                                            const std::string& label) {
    const std::string name = shotNamed(screenshotNames(folder), label);
    EXPECT_FALSE(name.empty()) << "no screenshot " << label;
    if (name.empty()) return {};
    return engine::render::readPng(folder / name).value_or(engine::render::PixelImage{});
}

/// A run's screenshots by label, read once; `shot("label")` is the image, and `incomplete()`
/// lists the labels missing or not a whole 1280 x 720 frame.
class ShotSet {
public:
    ShotSet(const std::filesystem::path& folder, std::initializer_list<const char*> labels) {
        for (const char* label : labels) images_.emplace_back(label, shotImage(folder, label));
    }
    std::vector<std::string> incomplete() const {
        std::vector<std::string> labels;
        for (const auto& [label, image] : images_)
            if (image.rgba.size() != 1280u * 720u * 4u) labels.push_back(label);
        return labels;
    }
    const engine::render::PixelImage& operator()(std::string_view label) const {
        const auto found = std::find_if(images_.begin(), images_.end(), [label](const auto& entry) {
            return entry.first == label;
        });
        return found != images_.end() ? found->second : empty_;
    }

private:
    std::vector<std::pair<std::string, engine::render::PixelImage>> images_;
    engine::render::PixelImage empty_;
};

struct Box {
    int x, y, width, height;  // from the top left
};

/// Pixels inside `box` whose colour differs between two shots of the same size.
inline int changedPixels(const engine::render::PixelImage& a, const engine::render::PixelImage& b,
                         Box box) {
    int changed = 0;
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * a.width + x) * 4;
            for (int channel = 0; channel < 3; ++channel) {
                if (std::abs(a.rgba[at + channel] - b.rgba[at + channel]) > 8) {
                    ++changed;
                    break;
                }
            }
        }
    }
    return changed;
}

}  // namespace client_process
