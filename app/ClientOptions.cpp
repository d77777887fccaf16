#include "ClientOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <limits>

std::optional<ServerAddress> parseServerAddress(std::string_view text) {
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const std::string_view host = text.substr(0, colon);
    const std::string_view portText = text.substr(colon + 1);
    const bool hostOk = std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == '_';
    });
    unsigned port = 0;
    const auto [end, error] =
        std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (!hostOk || error != std::errc{} || end != portText.data() + portText.size() || port < 1 ||
        port > 65535)
        return std::nullopt;
    return ServerAddress{std::string(host), static_cast<std::uint16_t>(port)};
}

std::optional<int> parseClientOptions(int argc, char** argv, ClientOptions& options) {
    CLI::App app{"quorlith: the game client"};
    std::string server;
    std::string inputScript;
    app.add_flag("--headless", options.headless, "draw offscreen: no window, no display needed");
    app.add_option("--frames", options.frames, "stop after N frames")
        ->check(CLI::Range(std::int64_t{1}, std::numeric_limits<std::int64_t>::max()));
    app.add_option("--seconds", options.seconds, "stop after S seconds of real time")
        ->check(CLI::Range(0.001, 1e9));
    app.add_flag("--frame-stats", options.frameStats,
                 "print the median time a frame's work took (sleep excluded) at the end");
    app.add_option("--screenshot-dir", options.screenshotDir,
                   "write a PNG at every scene change and screen open, and one at the end");
    app.add_flag("--screen-layout", options.screenLayout,
                 "beside each screenshot, the screen's graphics with their boxes and texts");
    app.add_option("--data-dir", options.dataDir, "the folder the client keeps its data in");
    app.add_option("--content-dir", options.contentDir, "the built-in resources")
        ->check(CLI::ExistingDirectory);
    app.add_option("--config", options.configDir, "the build settings folder")
        ->check(CLI::ExistingDirectory);
    app.add_option("--pack-dir", options.packDir,
                   "the asset packs' zip files (default: AssetPacks beside the executable)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--server", server, "host:port of the login API (a local server)");
    app.add_option("--input-script", inputScript,
                   "play the steps of this file (see docs/input-script.md), then stop")
        ->check(CLI::ExistingFile);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    if (!server.empty()) {
        options.server = parseServerAddress(server);
        if (!options.server) {
            std::cerr << "quorlith: --server wants host:port, got \"" << server << "\"\n";
            return 2;
        }
    }
    if (!inputScript.empty()) {
        std::string error;
        options.inputScript = loadInputScript(inputScript, error);
        if (!options.inputScript) {
            std::cerr << "quorlith: --input-script: " << error << "\n";
            return 2;
        }
    }
    return std::nullopt;
}
