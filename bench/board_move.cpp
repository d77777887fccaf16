// Board move resolution and move choice on seeded random boards, against a plain transcription
// of the same rules (board_reference.h). Each timed call is one full move (passes, chains,
// gravity, refills, animation steps and the move record) or one candidate list; the board is
// reset between calls outside the timing. Median and p99 are reported as counters.
//
// Before timing, every scenario is played by both and the results compared; a difference
// ends the program with an error, so the ctest smoke run catches a drift between the two.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/BoardPuzzle.h"
#include "board_reference.h"
#include "support/board/RulesMoves.h"

namespace {

using namespace PuzzleGamePlay;
using board_reference::RBoard;
using board_reference::RPoint;
using board_reference::RPuzzle;

struct Scenario {
    BoardMap board;
    engine::Random::State random;
    MovePair move;
};

std::vector<Scenario> makeScenarios() {
    std::vector<Scenario> scenarios;
    for (std::uint64_t seed = 1; scenarios.size() < 256; ++seed) {
        BoardPuzzle maker(seed);
        Scenario s{maker.Generate_SemiRandomGem(), {}, {}};
        maker.getDicBoard() = s.board;
        const auto candidates = maker.getListSmartAutoPuzzle();
        if (candidates.empty()) continue;
        s.move = candidates.front().move;
        s.random = maker.random().state();
        scenarios.push_back(s);
    }
    return scenarios;
}

const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> all = makeScenarios();
    return all;
}

void reset(BoardPuzzle& board, const Scenario& s) {
    board.getDicBoard() = s.board;
    board.random().restore(s.random);
    rules_moves::clearMoveState(board);
    if (board.QueueReplay.size() >= 64) board.clearQueueReplay();  // a battle's worth of moves
}

void reset(RBoard& board, const Scenario& s) {
    board = RBoard(0);
    s.board.forEach([&](Point key, const Puzzle& gem) {
        board.dicBoard.set({key.x, key.y}, std::make_shared<RPuzzle>(
                                               RPuzzle{static_cast<int>(gem.type),
                                                       {gem.location.x, gem.location.y},
                                                       static_cast<int>(gem.TargetTypePuzzle)}));
    });
    board.setRandomState(s.random);
}

void play(BoardPuzzle& board, const MovePair& move) {
    if (move.Item2 == NoCell) {
        rules_moves::tap(board, move.Item1);
    } else {
        rules_moves::swipe(board, move.Item1, move.Item2);
    }
}

void play(RBoard& board, const MovePair& move) {
    const RPoint from{move.Item1.x, move.Item1.y};
    if (move.Item2 == NoCell) {
        board.tap(from);
    } else {
        board.swipe(from, {move.Item2.x, move.Item2.y});
    }
}

std::vector<int> kindsOf(const BoardPuzzle& board) {
    std::vector<int> kinds;
    for (int x = 6; x >= 0; --x) {
        for (int y = 0; y < 6; ++y) {
            const Puzzle* gem = board.getDicBoard().cellAt(x, y);
            kinds.push_back(gem ? static_cast<int>(gem->type) * 100 +
                                      static_cast<int>(gem->TargetTypePuzzle)
                                : -999);
        }
    }
    return kinds;
}

std::vector<int> kindsOf(const RBoard& board) {
    std::vector<int> kinds;
    for (int x = 6; x >= 0; --x) {
        for (int y = 0; y < 6; ++y) {
            const auto gem = board.dicBoard.find({x, y});
            kinds.push_back(gem ? gem->type * 100 + gem->target : -999);
        }
    }
    return kinds;
}

/// Both implementations must agree on every scenario before their speed means anything.
void crossCheck() {
    for (std::size_t i = 0; i < scenarios().size(); ++i) {
        const Scenario& s = scenarios()[i];
        BoardPuzzle fast;
        RBoard plain(0);
        reset(fast, s);
        reset(plain, s);
        const auto fastList = fast.getListSmartAutoPuzzle();
        const auto plainList = plain.getListSmartAutoPuzzle();
        bool same = fastList.size() == plainList.size();
        for (std::size_t c = 0; same && c < fastList.size(); ++c) {
            same = fastList[c].a == plainList[c].a && fastList[c].b == plainList[c].b &&
                   fastList[c].move.Item1.x == plainList[c].from.x &&
                   fastList[c].move.Item1.y == plainList[c].from.y;
        }
        play(fast, s.move);
        play(plain, s.move);
        same = same && kindsOf(fast) == kindsOf(plain) && fast.comboBonus == plain.comboBonus &&
               fast.listEatPuzzle.size() == plain.listEatPuzzle.size() &&
               fast.queueFollow.size() == plain.queueFollow.size() &&
               fast.QueueReplay[0].EatAll.size() == plain.QueueReplay[0].EatAll.size();
        if (!same) {
            std::fprintf(stderr, "board_move: the two implementations differ on scenario %zu\n", i);
            std::exit(1);
        }
    }
}

struct Samples {
    std::vector<double> ns;
    void report(benchmark::State& state) {
        if (ns.empty()) return;
        std::sort(ns.begin(), ns.end());
        state.counters["median_ns"] = ns[ns.size() / 2];
        state.counters["p99_ns"] = ns[std::min(ns.size() - 1, ns.size() * 99 / 100)];
    }
};

template <class Board, class Action>
void timeEach(benchmark::State& state, Board& board, Action&& action) {
    crossCheck();
    Samples samples;
    std::size_t i = 0;
    for (auto _ : state) {
        const Scenario& s = scenarios()[i++ % scenarios().size()];
        reset(board, s);
        const auto start = std::chrono::steady_clock::now();
        action(board, s);
        const auto stop = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(stop - start).count();
        state.SetIterationTime(seconds);
        samples.ns.push_back(seconds * 1e9);
    }
    samples.report(state);
}

void BM_FullMove(benchmark::State& state) {
    BoardPuzzle board;
    timeEach(state, board, [](BoardPuzzle& b, const Scenario& s) {
        play(b, s.move);
        benchmark::DoNotOptimize(b.comboBonus);
    });
}

void BM_FullMove_Transcription(benchmark::State& state) {
    RBoard board(0);
    timeEach(state, board, [](RBoard& b, const Scenario& s) {
        play(b, s.move);
        benchmark::DoNotOptimize(b.comboBonus);
    });
}

void BM_CandidateList(benchmark::State& state) {
    BoardPuzzle board;
    timeEach(state, board, [](BoardPuzzle& b, const Scenario&) {
        benchmark::DoNotOptimize(b.getListSmartAutoPuzzle().size());
    });
}

void BM_CandidateList_Transcription(benchmark::State& state) {
    RBoard board(0);
    timeEach(state, board, [](RBoard& b, const Scenario&) {
        benchmark::DoNotOptimize(b.getListSmartAutoPuzzle().size());
    });
}

}  // namespace

BENCHMARK(BM_FullMove)->UseManualTime();
BENCHMARK(BM_FullMove_Transcription)->UseManualTime();
BENCHMARK(BM_CandidateList)->UseManualTime();
BENCHMARK(BM_CandidateList_Transcription)->UseManualTime();

BENCHMARK_MAIN();
