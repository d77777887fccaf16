/*
 * Lets a gem glide to its cell and turns a touch or mouse drag on it into a swap with a neighbour.
 * Each frame Update moves the gem first and then reads input; both input paths end in act(), which
 * sends a tap on a special or calls swapToward(). A swap changes only the column and row of the
 * two gems. follow() then writes them into the grid and starts the match search, and checkMove()
 * reads the resulting marks after a wait to send the swap or take it back. The board's
 * currentState blocks new moves meanwhile.
 */
#include "board/legacy/Dot.h"

#include <cmath>

#include "battle/FightingSendUtil.h"
#include "board/legacy/Board.h"
#include "board/legacy/FindMatches.h"
#include "board/legacy/HintManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/Input.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/Physics2D.h"
#include "platform/world/SpriteRenderer.h"

namespace PuzzleGamePlay {

namespace {

engine::ParamObject cellParams(int column, int row) {
    engine::ParamObject cell;
    cell.putInt("x", column);
    cell.putInt("y", row);
    return cell;
}

struct Step {
    int column;
    int row;
};

Step stepOf(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Right:
            return {1, 0};
        case SwipeDirection::Left:
            return {-1, 0};
        case SwipeDirection::Up:
            // Up adds to the row because row 0 is at the bottom.
            return {0, 1};
        case SwipeDirection::Down:
            return {0, -1};
        case SwipeDirection::None:
            break;
    }
    // A zero step would make a gem its own neighbour; act() deals with None before it asks for a
    // swap.
    return {0, 0};
}

/// The gem under a screen point and the world point there; null when no gem is hit.
Dot* gemAt(engine::Vec2 screen, engine::Vec2& world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const engine::RaycastHit2D hit =
        engine::Physics2D::getRayIntersection(camera->screenPointToRay(screen));
    if (!hit) return nullptr;
    // world is written only on a hit, so callers must not use it as a position when nothing was
    // hit. An object without a Dot still gives null.
    world = hit.point;
    return hit.collider->gameObject()->getComponent<Dot>();
}

}  // namespace

SwipeDirection Dot::angleDirection(float degrees) {
    if (degrees > -45.0f && degrees <= 45.0f) return SwipeDirection::Right;
    if (degrees > 45.0f && degrees <= 135.0f) return SwipeDirection::Up;
    // Exactly -135 fits both this test and the one for Down; Left is asked first and wins. 180 and
    // -180 are both Left as well.
    if (degrees > 135.0f || degrees <= -135.0f) return SwipeDirection::Left;
    if (degrees < -45.0f && degrees >= -135.0f) return SwipeDirection::Down;
    return SwipeDirection::None;
}

SwipeDirection Dot::dragDirection(engine::Vec2 delta, float minimum) {
    // The two distances are added, so with a minimum of 0.5 a drag of (0.3, -0.3) counts with 0.6.
    // Equal distances are not a sideways drag, so this one is Down.
    if (std::fabs(delta.x) + std::fabs(delta.y) <= minimum) return SwipeDirection::None;
    // This matters only for a negative minimum, which lets a drag of length zero past the test
    // above.
    if (delta.x == 0.0f && delta.y == 0.0f) return SwipeDirection::None;
    if (std::fabs(delta.x) > std::fabs(delta.y))
        return delta.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
    if (delta.y > 0.0f) return SwipeDirection::Up;
    return delta.y < 0.0f ? SwipeDirection::Down : SwipeDirection::None;
}

void Dot::Start() {
    // A gem placed by a board already knows it; only one set up elsewhere takes the first board.
    if (!board.get()) board = Board::instance;
    if (Board* owner = board.get()) {
        findMatches = owner->findMatches;
        hintManager = owner->hintManager;
    }
    mySprite = getComponent<engine::SpriteRenderer>();
    // The sprite's own order is kept so that Show(true) can bring it back after kHiddenOrder.
    if (const engine::SpriteRenderer* sprite = mySprite.get()) oldOL = sprite->sortingOrder();
}

void Dot::Show(bool show) {
    if (engine::SpriteRenderer* sprite = mySprite.get())
        sprite->setSortingOrder(show ? oldOL : kHiddenOrder);
}

void Dot::Update() {
    follow();
    // While a finger is down the mouse is not read, so one gesture does not go through both paths.
    if (engine::Input::touchCount() > 0)
        readTouch();
    else
        readMouse();
}

// ----- following the cell --------------------------------------------------------------

void Dot::follow() {
    targetX = column;
    targetY = row;
    Board* owner = board.get();
    const float cellX =
        owner ? owner->xOffset * static_cast<float>(targetX) : static_cast<float>(targetX);
    const float cellY =
        owner ? owner->yOffset * static_cast<float>(targetY) : static_cast<float>(targetY);
    engine::Vec3 position = transform()->position();
    bool moving = false;
    if (std::fabs(cellX - position.x) > kSnapDistance) {
        // Each frame covers a fixed share of the remaining distance, so the gem slows down near
        // its cell and would never quite arrive; within kSnapDistance it is set exactly on it.
        position.x += (cellX - position.x) * kFollowStep;
        moving = true;
    } else {
        position.x = cellX;
    }
    if (std::fabs(cellY - position.y) > kSnapDistance) {
        position.y += (cellY - position.y) * kFollowStep;
        moving = true;
    } else {
        position.y = cellY;
    }
    transform()->setPosition(position);
    // After a swap the grid still holds the old arrangement, so each of the two gems enters itself
    // at its new cell and searches for lines. A gem that Board placed or dropped is already
    // entered and stops here.
    if (!moving || !owner || owner->dotAt(column, row) == gameObject()) return;
    owner->setDot(column, row, gameObject());
    if (FindMatches* finder = findMatches.get()) finder->FindAllMatches();
}

// ----- input ---------------------------------------------------------------------------

bool Dot::boardMoves() const {
    const Board* owner = board.get();
    return owner && owner->currentState == GameState::move;
}

void Dot::readTouch() {
    const engine::Touch& touch = engine::Input::getTouch(0);
    engine::Vec2 world{};
    Dot* hit = gemAt(touch.position, world);
    // A cancelled touch is handled before the hit test, because it must clear the state even when
    // no gem lies under the finger.
    if (touch.phase == engine::TouchPhase::Canceled) {
        touchCancelled();
        return;
    }
    if (!hit) return;
    if (touch.phase == engine::TouchPhase::Began && hit == this) touchBegan(world);
    // The finger may lift over another gem, so this does not ask for hit == this; touchEnded uses
    // WantMove to find the gem where the touch began.
    if (touch.phase == engine::TouchPhase::Ended) touchEnded(world);
}

void Dot::touchBegan(engine::Vec2 world) {
    if (HintManager* hints = hintManager.get()) hints->DestroyHint();
    if (!boardMoves()) return;
    WantMove = true;
    firstTouchPosition = world;
}

void Dot::touchEnded(engine::Vec2 world) {
    if (!WantMove || !boardMoves()) return;
    finalTouchPosition = world;
    // A short drag comes back as None, which act() treats as a tap.
    direction = dragDirection(finalTouchPosition - firstTouchPosition, minSwipeDistance);
    act(direction);
    clearTouch();
}

void Dot::touchCancelled() {
    clearTouch();
}

void Dot::clearTouch() {
    WantMove = false;
    swiping = false;
    direction = SwipeDirection::None;
}

void Dot::readMouse() {
    // Each gem runs this every frame, so the ray is cast only when the button changes.
    if (!engine::Input::getMouseButtonDown(0) && !engine::Input::getMouseButtonUp(0)) return;
    engine::Vec2 world{};
    Dot* hit = gemAt(engine::Input::mousePosition(), world);
    if (engine::Input::getMouseButtonDown(0) && hit == this) OnMouseDown(world);
    // The release goes to the gem that was pressed, wherever the pointer is now, so a drag may end
    // outside the gems.
    if (engine::Input::getMouseButtonUp(0) && pressed_) {
        if (const engine::Camera* camera = engine::Camera::main()) {
            const engine::Vec2 screen = engine::Input::mousePosition();
            const engine::Vec3 point = camera->screenToWorldPoint({screen.x, screen.y, 0.0f});
            world = {point.x, point.y};
        }
        OnMouseUp(world);
    }
}

void Dot::OnMouseDown(engine::Vec2 world) {
    if (HintManager* hints = hintManager.get()) hints->DestroyHint();
    pressed_ = true;
    if (boardMoves()) firstTouchPosition = world;
}

void Dot::OnMouseUp(engine::Vec2 world) {
    pressed_ = false;
    if (!boardMoves()) return;
    finalTouchPosition = world;
    const engine::Vec2 delta = finalTouchPosition - firstTouchPosition;
    // Here each axis is compared on its own, unlike the sum used for touches: only when both stay
    // within swipeResist is it a tap.
    if (std::fabs(delta.x) <= swipeResist && std::fabs(delta.y) <= swipeResist) {
        act(SwipeDirection::None);
        return;
    }
    // atan2 gives -180 to 180 degrees, the range angleDirection expects: a drag of (0, 1) is 90
    // and means Up.
    swipeAngle = std::atan2(delta.y, delta.x) * 180.0f / 3.1415927f;
    const SwipeDirection chosen = angleDirection(swipeAngle);
    // -45 exactly picks no neighbour: nothing moves, and the board stays open.
    if (chosen == SwipeDirection::None) return;
    act(chosen);
}

// ----- acting --------------------------------------------------------------------------

void Dot::act(SwipeDirection chosen) {
    Board* owner = board.get();
    if (!owner) return;
    if (chosen == SwipeDirection::None) {
        owner->currentState = GameState::move;
        // A tap on an ordinary gem does nothing; only a special is sent, with its own cell.
        if (objDot.isSpecial())
            FightingSendUtil::RequestTouchDotSpecialInFighting(cellParams(column, row));
        return;
    }
    // A swipe toward the outside moves nothing, and the board takes the next touch.
    owner->currentState = swapToward(chosen) ? GameState::wait : GameState::move;
}

// Returns false and changes nothing when the target cell is outside or empty. Otherwise a gem at
// (2, 3) swiped right takes (3, 3), and its neighbour there gets (2, 3).
bool Dot::swapToward(SwipeDirection chosen) {
    Board* owner = board.get();
    const Step step = stepOf(chosen);
    Dot* other = owner ? owner->dotComponentAt(column + step.column, row + step.row) : nullptr;
    if (!other) return false;
    // Saved before the change, since checkMove needs the old cell for the request and for the way
    // back.
    previousColumn = column;
    previousRow = row;
    otherDot = other->gameObject();
    other->column -= step.column;
    other->row -= step.row;
    column += step.column;
    row += step.row;
    StartCoroutine(checkMove(this));
    return true;
}

// Runs once the gems have had time to enter the grid and be searched. Either gem may be destroyed
// during the wait, so both are looked up again.
engine::Routine Dot::checkMove(engine::ObjRef<Dot> self) {
    co_await engine::WaitForSeconds(kCheckWait);
    Dot* me = self.get();
    if (!me) co_return;
    engine::GameObject* otherObject = me->otherDot.get();
    if (Dot* other = otherObject ? otherObject->getComponent<Dot>() : nullptr) {
        // A line through either gem is enough to send the swap, which then stays as it is on this
        // side.
        if (me->isMatched || other->isMatched) {
            FightingSendUtil::RequestMoveDotInFighting(
                cellParams(me->previousColumn, me->previousRow), cellParams(me->column, me->row));
        } else {
            // The other gem takes this gem's present cell before that is overwritten, because it
            // is the cell the other came from. follow() then takes both back.
            other->column = me->column;
            other->row = me->row;
            me->column = me->previousColumn;
            me->row = me->previousRow;
        }
    }
    // act() closed the board for the length of this check, and it opens again whether the swap was
    // sent or undone.
    if (Board* owner = me->board.get()) owner->currentState = GameState::move;
    me->otherDot = {};
}

}  // namespace PuzzleGamePlay
