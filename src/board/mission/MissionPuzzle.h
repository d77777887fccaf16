#pragma once
// The timed mission puzzle's display and clock: a start countdown of four pictures, the
// remaining time as text and bar, the score (1000 points a removed gem) against the goal, the
// exit dialog and the leave after a lost connection. The board does the moves; this screen
// starts, times, scores and stops them.
//
// Order of one mission: Init (reset, play time and goal shown, bar full) → the board is laid
// out and calls StartGame → 4 s countdown without swiping → the clock runs with swiping on →
// time up: endGame, swiping off, the final report → the battle code shows the answer.
//
// Routines run on the main-thread scheduler and end when the screen is hidden or destroyed.
// Only the clock's handle is kept, so the exit dialog pauses the clock alone: a start
// countdown that still runs goes on.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace PuzzleGamePlay {
class BoardPuzzleController;
}

class MissionPuzzle : public engine::Behaviour {
public:
    /// The screen while it exists.
    static MissionPuzzle* Instance;

    static constexpr const char* kTemplate = "Scenes/MissionPuzzle";
    static constexpr int kPointsPerGem = 1000;
    static constexpr int kCountDownPictures = 4;
    static constexpr float kCountUpSeconds = 0.75f;
    static constexpr int kBarResetValue = 11;  // "timeCD" at reset
    static constexpr const char* kBarParameter = "timeCD";
    static constexpr const char* kExitTerm = "GamePlay_NoticeExit";

    /// "m:ss" of the minutes and seconds of a span (75 → "1:15", 5 → "0:05"); hours are
    /// dropped, a negative span reads as 0.
    static std::string formatTime(int seconds);

    // ----- scene data ----------------------------------------------------------------------
    engine::ObjRef<engine::Text> textYourPoint;
    engine::ObjRef<engine::Text> textGoal;
    engine::ObjRef<engine::Image> imgLoadingBar;
    engine::ObjRef<engine::Text> textTime;
    engine::ObjRef<engine::GameObject> ContainerCountDown;
    engine::ObjRef<engine::Image> imageCD;
    std::vector<std::string> listSpriteCD;
    engine::ObjRef<engine::Text> textCountDown;
    engine::ObjRef<engine::Animator> BarAnimator;
    /// The board this screen carries; it is the board on screen while the screen is shown.
    engine::ObjRef<PuzzleGamePlay::BoardPuzzleController> ownBoard;

    // ----- state ---------------------------------------------------------------------------
    int timePlay = 0;  // play seconds of the mission
    int time = 0;      // seconds elapsed since the clock started
    int score = 0;
    bool endGame = false;      // time is up: the board refuses further moves
    bool shouldBreak = false;  // the clock stops at its next tick
    engine::RoutineHandle coroutineCountDown;

    /// Resets, then shows the accepted mission's time and goal (from the mission board).
    void Init();
    /// Puts every field back to its reset value and stops the clock; safe in any state.
    void ResetGame();
    /// The start countdown, then the clock.
    void StartGame();
    /// A cascade step removed numberPuzzle gems.
    void plusScore(int numberPuzzle);
    /// The back button: the exit dialog over a paused clock and board.
    void OnBack();
    /// Leaving after a lost connection (the no-network overlay's Quit): stops the board and
    /// the clock and leaves for the mission board.
    void onBackDisconnect();

    /// The board the mission plays on (the board on screen), or null.
    static PuzzleGamePlay::BoardPuzzleController* board();

    // Template wiring of the buttons.
    void onExitConfirmed();
    void onExitRefused();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static engine::Routine countDown(engine::ObjRef<MissionPuzzle> self);
    static engine::Routine clock(engine::ObjRef<MissionPuzzle> self);
    static engine::Routine countUp(engine::ObjRef<MissionPuzzle> self, int target);

    /// Starts a routine that ends when this screen is hidden or destroyed.
    engine::RoutineHandle startBound(engine::Routine routine);
    void showRemaining(int remaining);
    void timeUp();
    void setSwipe(bool on) const;
    void showCountDownPicture(int index);
    /// Makes the screen's own board the board on screen, and points its mission hooks here.
    void claimBoard();
    void bindBoard() const;
    /// Closes the screen and asks for the mission board again.
    void leave();

    engine::ObjRef<PuzzleGamePlay::BoardPuzzleController> previousBoard_;
};
