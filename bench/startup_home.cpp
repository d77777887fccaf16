// Start-up to the home screen against the in-process local server: from loading "StartScenes"
// (remote values, version gate, server pick, tables, login API, game-server login, asset packs,
// loading scene) to "HomeGame" being the active scene. Frames are stepped back to back with a
// fixed 60 Hz delta, so the figure is the client's own work plus loopback round trips, not
// the waiting a paced front end adds. Counters: frames stepped and wall milliseconds.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "connection/ConnectionHooks.h"
#include "connection/ConnectionStartup.h"
#include "connection/GameHandleExtension.h"
#include "connection/HandleUserInfo.h"
#include "connection/PacketUtil.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "devserver/DevServer.h"
#include "devserver/LoginPayload.h"
#include "items/ItemsStartup.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/l10n/Localization.h"
#include "platform/media/MediaContent.h"
#include "platform/net/NetServices.h"
#include "platform/sdk/Reachability.h"
#include "platform/sdk/Sdk.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/GameManager.h"
#include "shell/ShellStartup.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr std::int64_t kFrameLimit = 20'000;  // far above a normal start-up; ends a stuck run

std::filesystem::path source() {
    return QUORLITH_SOURCE_DIR;
}

std::unique_ptr<devserver::DevServer> startServer() {
    std::string error;
    auto scenario =
        devserver::loadScenarioFile(source() / "tools/devserver/scenarios/default.json", &error);
    const auto key = devserver::loadLoginCipherKey(source() / "config" / "cipher.json", &error);
    if (!scenario || !key) return nullptr;
    auto server = std::make_unique<devserver::DevServer>(
        std::move(*scenario), devserver::DevServerDef{.cipherKey = *key});
    if (!server->start(&error)) return nullptr;
    return server;
}

void pointAt(const devserver::DevServer& server) {
    auto& remote = engine::sdk::services().remoteValues;
    remote.loadServerValues((source() / "config" / "remote.json").string());
    remote.setServerValue("server_config", R"({"list":[{"adr":"127.0.0.1","port":)" +
                                               std::to_string(server.httpPort()) + R"(,"res":")" +
                                               server.httpBase() + R"("}]})");
}

void registerClient() {
    engine::registerNetFrameServices();
    engine::Engine::addService(engine::FramePhase::DrainInbound, "asset packs",
                               [] { engine::sdk::services().assetPacks.pump(); });
    registerShellScenes();
    registerShellFeatures();
    registerItemsFeatures();
    registerConnectionScenes();
    registerConnectionFeatures();
}

void clearClient() {
    engine::Engine::reset();
    SmartFoxConnection::clearRegistries();
    GameHandleExtension::clearHandlers();
    ConnectionHooks::clear();
    HandleUserInfo::screens = {};
    PacketUtil::removeAllPacket();
    ServersManager::serverReconnect.reset();
    engine::sdk::Reachability::reset();
    engine::sdk::resetServices();
    engine::PlayerPrefs::closeStore();
}

void BM_StartupToHome(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "quorlith-bench-startup";
    std::filesystem::remove_all(data);
    engine::storage::setDataFolder(data);
    engine::config::setFolder(source() / "config");
    engine::media::setContentFolder(source() / "content");
    const engine::Localization terms(source() / "content" / "Localization");
    GameManager::setLocalization(&terms);
    auto server = startServer();
    if (!server) {
        state.SkipWithError("the local server did not start");
        return;
    }

    std::int64_t frames = 0;
    double wallMs = 0;
    for (auto _ : state) {
        clearClient();
        pointAt(*server);
        registerClient();
        const auto started = std::chrono::steady_clock::now();
        engine::SceneManager::loadScene("StartScenes");
        std::int64_t stepped = 0;
        while (engine::SceneManager::activeSceneName() != "HomeGame" && stepped < kFrameLimit) {
            engine::Engine::frame(kFrameMicros);
            ++stepped;
        }
        wallMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        frames += stepped;
        if (stepped == kFrameLimit) {
            state.SkipWithError("the client did not reach HomeGame");
            break;
        }
    }
    clearClient();
    GameManager::setLocalization(nullptr);
    engine::storage::setDataFolder({});
    std::filesystem::remove_all(data);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["wall_ms"] = benchmark::Counter(wallMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartupToHome)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
