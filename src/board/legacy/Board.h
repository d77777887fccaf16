#pragma once
// The older board, whose moves the server resolves: the client sends the swap (or the tap on
// a special) and plays the server's answer pack by pack (mark, destroy, place specials, drop,
// refill), then lets the battle go on. Its gems are Dot objects with their own touch
// handling; FindMatches marks lines and HintManager lists possible swaps.
//
// Nothing in the battle creates or calls it: a screen that holds one (a test or developer
// scene) lays out a test board or a server board and feeds it answers through OnRecPacket.
// Grid coordinates are [column, row], row 0 at the bottom. Main thread only; every wait is
// an engine routine of the board.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "board/legacy/M_Dot.h"
#include "board/legacy/Pack.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

namespace engine {
class GameObject;
}

namespace PuzzleGamePlay {

class Dot;
class FindMatches;
class HintManager;

enum class GameState { wait = 0, move = 1 };

class Board : public engine::Behaviour {
public:
    /// The first board created.
    static Board* instance;

    static constexpr const char* kDotTemplate = "Prefabs/Dots/Dot_";
    static constexpr int kMaxTestDraws = 101;
    static constexpr float kMarkWait = 0.1f;
    static constexpr float kDestroyWait = 0.4f;
    static constexpr float kDropWait = 0.3f;
    static constexpr float kRefillWait = 0.1f;
    static constexpr float kNextPackWait = 0.5f;
    static constexpr float kEffectSeconds = 0.2f;
    static constexpr float kAutoPlayWait = 1.0f;

    // ----- scene data ----------------------------------------------------------------------
    GameState currentState = GameState::move;
    int width = 6;
    int height = 7;
    int offSet = 10;  // rows above the board where new gems appear
    float xOffset = 1.0f;
    float yOffset = 1.0f;
    std::vector<std::string> dots;  // gem templates of the test board
    std::string destroyEffect;      // shown where a gem is destroyed; none when empty
    bool isTest = false;
    bool isAuto = false;

    // ----- state ---------------------------------------------------------------------------
    RootObject tempPack;
    int currectPack = 0;
    std::map<int, std::vector<M_Dot>> columnDot;  // fill gems of the current pack per column
    std::vector<M_Dot> listDotSpecial;
    engine::ObjRef<FindMatches> findMatches;
    engine::ObjRef<HintManager> hintManager;
    int tempColumn = 0;
    int tempRow = 0;

    // ----- the grid ------------------------------------------------------------------------
    /// width × height gem objects, index column * height + row; a missing gem is empty.
    std::vector<engine::ObjRef<engine::GameObject>> allDots;
    bool inside(int column, int row) const;
    /// The gem object on a cell; null off the board or on an empty cell.
    engine::GameObject* dotAt(int column, int row) const;
    Dot* dotComponentAt(int column, int row) const;
    void setDot(int column, int row, engine::GameObject* dot);
    /// Empties the grid and sizes it width × height.
    void clearGrid();
    /// World position of a cell, `lift` rows higher.
    engine::Vec3 cellPosition(int column, int row, int lift = 0) const;

    // ----- operations ----------------------------------------------------------------------
    /// Plays the packs of m from the first.
    void OnRecPacket(RootObject m);
    /// Builds the board from server gems, arrDots[column][row].
    void SetUpBoard(const std::vector<std::vector<M_Dot>>& arrDots);
    /// A random board without lines at the start (test boards).
    void SetUpTest();
    void SetAuto(bool on) { isAuto = on; }
    /// True when swapping the cell with its neighbour (column + dx, row + dy) makes a line of
    /// three; the grid is left as it was.
    bool SwitchAndCheck(int column, int row, float dx, float dy);
    /// True when no swap to the right or upward makes a line (or the board has no columns).
    bool IsDeadlocked();
    bool CheckForMatches() const;
    bool MatchesOnBoard() const;
    /// Whether a gem of this tag at (c, r) would stand in a line with the placed gems to its
    /// left or below; at the left and bottom edges one equal neighbour is enough.
    bool MatchesAt(int column, int row, std::string_view tag) const;
    /// A special of the current pack stands on the cell of dot.
    bool IsSpecial(const M_Dot& dot) const;
    void SwitchPieces(int column, int row, int otherColumn, int otherRow);
    /// The board as text (rows top down, tab-separated colour codes), also written to the
    /// warning log.
    std::string PrintBoard() const;
    /// The code of one gem: "R" "G" "B" "Y" "P" by colour, "B_" for types 10-19, "F_" for
    /// 20-29, "NULL" for another colour.
    static std::string dotCode(int type);
    /// Auto-play: one hinted swap, picked at random, made and sent.
    void ExcuteAuto();

    /// The pack step's fill lists: the fills of pack per column, without duplicates and
    /// without those on a special of the pack, sorted by row (step 4 and 5).
    void collectFills(const Pack& pack);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine playPacks(engine::ObjRef<Board> self);
    static engine::Routine autoAfterWait(engine::ObjRef<Board> self);
    static engine::Routine removeAfter(engine::ObjRef<engine::GameObject> object, float seconds);
    void markPack(const Pack& pack);
    void destroyMatched();
    void placeSpecials();
    void dropColumns();
    void refill();
    /// A gem object from the template of type at a world position, placed in the grid.
    engine::GameObject* createDot(const M_Dot& dot, engine::Vec3 position);
    engine::GameObject* placeDot(engine::GameObject* gem, int column, int row);
    std::string tagAt(int column, int row) const;
    bool sameTag(int column, int row, std::string_view tag) const;

    engine::Random random_;
};

}  // namespace PuzzleGamePlay
