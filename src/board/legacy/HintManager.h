#pragma once
// The older board's hint finder: the swaps that make a line, for the hint marker and for the
// board's auto-play.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
}

namespace PuzzleGamePlay {

class Board;

/// One possible swap: the gem to move and the neighbour to swap it with.
struct M_DataHint {
    engine::ObjRef<engine::GameObject> pieceMoves;
    engine::ObjRef<engine::GameObject> pieceTarget;
};

class HintManager : public engine::Behaviour {
public:
    engine::ObjRef<Board> board;
    float hintDelay = 3.0f;    // seconds
    std::string hintParticle;  // marker template; none when empty
    engine::ObjRef<engine::GameObject> currentHint;

    /// Every gem whose swap to the right, then upward, makes a line (a gem may appear twice).
    std::vector<engine::ObjRef<engine::GameObject>> FindAllMatches();
    /// The same search as pairs (gem, right or upper neighbour).
    std::vector<M_DataHint> FindMatchedHint();
    /// One gem of FindAllMatches, uniformly at random; null when there is none.
    engine::GameObject* PickOneRandomly();
    /// Removes the marker and shows a new one after hintDelay seconds.
    void MarkHint();
    void DestroyHint();

protected:
    void Start() override;

private:
    static engine::Routine markLater(engine::ObjRef<HintManager> self);
    template <class Visit>
    void forEachSwap(Visit visit);

    engine::Random random_;
};

}  // namespace PuzzleGamePlay
