/*
 * Drives a timed puzzle: a picture countdown, a one-second clock, a score and the ways out. Calls
 * toward the board go through BoardPuzzleController::Instance, and the board answers through hooks
 * that lead back to this screen's Instance. The countdown enables swiping and starts the clock;
 * the clock ends by setting endGame, which the board reads through a hook. Routines hold object
 * references and look the screen up again after a wait, since it may be gone by then.
 */
#include "board/mission/MissionPuzzle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/FightAnswerWatch.h"
#include "battle/FightingSendUtil.h"
#include "board/BoardPuzzleController.h"
#include "connection/LoadingManager.h"
#include "data/C_Util.h"
#include "modes/missions/MissionSendUtil.h"
#include "modes/missions/Script_Mission.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/DialogConfirm.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/UiManager.h"

using PuzzleGamePlay::BoardPuzzleController;

MissionPuzzle* MissionPuzzle::Instance = nullptr;

namespace {

// A label missing from the scene is skipped, so callers need no null test of their own.
void setLabel(const engine::ObjRef<engine::Text>& label, std::string text) {
    if (engine::Text* target = label.get()) target->setText(std::move(text));
}

}  // namespace

// Minutes wrap at 60, so 3675 seconds read "1:15"; a zero is added for a rest below ten, as in 65
// giving "1:05".
std::string MissionPuzzle::formatTime(int seconds) {
    const int span = std::max(seconds, 0);
    const int minutes = (span / 60) % 60;
    const int rest = span % 60;
    return std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

BoardPuzzleController* MissionPuzzle::board() {
    return BoardPuzzleController::Instance;
}

// ----- lifecycle -----------------------------------------------------------------------

void MissionPuzzle::Awake() {
    Instance = this;
}

void MissionPuzzle::OnEnable() {
    claimBoard();
    if (engine::GameObject* overlay = ContainerCountDown.get()) overlay->setActive(true);
    if (MusicManager* music = MusicManager::Instance()) {
        music->Stop();
        music->PlayMusicTower();
    }
    if (LoadingManager* loading = LoadingManager::Instance) loading->Hide();
}

void MissionPuzzle::claimBoard() {
    // The screen's own board is the one on screen while it is shown.
    BoardPuzzleController* own = ownBoard.get();
    // Init claims the board again when OnEnable may already have done so. Without this test the
    // second claim would store the screen's own board as the previous one, and hiding the screen
    // would put it back.
    if (own && BoardPuzzleController::Instance != own) {
        previousBoard_ = BoardPuzzleController::Instance;
        BoardPuzzleController::Instance = own;
    }
    bindBoard();
}

void MissionPuzzle::OnDisable() {
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
    // A hidden board is no board on screen: the one shown before (or none) is again.
    if (BoardPuzzleController* own = ownBoard.get(); own && BoardPuzzleController::Instance == own)
        BoardPuzzleController::Instance = previousBoard_.get();
    previousBoard_ = {};
}

void MissionPuzzle::OnDestroy() {
    coroutineCountDown.kill();
    // A newer screen may have registered itself already; its entry must stay.
    if (Instance == this) Instance = nullptr;
}

engine::RoutineHandle MissionPuzzle::startBound(engine::Routine routine) {
    const engine::ObjRef<engine::GameObject> screen = gameObject();
    // Captures a reference to the game object, not this, because the scheduler may test the
    // condition after the screen is destroyed; a missing object then counts as not shown.
    const auto shown = [screen] {
        const engine::GameObject* object = screen.get();
        return object && object->activeInHierarchy();
    };
    return engine::scheduler().start(std::move(routine), engine::Segment::Update, shown);
}

void MissionPuzzle::bindBoard() const {
    BoardPuzzleController* target = board();
    if (!target) return;
    // The hooks capture nothing and look up Instance at each call, so hooks left on a board after
    // the screen is destroyed add no score, report no ended mission and give no position.
    target->hooks.plusMissionScore = [](int gems) {
        if (Instance) Instance->plusScore(gems);
    };
    target->hooks.missionEnded = [] { return Instance && Instance->endGame; };
    target->hooks.startMissionClock = [] {
        if (Instance) Instance->StartGame();
    };
    target->hooks.missionScorePosition = []() -> std::optional<engine::Vec3> {
        const engine::Text* score = Instance ? Instance->textYourPoint.get() : nullptr;
        if (!score) return std::nullopt;
        return score->transform()->position();
    };
}

void MissionPuzzle::setSwipe(bool on) const {
    if (BoardPuzzleController* target = board()) target->changeSwipe(on);
}

// ----- start, reset, countdown ---------------------------------------------------------

void MissionPuzzle::Init() {
    claimBoard();
    // Resetting comes first because it blanks the goal and time texts that are filled below. It
    // leaves timePlay alone, so that is set here in either case.
    ResetGame();
    const Script_Mission* missions = Script_Mission::Instance;
    if (!missions) engine::log::error("mission puzzle: no mission board, no play time or goal");
    // Without a mission board the play time is 0; the clock then shows "0:00" for one second and
    // time is up at its first tick.
    timePlay = missions ? missions->cacheTime : 0;
    setLabel(textGoal, C_Util::formatNumberDot(missions ? missions->cacheGoal : 0));
    setLabel(textTime, formatTime(timePlay));
}

void MissionPuzzle::ResetGame() {
    setSwipe(false);
    endGame = false;
    if (engine::Animator* bar = BarAnimator.get()) bar->SetInteger(kBarParameter, kBarResetValue);
    setLabel(textCountDown, "3");
    score = 0;
    setLabel(textYourPoint, "0");
    shouldBreak = false;
    setLabel(textGoal, "");
    setLabel(textTime, "");
    if (engine::Image* bar = imgLoadingBar.get()) bar->setFillAmount(1.0f);
    // The handle is emptied as well as killed, so a later pause or resume does not reach the old
    // clock.
    coroutineCountDown.kill();
    coroutineCountDown = {};
    time = 0;
}

void MissionPuzzle::StartGame() {
    startBound(countDown(this));
}

void MissionPuzzle::showCountDownPicture(int index) {
    engine::Image* picture = imageCD.get();
    if (!picture) return;
    // A short picture list costs only the picture; the countdown keeps its full length.
    if (index >= static_cast<int>(listSpriteCD.size())) {
        engine::log::error("mission countdown: picture ", index, " missing in the template");
        return;
    }
    picture->setSprite(listSpriteCD[static_cast<std::size_t>(index)]);
}

engine::Routine MissionPuzzle::countDown(engine::ObjRef<MissionPuzzle> self) {
    MissionPuzzle* me = self.get();
    if (!me) co_return;
    me->setSwipe(false);
    for (int picture = 0; picture < kCountDownPictures; ++picture) {
        me->showCountDownPicture(picture);
        co_await engine::WaitForSeconds(1.0f);
        me = self.get();
        if (!me) co_return;
    }
    if (engine::GameObject* overlay = me->ContainerCountDown.get()) overlay->setActive(false);
    me->setSwipe(true);
    FightingSendUtil::RequestStartMissionPuzzle();
    // Ends a clock left from an earlier countdown, so that two clocks do not add to time together.
    me->coroutineCountDown.kill();
    me->coroutineCountDown = me->startBound(clock(self));
}

// ----- clock ---------------------------------------------------------------------------

void MissionPuzzle::showRemaining(int remaining) {
    if (engine::Animator* bar = BarAnimator.get()) bar->SetInteger(kBarParameter, remaining);
    setLabel(textTime, formatTime(remaining));
    // A mission of 60 seconds with 45 left fills 0.75 of the bar; a play time of 0 cannot be
    // divided by and gives an empty bar.
    const float fill =
        timePlay > 0 ? static_cast<float>(remaining) / static_cast<float>(timePlay) : 0.0f;
    if (engine::Image* bar = imgLoadingBar.get()) bar->setFillAmount(fill);
}

// Shows the remaining time first and counts afterwards: with timePlay 60 the text goes from "1:00"
// down to "0:01", and the tick that brings time to 60 calls timeUp instead of showing zero.
engine::Routine MissionPuzzle::clock(engine::ObjRef<MissionPuzzle> self) {
    while (true) {
        MissionPuzzle* me = self.get();
        if (!me || me->shouldBreak) co_return;
        me->showRemaining(me->timePlay - me->time);
        co_await engine::WaitForSeconds(1.0f);
        me = self.get();
        if (!me) co_return;
        me->time += 1;
        if (me->time >= me->timePlay) {
            me->timeUp();
            co_return;
        }
    }
}

void MissionPuzzle::timeUp() {
    // The board reads this through its missionEnded hook. It has to be set before the early return
    // below, which leaves the last report to a move still running.
    endGame = true;
    setSwipe(false);
    if (engine::Image* bar = imgLoadingBar.get()) bar->setFillAmount(0.0f);
    setLabel(textTime, "");
    BoardPuzzleController* target = board();
    // A move still animating sends its own report, which then carries "isEnd".
    if (!target || target->isPuzzlePlaying()) return;
    engine::log::warn("Auto request!");
    // With no move running, no other report is due, so the present board and the eaten gems are
    // sent from here.
    const PuzzleGamePlay::BoardPuzzle& rules = target->board();
    FightingSendUtil::RequestEatPuzzle(rules.listEatPuzzle, rules.getDicBoard(), 0);
}

// ----- score ---------------------------------------------------------------------------

void MissionPuzzle::plusScore(int numberPuzzle) {
    // Three gems add 3000. Raising the score is also what stops an older count-up, which compares
    // its own target with this field.
    score += numberPuzzle * kPointsPerGem;
    startBound(countUp(this, score));
    setLabel(textYourPoint, C_Util::formatNumberDot(score));
}

engine::Routine MissionPuzzle::countUp(engine::ObjRef<MissionPuzzle> self, int target) {
    MissionPuzzle* me = self.get();
    if (!me) co_return;
    const int start = me->score;
    int written = -1;  // the text is formatted only when its number changes
    float t = 0.0f;
    while (t < kCountUpSeconds) {
        // A later gain has raised the score past this target: its own count-up takes over.
        if (target < me->score) co_return;
        const int shown = static_cast<int>(
            std::floor(static_cast<float>(start) +
                       static_cast<float>(target - start) * (t / kCountUpSeconds)));
        if (shown != written) {
            setLabel(me->textYourPoint, C_Util::formatNumberDot(shown));
            written = shown;
        }
        co_await engine::NextFrame();
        me = self.get();
        if (!me) co_return;
        t += engine::Time::deltaTime();
    }
    if (target >= me->score) setLabel(me->textYourPoint, C_Util::formatNumberDot(me->score));
}

// ----- exit and lost connection --------------------------------------------------------

void MissionPuzzle::OnBack() {
    coroutineCountDown.pause();
    if (BoardPuzzleController* target = board()) target->PausePuzzle();
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    // The dialog's buttons can be pressed after the screen is destroyed, so both actions keep a
    // reference and test it.
    const engine::ObjRef<MissionPuzzle> self = this;
    manager->showNotiConfirm(
        GameManager::Translate(kExitTerm), nullptr,
        [self] {
            if (MissionPuzzle* screen = self.get()) screen->onExitConfirmed();
        },
        GameManager::Translate("Yes"), GameManager::Translate("No"),
        [self] {
            if (MissionPuzzle* screen = self.get()) screen->onExitRefused();
        });
}

void MissionPuzzle::onExitConfirmed() {
    if (BoardPuzzleController* target = board()) target->StopPuzzle();
    FightAnswerWatch::forget();  // a report still waiting is not wanted any more
    MissionSendUtil::RequestGetInfoBoard();
    // Also kills the paused clock, so it cannot resume behind the closed screen.
    ResetGame();
    if (UiManager* screens = UiManager::instance) screens->showMissionBlitz(false);
    FightingSendUtil::RequestFleeFighting();
}

void MissionPuzzle::onExitRefused() {
    // The dialog's No leaves the dialog to its action.
    if (GameManager* manager = GameManager::instance) {
        // The dialog object may be gone or lack its component; the board and the clock resume all
        // the same.
        engine::GameObject* shown = manager->NotiConfirmPrf.get();
        if (DialogConfirm* dialog = shown ? shown->getComponent<DialogConfirm>() : nullptr)
            dialog->hideDialog();
    }
    if (BoardPuzzleController* target = board()) target->ResumePuzzle();
    coroutineCountDown.resume();
}

// Takes much the same way out as a confirmed exit, but without a dialog and without a flee
// request.
void MissionPuzzle::onBackDisconnect() {
    coroutineCountDown.pause();
    if (BoardPuzzleController* target = board()) {
        target->PausePuzzle();
        target->StopPuzzle();
    }
    FightAnswerWatch::forget();
    ResetGame();
    leave();
}

void MissionPuzzle::leave() {
    if (UiManager* screens = UiManager::instance) screens->showMissionBlitz(false);
    MissionSendUtil::RequestGetInfoBoard();
}
