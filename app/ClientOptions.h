#pragma once
// The client's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "InputScript.h"

struct ServerAddress {
    std::string host;
    std::uint16_t port = 0;
};

struct ClientOptions {
    bool headless = false;               // offscreen drawing, no window or display needed
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::optional<double> seconds;       // stop after this much real time
    bool frameStats = false;             // print the median frame work time at the end
    std::string screenshotDir;           // empty: no screenshots
    bool screenLayout = false;           // each screenshot with its screen description
    std::string dataDir;                 // empty: the default data folder
    std::string contentDir = "content";
    std::string configDir = "config";
    std::string packDir;  // the asset packs; empty: "AssetPacks" beside the executable
    std::optional<ServerAddress> server;  // the login API's host and port
    /// --input-script: the steps played into the client; the run ends when they are done.
    std::optional<std::vector<InputStep>> inputScript;
};

/// "host:port" with a port in 1..65535 and a host of letters, digits, '.', '-' and '_';
/// nullopt for anything else.
std::optional<ServerAddress> parseServerAddress(std::string_view text);

/// Fills `options` from the command line (an input script is read and checked here, before
/// anything starts). Returns nullopt to go on, else the exit code (0 after --help, 2 for a bad
/// address or script); errors are printed.
std::optional<int> parseClientOptions(int argc, char** argv, ClientOptions& options);
