/*
 * Sets up everything a timed mission needs and gives the tests helpers to drive it and look at it.
 * SetUp starts the server, registers the battle and board features, builds the home objects and
 * connects, so a test body begins logged in but without a puzzle. startMission then sends the
 * request and returns once the mission clock runs. From there tests read the puzzle through its
 * static Instance and read the server's side from its list of received requests. Much of this
 * state is static, so TearDown clears it for the next test.
 */
#pragma once
// The timed mission puzzle against the local server in-process: the "mission" scenario, a
// logged-in connection, a small home with the screens' parent, the board's and the battle's
// start-up lists, and a mission board holding the accepted mission's time and goal. Starting
// a mission sends the mission start (29006), whose answer brings the join push.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "battle/BattleStartup.h"
#include "battle/FightAnswerWatch.h"
#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "board/BoardPuzzleController.h"
#include "board/BoardStartup.h"
#include "board/mission/MissionPuzzle.h"
#include "connection/CmdDefine.h"
#include "connection/ConnectionFixture.h"
#include "connection/LocalServer.h"
#include "data/CacheManager.h"
#include "modes/missions/Script_Mission.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/UiManager.h"

namespace mission_test {

// A scenario file that cannot be opened gives an empty text here, not an error, so a wrong source
// directory shows up only when the server is started with it.
inline std::string scenarioText() {
    std::ifstream file(std::filesystem::path(QUORLITH_SOURCE_DIR) /
                       "tools/devserver/scenarios/mission.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class MissionFixture : public connection_test::ConnectionFixture {
protected:
    void SetUp() override {
        ConnectionFixture::SetUp();
        CacheManager::queueScene = {};
        server = connection_test::startLocalServer(scenarioText());
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs, so TearDown must
        // cope with a server that was never created.
        ASSERT_NE(server, nullptr);
        engine::PlayerPrefs::SetString("loginToken", "dev-mission-key");
        connection().handleLogin = std::make_unique<connection_test::MarkLoggedIn>(connection());
        connection_test::loginStraightToZone();
        registerBattleFeatures();
        registerBoardFeatures();
        buildHome();
        missions = engine::GameObject::create("MissionBoard")->addComponent<Script_Mission>();
        // The puzzle takes its time and goal from these two fields: 60 appears as "1:00" and 50000
        // as "50.000". A test that wants a shorter clock changes cacheTime before it calls
        // startMission.
        missions->cacheTime = 60;
        missions->cacheGoal = 50000;
        GameManager::instance->typeBattle =
            static_cast<std::int32_t>(C_Enum::ETeamType::MISSION_OUTPOST);
        // The port is asked from the running server, so it must have started before this call.
        ServersManager::GameConnect(
            {.host = "127.0.0.1", .port = server->port(), .zone = "Quorlith"});
        ASSERT_TRUE(frameUntil([&] { return connection().isLoggedIn; }));
    }

    void TearDown() override {
        // The watch, the hooks and the registries are static and would outlive the test. They are
        // emptied before the server goes away.
        FightAnswerWatch::forget();
        FightingHooks::clear();
        SmartFoxConnection::clearRegistries();
        server.reset();
        CacheManager::queueScene = {};
        ConnectionFixture::TearDown();
    }

    void buildHome() {
        engine::GameObject* root = engine::GameObject::create("Router");
        // Each child is attached to the root before its active flag is set, and the router then
        // holds it as one of its scenes.
        auto child = [&](const char* name, bool active) {
            engine::GameObject* object = engine::GameObject::create(name);
            object->transform()->setParent(root->transform(), false);
            object->setActive(active);
            return object;
        };
        UiManager* router = root->addComponent<UiManager>();
        router->HomeGame = root;
        router->HomeScene = child("HomeScene", true);
        router->AdventureScene = child("AdventureScene", true);
        router->CanvasStatic = child("CanvasStatic", true);
        router->CanvasScenes_Height = child("CanvasScenes_Height", true);
    }

    /// Sends the mission start and runs until the screen's start countdown has ended.
    void startMission() {
        engine::ParamObject start;
        start.putInt(CmdDefine::CMDID, CmdDefine::DO_MISSION);
        start.putText("hash", "mission-1");
        connection().SendExtention("mission", start);
        // The order of the waits matters: mission() dereferences Instance, so the second condition
        // may run only once the first has held. A failed ASSERT leaves just this helper, and the
        // calling test carries on.
        ASSERT_TRUE(frameUntil([] { return MissionPuzzle::Instance != nullptr; }));
        ASSERT_TRUE(frameUntil([] { return mission().coroutineCountDown.isRunning(); }));
    }

    static MissionPuzzle& mission() { return *MissionPuzzle::Instance; }
    static PuzzleGamePlay::BoardPuzzleController& board() {
        return *PuzzleGamePlay::BoardPuzzleController::Instance;
    }
    static std::string timeText() { return mission().textTime->text(); }
    static float barFill() { return mission().imgLoadingBar->fillAmount(); }
    // Instance is tested first, so this can be asked before any puzzle exists.
    static bool screenShown() {
        return MissionPuzzle::Instance && mission().gameObject()->activeInHierarchy();
    }

    /// The requests the server has received under extension with this command, in order.
    std::vector<engine::ParamObject> received(const std::string& extension,
                                              std::int32_t cmdid) const {
        // The list is a copy of what has arrived so far. Call again after more frames to see later
        // requests.
        std::vector<engine::ParamObject> found;
        for (const auto& request : server->requests()) {
            if (request.extension == extension && request.cmdid == cmdid)
                found.push_back(request.params);
        }
        return found;
    }
    bool waitForRequest(const std::string& extension, std::int32_t cmdid, std::size_t count = 1) {
        // The count is a lower limit. A test that needs an exact number has to check the size of
        // received() afterwards.
        return frameUntil([&] { return received(extension, cmdid).size() >= count; });
    }

    /// Frames with a short real pause each, for the loopback.
    void pumpNetwork(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.step();
            // Game time alone does not move the network, so each frame also gives up a real
            // millisecond: 100 frames leave at least 100 ms for a request to arrive.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The fixture owns the server, while missions only points at a component that belongs to its
    // game object.
    std::unique_ptr<devserver::DevServer> server;
    Script_Mission* missions = nullptr;
};

}  // namespace mission_test
