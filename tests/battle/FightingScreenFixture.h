#pragma once
// The battle screen against the in-process local server: a logged-in connection and the battle
// view as the client builds it (battle screen, playback, board) over a board array on the
// battle's rules. What the client sends is read back from the server. Sage and
// celestial panels come from a template with one ultimate player "Prefabs/SS/SS0001".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleStartup.h"
#include "battle/BattleViewTemplate.h"
#include "battle/C_Magician.h"
#include "battle/C_MagicianScripts.h"
#include "battle/C_Sage.h"
#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "battle/FightingUI.h"
#include "battle/PlayGame.h"
#include "battle/PlayGameTemplate.h"
#include "board/BoardPuzzleController.h"
#include "board/BoardStartup.h"
#include "board/BoardTemplates.h"
#include "connection/CmdDefine.h"
#include "connection/ConnectionFixture.h"
#include "connection/LocalServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputFrameService.h"
#include "platform/ui/Text.h"

namespace battle_test {

/// Login, and the answers a test scenario adds ("replies" entries, comma-separated).
inline std::string screenScenario(const std::string& replies = {}) {
    return R"({"zone": "Quorlith", "loginApi": {"loginKey": "dev-fight-key"},
               "player": {"uId:long": 100001, "dName": "DevPlayer", "level": 1, "sid": 1},
               "replies": [)" +
           replies + "]}";
}

/// A board without any move: cell (x, y) holds element (x + y) % 5.
inline std::vector<std::int32_t> diagonalBoard() {
    std::vector<std::int32_t> array(42);
    for (int x = 0; x <= 6; ++x)
        for (int y = 0; y <= 5; ++y) array[(6 - x) * 6 + y] = (x + y) % 5;
    return array;
}

class FightingScreenFixture : public connection_test::ConnectionFixture {
protected:
    /// The scenario's extra replies; none by default (nothing fighting is answered).
    virtual std::string replies() const { return {}; }

    void SetUp() override {
        ConnectionFixture::SetUp();
        server = connection_test::startLocalServer(screenScenario(replies()));
        ASSERT_NE(server, nullptr);
        engine::PlayerPrefs::SetString("loginToken", "dev-fight-key");
        connection().handleLogin = std::make_unique<connection_test::MarkLoggedIn>(connection());
        connection_test::loginStraightToZone();
        registerBattleFeatures();
        registerUltimateTemplate();
        ServersManager::GameConnect(
            {.host = "127.0.0.1", .port = server->port(), .zone = "Quorlith"});
        ASSERT_TRUE(frameUntil([&] { return connection().isLoggedIn; }));

        GameManager::instance->typeBattle =
            static_cast<std::int32_t>(C_Enum::ETeamType::PVP_OFFLINE);
        FightingHandle::isEndGame = false;
        ASSERT_TRUE(FightingHandle::rules().loadBoardArray(diagonalBoard()));
        engine::registerInputFrameService();
        registerBoardFeatures();

        engine::GameObject* root = engine::GameObject::create("FightingP2");
        BattleViewTemplate::build(*root);
        screen = FightingUI::instance;
        playback = PlayGame::instance;
        board = PuzzleGamePlay::BoardPuzzleController::Instance;
        ASSERT_TRUE(screen && playback && board);
        showBoard();
    }

    void TearDown() override {
        FightingHooks::clear();
        SmartFoxConnection::clearRegistries();
        server.reset();
        ConnectionFixture::TearDown();
    }

    /// The battle's board with its gems laid out and shown, ready for a turn.
    void showBoard() {
        board->layOutViews();
        board->ResetNewTurn();
        const engine::RoutineHandle shown = board->StartCoroutine(board->Mec_ShowBoard());
        while (shown.isRunning()) engine.step();
    }

    static void registerUltimateTemplate() {
        engine::Templates::add("Prefabs/SS/SS0001", [](const engine::Template&) {
            engine::GameObject* object = engine::GameObject::create("SS0001");
            object->addComponent<C_Magician_>();
            object->addComponent<C_Magician>();
            return object;
        });
    }

    /// A sage (or celestial) panel of the player's side with one full ultimate, registered
    /// as a fighter of playback.
    C_Sage* addFullUltimate(const std::string& actorId, C_Enum::CharacterType kind) {
        engine::GameObject* object = engine::GameObject::create(actorId);
        auto* panel = object->addComponent<C_Sage>();
        panel->ultimateSkillPos = object->transform();
        M_Sage sage;
        sage.actor_id = actorId;
        sage.type = kind;
        sage.team = 0;
        M_Magician ultimate;
        ultimate.sageSkill.id = kind == C_Enum::CharacterType::Cel ? "CEL000S1" : "SS0001";
        ultimate.sageSkill.type = C_Enum::SageType::Ultimate;
        ultimate.max_ep = 100;
        ultimate.current_ep = 100;
        ultimate.isEx = true;
        sage.u_skills.push_back(ultimate);
        panel->set(sage);
        playback->Objs[actorId] = panel;
        return panel;
    }

    /// Game seconds of frames, with a short real pause now and then for the loopback.
    void runFor(double seconds) {
        const double until = engine::Time::time() + seconds;
        int frame = 0;
        while (engine::Time::time() < until) {
            engine.step();
            if (++frame % 25 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// The fighting requests the server has received, by command.
    std::vector<engine::ParamObject> sent(std::int32_t cmdid) const {
        std::vector<engine::ParamObject> found;
        for (const auto& request : server->requests())
            if (request.extension == "fighting" && request.cmdid == cmdid)
                found.push_back(request.params);
        return found;
    }
    /// Lets the loopback deliver what was sent (no game time passes), then counts.
    std::size_t sentCount(std::int32_t cmdid) const {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        return sent(cmdid).size();
    }

    /// The start sequence as the board starts it once the board is laid out.
    void startBattle() { screen->StartCoroutine(screen->Mec_StartGame()); }

    std::unique_ptr<devserver::DevServer> server;
    PlayGame* playback = nullptr;
    FightingUI* screen = nullptr;
    PuzzleGamePlay::BoardPuzzleController* board = nullptr;
};

}  // namespace battle_test
