// The local game server for development: serves a scenario on loopback until interrupted.
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

#include "devserver/DevServer.h"
#include "devserver/LoginPayload.h"
#include "platform/core/Log.h"

// Loads the scenario and the cipher key, starts the server and sleeps until a stop signal. A
// failure in any of the first three prints its error and exits with 1; a stop by signal exits with
// 0.
int main(int argc, char** argv) {
    CLI::App app{"quorlith-devserver: the local game server (loopback only)"};
    std::uint16_t port = 10801;
    std::uint16_t httpPort = 10800;
    // Both default paths are relative to the working directory, so they resolve when the program
    // is run from the folder that contains tools and config.
    std::string scenarioFile = "tools/devserver/scenarios/default.json";
    std::string cipherFile = "config/cipher.json";
    app.add_option("--port", port, "game-server socket port (0: a free one)");
    app.add_option("--http-port", httpPort,
                   "login API, content mirror and stored battles (0: a free one)");
    app.add_option("--scenario", scenarioFile, "scenario file (JSON)");
    app.add_option("--cipher-config", cipherFile, "settings file holding the login payload key");
    // Returns from main by itself on a bad option or on --help.
    CLI11_PARSE(app, argc, argv);

    std::string error;
    auto scenario = devserver::loadScenarioFile(scenarioFile, &error);
    if (!scenario) {
        engine::log::error("quorlith-devserver: ", error);
        return 1;
    }
    const auto cipherKey = devserver::loadLoginCipherKey(cipherFile, &error);
    if (!cipherKey) {
        engine::log::error("quorlith-devserver: ", error);
        return 1;
    }

    // Blocked before any thread starts, so every thread inherits the mask and the signals
    // reach only the sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    devserver::DevServer server(std::move(*scenario),
                                {.port = port, .httpPort = httpPort, .cipherKey = *cipherKey});
    if (!server.start(&error)) {
        engine::log::error("quorlith-devserver: ", error);
        return 1;
    }
    // Asks the server for its port instead of printing the option, since 0 lets it choose one.
    // std::endl flushes the line before the main thread blocks.
    std::cout << "quorlith-devserver: game port " << server.port() << ", HTTP " << server.httpBase()
              << std::endl;
    int signal = 0;
    // A signal that arrived during startup is still pending because it was blocked, so this
    // returns at once in that case.
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}
