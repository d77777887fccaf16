#pragma once
// The on-screen object of one gem: its own copy of the record, the gem sprite or the special's
// skeletal look, slides between cells, the Set and hit effects and the touch collider. Views
// are never created or destroyed during play: an eaten gem's view is parked above its column
// ("Pooling Object (x,y)", hidden) and reused for the gem that refills it ("Dot (x,y)" while on
// the board, which is how the touch input recognises a gem). Main thread only.

#include <functional>
#include <string>

#include "board/Puzzle.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

namespace engine {
class BoxCollider2D;
class ClipPlayer;
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace PuzzleGamePlay {

class Puzzle_Prefab : public engine::Behaviour {
public:
    static constexpr const char* kSpriteFolder = "Sprites/Puzzle/Fighting";
    static constexpr int kSortingOrder = 32;
    static constexpr int kSortingOrderFiring = 34;  // a firing Set draws above its neighbours
    static constexpr float kParkHeight = 11.0f;
    static constexpr float kSwapSeconds = 0.25f;
    static constexpr float kFallSeconds = 0.5f;
    static constexpr float kPulseAfterSeconds = 0.25f;
    static constexpr float kGrowSeconds = 0.45f;
    // The hint wobble: the gem swells by this part of its size and back, once a period.
    static constexpr float kHintSwell = 0.2f;
    static constexpr float kHintPeriodSeconds = 0.6f;

    /// What a view reads of its board: whether it still exists, where a cell sits (local
    /// coordinates of the board) and the board's animation speed.
    struct BoardLink {
        engine::ObjRef<engine::GameObject> board;
        std::function<engine::Vec3(Point)> cellPosition;
        std::function<float()> speedBoard;
    };

    engine::ObjRef<engine::SpriteRenderer> spriteRenderer;
    engine::ObjRef<engine::GameObject> OuterPuzzle;
    engine::ObjRef<engine::ClipPlayer> anim;
    engine::ObjRef<engine::SkeletonAnimation> skeletonSpecial;
    engine::ObjRef<engine::SkeletonAnimation> skeletonHit;
    engine::ObjRef<engine::BoxCollider2D> boxCollider;
    BoardLink boardLink;
    Puzzle puzzle;

    /// "Dot (x,y)" and "Pooling Object (x,y)".
    static std::string dotName(Point cell);
    static std::string poolingName(Point cell);
    /// "Sprites/Puzzle/Fighting/{kind}" or, for a special, ".../{kind}_{element}".
    static std::string spritePath(const Puzzle& p);

    void Init(const Puzzle& p);
    void UpdateDataAndUI(const Puzzle& p);
    void UpdateType(PuzzleType p);
    void ChangeValue(const Puzzle& p) { puzzle = p; }
    void UpdateUI();
    void ResetUI();
    /// Sends the view to a cell: isWait is the swap of a move (linear, waited for), otherwise
    /// a fall or refill (overshooting ease, then the landing pulse). Waits are scaled by
    /// 1 / TimeScale.
    engine::Routine Mec_changeGrid(Point point, bool isWait, float delay, float TimeScale);
    void ResetPosition();
    /// Grows the view into its new kind; returns at once while the scale tween runs.
    void Mec_UpdatePuzzleAndAnimSpecial(PuzzleType p, PuzzleType targetType, float TimeScale);
    void PlayAnimSet();
    void PlayAnimSet_Done();
    void showHitLighting(PuzzleType p);
    void TriggerOuter(bool b);
    void DeActiveBoxColider(bool b);
    Point getLocation() const { return puzzle.location; }
    void PlayAnim(int index);
    void StopAnim();
    engine::Routine Mec_Reset(bool isEffect, float TimeScale);

protected:
    void Awake() override;
    void Update() override;

private:
    bool boardExists() const { return static_cast<bool>(boardLink.board.get()); }
    void takeRecord(const Puzzle& p);
    void hideSkeletons();
    void warnIfNone() const;
    void moveToParkHeight();

    /// Seconds into the hint wobble; below 0 while no hint plays.
    float hintSeconds_ = -1.0f;

    static engine::Routine changeGrid(engine::ObjRef<Puzzle_Prefab> self, Point point, bool isWait,
                                      float delay, float TimeScale);
    static engine::Routine reset(engine::ObjRef<Puzzle_Prefab> self, bool isEffect,
                                 float TimeScale);
};

}  // namespace PuzzleGamePlay
