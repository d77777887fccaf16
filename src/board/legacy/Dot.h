#pragma once
// One gem of the older board. It glides toward its cell every frame and re-enters the grid
// there, and it handles its own touch: a swipe swaps it with the neighbour that way and, 0.5 s
// later, sends the swap when a line formed or swaps back; a tap on a special sends the tap.
// Touches count only while the board is in state move.

#include "board/legacy/M_Dot.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace PuzzleGamePlay {

class Board;
class FindMatches;
class HintManager;

enum class SwipeDirection { Right = 0, Left = 1, Up = 2, Down = 3, None = 4 };

class Dot : public engine::Behaviour {
public:
    static constexpr float kFollowStep = 0.6f;
    static constexpr float kSnapDistance = 0.1f;
    static constexpr float kCheckWait = 0.5f;
    static constexpr int kHiddenOrder = -10;

    int column = 0;
    int row = 0;
    int previousColumn = 0;
    int previousRow = 0;
    int targetX = 0;
    int targetY = 0;
    bool isMatched = false;
    engine::ObjRef<engine::GameObject> otherDot;
    engine::Vec2 firstTouchPosition{};
    engine::Vec2 finalTouchPosition{};
    float swipeAngle = 0.0f;
    engine::Vec2 tempPosition{};
    float swipeResist = 1.0f;       // largest movement that is a tap (desktop path)
    float minSwipeDistance = 0.5f;  // smallest |dx| + |dy| that is a swipe (touch path)
    SwipeDirection direction = SwipeDirection::None;
    bool swiping = false;
    bool WantMove = false;
    M_Dot objDot;
    engine::ObjRef<engine::SpriteRenderer> mySprite;
    int oldOL = 0;
    engine::ObjRef<Board> board;
    engine::ObjRef<FindMatches> findMatches;
    engine::ObjRef<HintManager> hintManager;

    /// The desktop path's direction of a drag angle in degrees: (-45, 45] right, (45, 135] up,
    /// above 135 or at most -135 left, [-135, -45) down; -45 itself is none.
    static SwipeDirection angleDirection(float degrees);
    /// The touch path's direction of a drag: the longer axis; None for a drag no longer than
    /// minimum (|dx| + |dy|) or no drag at all.
    static SwipeDirection dragDirection(engine::Vec2 delta, float minimum);

    void Show(bool show);
    void SetDataDot(const M_Dot& record) { objDot = record; }

    /// Touch path: a touch began on this gem / ended (world points).
    void touchBegan(engine::Vec2 world);
    void touchEnded(engine::Vec2 world);
    void touchCancelled();
    /// Desktop path: a mouse press on this gem and its release (world points).
    void OnMouseDown(engine::Vec2 world);
    void OnMouseUp(engine::Vec2 world);

protected:
    void Start() override;
    void Update() override;

private:
    void follow();
    void readTouch();
    void readMouse();
    bool boardMoves() const;
    void act(SwipeDirection chosen);
    /// Exchanges cells with the neighbour that way; false (nothing moved) toward the outside.
    bool swapToward(SwipeDirection chosen);
    void clearTouch();
    static engine::Routine checkMove(engine::ObjRef<Dot> self);

    bool pressed_ = false;
};

}  // namespace PuzzleGamePlay
