#pragma once
// The board on screen for tests, over the test's own seeded rules: by default the board of the
// battle view as a fight has it, with the view's combo text, combo report, playback and battle
// screen; or the board's own template alone (one gem view per cell from the board's templates,
// its own orbs and mana, and a main camera that sees it), as the mission puzzle's scene has
// it. The clock is the harness's fixed step.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BoardText.h"
#include "battle/BattleExtrasTemplate.h"
#include "battle/BattleViewTemplate.h"
#include "battle/FightingUI.h"
#include "battle/PlayGame.h"
#include "board/BoardPuzzleController.h"
#include "board/BoardTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/InputFrameService.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"

namespace board_test {

/// Records, when a move result is logged as sent, whether the cascade had started.
struct SendWatch {
    explicit SendWatch(BoardPuzzleController& board)
        : developerWasOn(engine::log::enabled(engine::LogChannel::Developer)) {
        engine::log::setDeveloperEnabled(true);
        previous = engine::log::setSink([this, &board](const engine::LogRecord& record) {
            if (record.message.starts_with("fighting request: ")) {
                ++sent;
                stepsLeftAtSend = static_cast<int>(board.board().queueFollow.size());
                playingAtSend = board.isMECPlay;
            }
        });
    }
    ~SendWatch() {
        engine::log::setSink(previous);
        engine::log::setDeveloperEnabled(developerWasOn);
    }
    bool developerWasOn;
    engine::log::Sink previous;
    int sent = 0;
    int stepsLeftAtSend = -1;
    bool playingAtSend = false;
};

class BoardScreenTest : public testing_support::EngineTest {
protected:
    void SetUp() override { buildBattleView(); }

    /// The board's template alone, seen by a main camera of its own, as the mission puzzle's
    /// scene shows it.
    void buildBoard() {
        engine::registerInputFrameService();
        BoardTemplates::registerAll();
        engine::GameObject* cameraObject = engine::GameObject::create("Main Camera");
        cameraObject->setTag(engine::Camera::kMainCameraTag);
        cameraObject->addComponent<engine::Camera>();
        cameraObject->transform()->setPosition({2.5f, 3.0f, -10.0f});
        root = engine::Instantiate(BoardTemplates::kBoard);
        ASSERT_NE(root, nullptr);
        controller = root->getComponent<BoardPuzzleController>();
        ASSERT_NE(controller, nullptr);
        controller->setRules(rules);
    }

    /// The battle view as the home scene builds it (hidden until a fight shows it), and its
    /// board.
    void buildBattleView() {
        engine::registerInputFrameService();
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        BoardTemplates::registerAll();
        BattleViewTemplate::registerAll();
        BattleExtrasTemplate::registerAll();
        battleRoot = engine::GameObject::create("FightingP2");
        battleRoot->setActive(false);
        BattleViewTemplate::build(*battleRoot);
        battleRoot->setActive(true);
        battleScreen = FightingUI::instance;
        battlePlayback = PlayGame::instance;
        ASSERT_NE(battleScreen, nullptr);
        ASSERT_NE(battlePlayback, nullptr);
        controller = BoardPuzzleController::Instance;
        ASSERT_NE(controller, nullptr) << "the battle view has no board";
        root = controller->gameObject();
        controller->setRules(rules);
    }

    /// Lays the rows out on the rules and builds the views; the turn starts as a battle's.
    void show(const std::string& rowsText) {
        controller->MainBoard->setActive(true);  // as a laid-out board is
        layOut(rules, rowsText);
        controller->layOutViews();
        controller->ResetNewTurn();
        controller->isCanSwipe = true;
    }

    /// Runs a routine on the scheduler until it ends, or fails after `limit` seconds.
    void runToEnd(engine::Routine routine, double limit = 30.0) {
        engine::RoutineHandle handle = engine::scheduler().start(std::move(routine));
        runUntil([&] { return !handle.isRunning(); }, limit);
    }
    template <class Pred>
    void runUntil(Pred done, double limit = 30.0) {
        const int frames = static_cast<int>(limit * 50.0);
        for (int i = 0; i < frames && !done(); ++i) engine.step();
        ASSERT_TRUE(done()) << "not done within " << limit << " s";
    }

    /// The views' records as a board, in view order.
    BoardMap viewBoard() const {
        BoardMap map;
        for (const auto& ref : controller->lstGo) {
            if (const Puzzle_Prefab* view = ref.get()) map.set(view->getLocation(), view->puzzle);
        }
        return map;
    }
    static void expectAt(engine::Vec3 actual, engine::Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }
    int countNamed(std::string_view name) const {
        int count = 0;
        for (engine::Transform* child : controller->ContainerPuzzle.get()->transform()->children())
            count += child->gameObject()->name() == name ? 1 : 0;
        return count;
    }

    BoardPuzzle rules{7};
    engine::GameObject* root = nullptr;
    BoardPuzzleController* controller = nullptr;
    // Only with the battle view.
    GameManager* manager = nullptr;
    engine::GameObject* battleRoot = nullptr;
    FightingUI* battleScreen = nullptr;
    PlayGame* battlePlayback = nullptr;
};

}  // namespace board_test
