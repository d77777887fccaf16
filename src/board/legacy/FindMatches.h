#pragma once
// The older board's match finder: marks every gem that stands in a line of three equal tags,
// horizontally or vertically, and lists them.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
}

namespace PuzzleGamePlay {

class Board;

class FindMatches : public engine::Behaviour {
public:
    static constexpr float kScanWait = 0.2f;

    engine::ObjRef<Board> board;
    std::vector<engine::ObjRef<engine::GameObject>> currentMatches;

    /// The scan, 0.2 s from now.
    void FindAllMatches();
    /// The scan at once: the middle gem of every line of three finds it, never looking past
    /// the edge.
    void scanNow();
    void removeMatch(const engine::GameObject* gem);

protected:
    void Start() override;

private:
    static engine::Routine scanLater(engine::ObjRef<FindMatches> self);
    void addMatch(engine::GameObject* gem);
};

}  // namespace PuzzleGamePlay
