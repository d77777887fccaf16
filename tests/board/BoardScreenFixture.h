#pragma once
// The board on screen for tests: the board's own template over its own seeded rules, one gem
// view per cell from the board's templates, a main camera that sees the board, a combo text, and
// counters of what the board asked of the orbs and the mana. The clock is the harness's fixed
// step.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BoardText.h"
#include "battle/FightingUI.h"
#include "board/BoardPuzzleController.h"
#include "board/BoardTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/InputFrameService.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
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
    void SetUp() override {
        engine::registerInputFrameService();
        BoardTemplates::registerAll();
        engine::GameObject* cameraObject = engine::GameObject::create("Main Camera");
        cameraObject->setTag(engine::Camera::kMainCameraTag);
        cameraObject->addComponent<engine::Camera>();
        cameraObject->transform()->setPosition({2.5f, 3.0f, -10.0f});

        // The board as the battle view makes it, over the test's seeded rules.
        root = engine::Instantiate(BoardTemplates::kBoard);
        ASSERT_NE(root, nullptr);
        controller = root->getComponent<BoardPuzzleController>();
        ASSERT_NE(controller, nullptr);
        controller->setRules(rules);
        controller->textCombo = makeComboText();
        controller->hooks.MEC_MoveBuiToHero = [this](PuzzleType element, Puzzle_Prefab&, int) {
            orbs.push_back(element);
        };
        controller->hooks.ChangeManaToHero = [this](PuzzleType element, int number, float, int) {
            if (number > 0) mana.emplace_back(element, number);
        };
    }

    /// Lays the rows out on the rules and builds the views; the turn starts as a battle's.
    void show(const std::string& rowsText) {
        controller->MainBoard->setActive(true);  // as a laid-out board is
        layOut(rules, rowsText);
        controller->layOutViews();
        controller->ResetNewTurn();
        controller->isCanSwipe = true;
    }

    engine::Animator* makeComboText() {
        engine::GameObject* object = engine::GameObject::create("TextCombo");
        auto* animator = object->addComponent<engine::Animator>();
        auto def = std::make_shared<engine::AnimatorControllerDef>();
        def->parameters.push_back(
            {.name = "SpeedIncrease", .type = engine::AnimatorParameterType::Float});
        for (const char* state :
             {"Idle", "TextCombo_XuatHien", "TextCombo_Increase", "TextCombo_AnDi"})
            def->states.push_back({.name = state,
                                   .clip = {.name = state,
                                            .length = engine::kAnimTicksPerSecond,
                                            .loop = false,
                                            .events = {}},
                                   .speed = 1.0f});
        animator->setController(def);
        controller->textComboCount = childText(object, "Count");
        controller->textComboMultiplier = childText(object, "Multiplier");
        object->setActive(false);
        return animator;
    }
    static engine::Text* childText(engine::GameObject* parent, const char* name) {
        engine::GameObject* object = engine::GameObject::create(name);
        object->transform()->setParent(parent->transform(), false);
        return object->addComponent<engine::Text>();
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
    std::vector<PuzzleType> orbs;
    std::vector<std::pair<PuzzleType, int>> mana;
};

}  // namespace board_test
