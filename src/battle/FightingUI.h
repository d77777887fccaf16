#pragma once
// The battle screen's share of a puzzle turn, as the board sees it: whether the player's
// puzzle phase runs, whether action playback may run, the hand-over after a move and the
// auto-play toggle. The screen itself (timers, buttons, replays) grows around these flags; an
// absent instance means "no battle screen". Main thread only.

#include <functional>

class ReplayFighting;

class FightingUI {
public:
    static FightingUI* instance;

    FightingUI();
    ~FightingUI();
    FightingUI(const FightingUI&) = delete;
    FightingUI& operator=(const FightingUI&) = delete;

    bool TurnPlayPuzzle = false;  // the player's puzzle phase of the turn
    bool isRunActions = false;    // action playback may run
    bool isChangeTurn = false;
    bool isReq = true;  // false while a stored fight is replayed
    bool isAuto = false;
    bool isTut3 = false;
    bool isTut6 = false;
    bool isTut9 = false;
    ReplayFighting* replayFighting = nullptr;  // the recording, owned by the battle

    /// Runs when the puzzle phase ends, before the flags change (the board hides itself).
    std::function<void()> onHideBoard;
    /// Runs after auto-play was toggled, with its new state (the board follows it).
    std::function<void(bool isAuto)> onAutoChanged;

    /// Ends the player's puzzle phase: the board hides and action playback may run.
    void ChangePlayRPG();
    /// Toggles auto-play and stores the choice under "PlayGame_Auto".
    void OnAuto();

private:
    FightingUI* previous_ = nullptr;
};
