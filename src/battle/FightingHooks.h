#pragma once
// What the fighting protocol and the playback engine need from the parts of the battle that
// are built elsewhere: the battle screen (turn timer, board show and hide, replays, the
// recording it holds), the board's controller, the result dispatch, the versus intro, the
// timed mission puzzle and the battle tutorial. Each part fills its hooks when it is made; an
// empty hook means "that part does not exist", treated exactly as a missing instance. Main
// thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "board/BoardPuzzle.h"

namespace engine {
class ParamObject;
}
class M_Character;
class ReplayFighting;

struct FightingHooks {
    using Team = std::vector<std::shared_ptr<M_Character>>;

    // ----- the battle screen ---------------------------------------------------------------
    /// The battle screen exists.
    static std::function<bool()> screenExists;
    /// A live fight (requests go to the server); false while a stored fight is replayed.
    static std::function<bool()> isReq;
    static std::function<bool()> isReplay;
    /// The board's move has been shown and playback may run.
    static std::function<bool()> isRunActions;
    /// The player's move has been sent, or the other side moved first.
    static std::function<bool()> isChangeTurn;
    static std::function<void(bool)> setChangeTurn;
    /// The player has fled.
    static std::function<bool()> isFlee;
    /// A join clears the screen's break and start flags.
    static std::function<void()> resetStartFlags;
    static std::function<void(const std::string& idBattle)> setIdBattle;
    static std::function<void(std::int32_t turn)> updateTurn;
    static std::function<void(const std::string& bg, const std::string& mapBonus)> loadBgrMap;
    static std::function<void(std::int32_t mine, std::int32_t theirs)> loadTeamBonus;
    /// Shows (true) or hides the board.
    static std::function<void(bool show)> showBoard;
    /// The next turn: shows the board, resets its turn state, restarts the turn timer.
    static std::function<void()> changeTurnPuzzle;
    /// The recording the screen holds; null when there is none.
    static std::function<ReplayFighting*()> recording;
    /// Loads the stored fight named idBattle into the recording; false when it cannot.
    static std::function<bool(const std::string& idBattle)> loadReplay;
    static std::function<void()> saveReplay;
    /// The replay cannot go on (its recording is unreadable or runs out before the end).
    static std::function<void()> replayCannotGoOn;
    /// A request or answer of the fight was refused (non-zero "ec"), by command.
    static std::function<void(std::int32_t cmdid)> requestRefused;
    /// The fight cannot go on (a broken join or answer, an answer that never comes): the
    /// player is told and goes home.
    static std::function<void()> fightCannotGoOn;

    // ----- the board's controller ----------------------------------------------------------
    static std::function<bool()> boardExists;
    /// A move is being resolved or shown.
    static std::function<bool()> boardPlaying;
    /// The board's main panel is shown.
    static std::function<bool()> boardShown;
    static std::function<PuzzleGamePlay::BoardPuzzle::ModePlay()> boardMode;
    static std::function<void()> resetNewTurn;
    /// Lays a board array out and then starts the battle screen's first turn.
    static std::function<void(std::span<const std::int32_t> array,
                              PuzzleGamePlay::BoardPuzzle::ModePlay mode)>
        layOutBoard;
    /// The mission timer's elapsed seconds have reached its play time.
    static std::function<bool()> missionTimeUsedUp;
    /// Opens the mission screen and resets its timer (the board is laid out after it).
    static std::function<void()> openMission;
    static std::function<void(const engine::ParamObject& end)> setBoardEndGame;

    // ----- the versus intro and the battle setup -------------------------------------------
    static std::function<void(const Team& mine, const Team& theirs)> setDataVS;
    /// Ends the versus intro and, 1.75 s later, lets playback begin.
    static std::function<void()> endVS;
    static std::function<void(bool show)> showBattleSetup;
    /// A join opens the battle object when it is not open yet.
    static std::function<void()> openBattleView;
    /// The fight did not start (a refused request or join): the versus intro closes.
    static std::function<void()> versusRefused;

    // ----- the result dispatch -------------------------------------------------------------
    static std::function<bool()> resultDispatchExists;
    static std::function<void(const engine::ParamObject& end)> setDataReward;

    // ----- the battle tutorial -------------------------------------------------------------
    /// The tutorial fight that runs (3, 6 or 9), 0 for none.
    static std::function<std::int32_t()> tutorialFight;
    /// The join of a tutorial fight: the tutorial takes over its input.
    static std::function<void(std::int32_t fight)> tutorialJoin;
    /// A tutorial fight has been played to its end.
    static std::function<void(std::int32_t fight)> tutorialFightEnd;
    /// The player's turn resumes after a list in a tutorial fight.
    static std::function<void(std::int32_t fight)> tutorialTurnResumed;
    /// The battle screen's scripted pause or hand is over: the tutorial shows its next step.
    static std::function<void(std::int32_t fight)> tutorialShowStep;

    /// Empties every hook (tests).
    static void clear();

    /// The hook's answer, or `absent` when the hook is empty.
    static bool ask(const std::function<bool()>& hook, bool absent = false) {
        return hook ? hook() : absent;
    }
};
