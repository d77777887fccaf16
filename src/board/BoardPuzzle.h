#pragma once
// The battle board's rule book: a 7 x 6 gem board and the deterministic resolution of a move
// (match passes with Bombs, Sets and their chains, gravity and refill until the board is
// settled), the move tests, the reshuffle, board generation, the automatic move choice and
// the data half of replaying a recorded move.
//
// Determinism: the board owns one seeded generator, drawn only by the rules and always in the
// same order (the index draw of a line of four, the element of a Set without one, refills in
// board order, reshuffle plans, generated boards). Same board, same move, same seed: one
// outcome. Cosmetic randomness belongs to the views and never touches this generator.
//
// Pure logic, main thread only: views, sending and the battle hook in from outside (they read
// queueFollow, listEatPuzzle, comboBonus and the board array after a move). Nothing on the
// move path allocates once the result containers have grown to their working size.
//
// Sections: types and settings; board and board array; kind and line tests; resolution;
// gravity, refill and generation; move choice; replay.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/BoardMap.h"
#include "board/CellMap.h"
#include "board/CellSet.h"
#include "board/EAT.h"
#include "board/LineShapes.h"
#include "board/PointList.h"
#include "board/ReplayQueue.h"
#include "platform/core/Random.h"

namespace PuzzleGamePlay {

class MatchGrid;

/// Bounds on the open-ended retries. Each has a fallback, so no call can hang.
struct BoardSettings {
    int maxReshuffleAttempts = 500;  // plans tried before a freshly generated board is laid out
    int maxGenerateAttempts = 500;   // whole boards drawn before the built-in playable board
    int maxCellDraws = 64;           // draws for one cell before taking the first fitting kind
};

class BoardPuzzle {
public:
    // ----- types and settings ------------------------------------------------------------
    enum class ModePlay { NORMAL = 0, MISSION = 1 };
    enum class TypeFollow {
        EatNormal = 0,
        MoveAfterEat = 1,
        FillBoard = 2,
        EatBomb = 3,
        EatSet = 4,
        EatSpecial = 5,
        SET_BOMB = 6,
        SET_SET = 7,
    };
    enum class CheckDirection { ALL = 0, Horizontal = 1, Vertical = 2 };

    /// One animation step of a move, consumed by the cascade playback.
    struct FollowStep {
        TypeFollow type;
        CellMap before;
        CellMap after;
    };

    /// A listed move with its two scores: a for the gem landing on from, b for the one landing
    /// on to (a tap has to = NoCell and scores (cells its blast reaches, 0)).
    struct Candidate {
        MovePair move;
        int a = 0;
        int b = 0;
        bool operator==(const Candidate&) const = default;
    };

    static constexpr std::uint8_t NUMBERMOVE_DEFAUFT = 1;
    static constexpr std::uint8_t RATE_FIRE = 20;
    static constexpr std::uint8_t RATE_FOREST = 20;
    static constexpr std::uint8_t RATE_ICE = 20;
    static constexpr std::uint8_t RATE_LIGHTING = 20;
    static constexpr std::uint8_t RATE_GROUND = 20;
    static constexpr std::uint8_t MaxColumn = 6;
    static constexpr std::uint8_t MaxRow = 7;
    static constexpr int BoardCells = MaxRow * MaxColumn;
    // Energy of the orbs.
    static constexpr std::uint8_t MANA_HERO = 10;
    static constexpr std::uint8_t MANA_ADVANCED_PS = 8;
    static constexpr std::uint8_t MANA_ADVANCED_LT = 4;
    static constexpr std::uint8_t MANA_PS = 12;
    static constexpr std::uint8_t MANA_LT = 5;
    static constexpr std::uint8_t MANA_SKILL_PS = 5;

    using BoardArray = std::array<std::int32_t, BoardCells>;

    explicit BoardPuzzle(std::uint64_t seed = 1, BoardSettings settings = {});

    engine::Random& random() { return random_; }
    const BoardSettings& settings() const { return settings_; }

    // ----- board and board array ----------------------------------------------------------
    BoardMap& getDicBoard() { return dicBoard_; }
    const BoardMap& getDicBoard() const { return dicBoard_; }

    /// Lays out a board array (entry i is the cell x = 6 - i / 6, y = i % 6): the board is
    /// emptied and refilled in array order, which becomes the board order. Specials arrive
    /// without an element. An entry that names no kind is refused with a logged error and the
    /// board is left as it was.
    bool loadBoardArray(std::span<const std::int32_t> array);
    /// A board array of 42 known kinds; false with the first fault logged.
    static bool isBoardArray(std::span<const std::int32_t> array);
    /// The board as a board array; nothing when a cell is missing (a writer must not send it).
    std::optional<BoardArray> getBoardArray() const { return boardArrayOf(dicBoard_); }
    /// The board array of any board dictionary; nothing (logged) when a cell is missing.
    static std::optional<BoardArray> boardArrayOf(const BoardMap& map);
    /// The developer dump: seven lines of six kinds, top row first, -1 for a missing cell.
    std::string PrintBoard(std::string_view description) const;

    // ----- kind and line tests ------------------------------------------------------------
    /// Whether the gem at cell stands in a line of three of its element on map.
    static bool checkCanEat(Point cell, const BoardMap& map, CheckDirection direction);
    bool checkEatBoard() const { return checkCanEatInDic(dicBoard_); }
    static bool checkCanEatInDic(const BoardMap& map);
    static bool checkSpecialItemExistInDic(const BoardMap& map);
    /// Whether one swap of two neighbours makes a line (or a line is already there). Trial
    /// swaps are undone before it returns.
    static bool checkCanMove(BoardMap& map);
    /// A move exists, or a Bomb or Set is on the board.
    static bool checkCanPlayPuzzle(BoardMap& map);

    // ----- resolution ---------------------------------------------------------------------
    /// Resolves the current move: match passes, each followed by gravity and refill, until a
    /// pass eats nothing; appends one record to QueueReplay. isSpecial starts with gravity and
    /// refill (cells already eaten by a board skill).
    void EatPuzzle(bool isSpecial);
    /// One match pass; true when something was eaten. isBreak returns true at once.
    bool Board_EatAll(ReplayPuzzle_State& record, bool isBreak = false);

    // ----- gravity, refill and generation -------------------------------------------------
    void Board_MoveAfterEat();
    static int getDownPuzzle(const BoardMap& map, Point cell);
    void Board_FillBoard(ReplayPuzzle_State& record);
    PuzzleType RandomTypeGem();
    /// The reshuffle plan for gems in view order: exchanges of one attempt whose result is
    /// playable; nothing when the attempt bound is reached.
    std::optional<std::vector<MovePair>> SwapTypeBoard(std::span<const Puzzle> gems);
    /// A random board without lines that offers a move, filled x 0..6, y 0..5.
    BoardMap Generate_SemiRandomGem();
    /// An opening match a generated board must offer: count swaps that each make a shape of
    /// size (3: a lone line of three, 4: a line of four, 5: five or more or a crossing) of
    /// element.
    struct EatQuota {
        PuzzleType element;
        int size;
        int count;
    };
    /// Whether the board offers the quotas (one trial swap per cell, cells of a counted shape
    /// used up). A count above 42 cannot be met and is waved through with a warning.
    static bool CheckEatType_Init(BoardMap& map, std::span<const EatQuota> quotas);
    /// A random board without lines that passes CheckEatType_Init; after the attempt bound, a
    /// freshly generated playable board instead.
    BoardMap GenerateBoard_EatInit(std::span<const EatQuota> quotas);
    /// The same board every time: no line, at least one move. The generators' last resort.
    static BoardMap fallbackPlayableBoard();

    // ----- move choice --------------------------------------------------------------------
    /// Every special tap and every line-making swap with its scores, in board order then
    /// right, left, up, down. Valid until the next call.
    std::span<const Candidate> getListSmartAutoPuzzle();
    /// The move to play or hint: the best score sum (earliest on ties), preferring moves that
    /// feed one of heroElements (the elements with a hero on the field; empty: any).
    std::optional<Candidate> getSmartTargetPuzzle(std::span<const PuzzleType> heroElements);

    // ----- replay -------------------------------------------------------------------------
    /// Rebuilds a recorded move on the board instead of resolving it: the swap, then every
    /// recorded step (the pass's changes, the cells its chain consumed, gravity, the refill).
    /// A record that does not fit the board is refused with a logged error and the board is
    /// left as it was.
    bool applyReplayMove(const ReplayPuzzle_State& record);

    // ----- state the move flow, views and battle read and set ------------------------------
    ModePlay modePlay = ModePlay::NORMAL;
    Point SelectPoint = NoCell;
    Point TargetPoint = NoCell;
    std::vector<MovePair> listMovePoint;
    std::vector<EAT> listEatPuzzle;
    std::vector<FollowStep> queueFollow;
    std::vector<std::uint8_t> queueComboBonus;
    ReplayQueue QueueReplay;
    std::uint8_t comboBonus = 0;
    int numberMove = 0;
    bool isCheckMove = true;
    std::uint8_t MAX_BAR = 5;
    float deltaTimeMove = 8.0f;
    std::uint8_t configDeltimeMove = 8;  // the move window a new turn starts with
    float SWIPE_THRESHOLD = 20.0f;
    float timeBonus_Bomb = 1.0f;  // tuning values, stored only
    float timeBonus_Set = 1.5f;
    bool isUnlimitedTime = true;
    bool isUnlimitedMove = false;  // refuses a third try after two since the turn reset

    void clearQueueReplay() { QueueReplay.clear(); }

private:
    struct PassState;
    struct ChainWave;

    void examineGroup(PassState& pass, Point start, bool isTap);
    void fireSpecialInPass(PassState& pass, Point cell);
    void consumeLine(PassState& pass, const PointList& cells, bool& isCountCombo);
    void consumeBridge(PassState& pass, const LineShapes::Piece& bridge, bool& isCountCombo);
    void bookPass(PassState& pass);
    void runChain(PassState& pass);
    void fireSpecialInWave(ChainWave& wave, Point cell);
    void eatCell(Point cell, CellMap& before, CellMap& after);
    void countCombo(bool& isCountCombo);
    void pushComboQueue();

    static void FindNeighbourPuzzle(const MatchGrid& grid, Point start, CellSet& visited,
                                    PointList& group);
    int scoreGem(const MatchGrid& grid, Point cell, CellSet& visited, PointList& group) const;
    int blastReach(Point cell) const;

    static void applyGravity(BoardMap& board, std::vector<FollowStep>& steps);
    void fillRandomBoard(BoardMap& map);
    static bool replayFitsFormat(const ReplayPuzzle_State& record);
    static bool rebuildFromRecord(const ReplayPuzzle_State& record, BoardMap& board,
                                  std::vector<FollowStep>& steps);

    BoardSettings settings_;
    engine::Random random_;
    BoardMap dicBoard_;
    std::vector<Candidate> candidates_;
};

}  // namespace PuzzleGamePlay
