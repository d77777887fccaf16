#pragma once
// The library of timed animation steps that every skill animation is composed from. The
// step and parameter names, and their defaults, are what the hero and monster animation
// scripts call; keep them as they are.
//
// A script starts all the steps of one animation in the same frame and does not wait for
// them: each step begins with its own wait (its offset from the animation's start) and the
// steps run side by side on the game scheduler. Waits are game seconds (divided by the battle
// speed, see BattleTime) and movement uses the game-time step. Horizontal offsets are written
// for a fighter on the right side (team 1) and negated for the left (team 0); steps with an
// `isRight` flag mirror by the flag. Every movement step ends with the moved object back at
// local (0, 0, 0), where fighters stand in their slots.
//
// Fighters are views that answer I_HeroControl (targets normally PlayGame::targets or
// targetBuffs); templates are resource paths, "" for none. Instances that the steps make
// belong to the scene; only bullets remove themselves. The library keeps no state.
// Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class I_HeroControl;

class C_LibSkill {
public:
    using Fighter = engine::ObjRef<engine::Behaviour>;
    using Fighters = std::vector<Fighter>;
    using TransformRef = engine::ObjRef<engine::Transform>;
    using TemplatePath = std::string;

    C_LibSkill() = delete;

    // ----- position functions ---------------------------------------------------------------
    /// target + (disX mirrored by isRight, 0, 0).
    static engine::Vec3 DisX(engine::Vec3 target, float disX, bool isRight = true);
    /// target + offset, its x mirrored by isRight.
    static engine::Vec3 DisOffset(engine::Vec3 target, engine::Vec3 offset, bool isRight);
    /// PlayGame's right (isRight) or left middle anchor + (disX mirrored, 0, 0); without a
    /// playback or anchor, (disX mirrored, 0, 0).
    static engine::Vec3 DisMid(float disX, bool isRight = true);
    /// The point at distance radius from B toward A, with A's z.
    static engine::Vec3 DisABC(engine::Vec3 A, engine::Vec3 B, float radius);
    /// (mean x, mean y of the targets' world positions, transform's world z). Without a live
    /// target, the transform's own world position.
    static engine::Vec3 GHero(const engine::Transform& transform, const Fighters& targets);
    /// The parabola point: s capped at 1; x and z go straight from start to end, y adds
    /// 4 * height * s * (1 - s) to the straight line (height above it at s = 0.5).
    static engine::Vec3 P(engine::Vec3 start, engine::Vec3 end, float height, float s);

    // ----- moves and mirrors ----------------------------------------------------------------
    /// Waits timeds, goes to finish in timedm (straight, or on a parabola that restarts from
    /// the current position each frame), waits timedf, comes back within 0.2 (isComeback) and
    /// ends at local (0, 0, 0). Stops moving an object that is gone.
    static engine::Routine _MoveTo(TransformRef transform, engine::Vec3 finish, float timeds,
                                   float timedf, float timedm, bool isComeback = true,
                                   bool isParabol = false, float height = 5);
    /// A confused fighter attacking its own side turns about (its animation object's x-scale
    /// negated) from timeS for timeE. With isPos34 only fighters at idx 3 and 4 do.
    static engine::Routine _CheckChaotic(Fighter hero, Fighter targetH, float timeS = 0,
                                         float timeE = 0, bool isPos34 = false);
    /// The same condition; after time the x-scale is negated once (two calls frame an attack).
    static engine::Routine _CheckChaotic2(Fighter hero, Fighter targetH, float time = 0,
                                          bool isPos34 = false);

    // ----- effects and hits -----------------------------------------------------------------
    /// An instance of fx under the target (at pos with isChangePos), turned for the right side
    /// by its C_Effect, with its sound when isSfx. Null without a template or target.
    static engine::GameObject* CreateFx(Fighter target, TemplatePath fx = {}, bool isSfx = true,
                                        bool isChangePos = false, engine::Vec3 pos = {});
    /// After timefx: an effect on every target (the sound on the first), each target's hit
    /// (buff when !isHit) after timehit, and with knock 1 a knock-back by offsetKn. knock 2 has
    /// no centre here and knocks nothing.
    static engine::Routine _FxHit(Fighters targets, TemplatePath fx = {}, float timefx = 0,
                                  bool isHit = true, float timehit = 0, int knock = 0,
                                  float timeKnDs = 0, float timeKnDf = 0, float timeKnDm = 0,
                                  engine::Vec3 offsetKn = {}, float radius = 0);
    /// After timefx: one effect under parent at pos (with its sound), then every target's hit
    /// after timeHit, with knock 1 by offsetKn, with knock 2 pushed to radius from pos. Without
    /// a template no effect is made (logged); the hits still land.
    static engine::Routine _FxHitOne(Fighters targets, TransformRef parent = {},
                                     engine::Vec3 pos = {}, TemplatePath fx = {}, float timefx = 0,
                                     bool isHit = true, float timeHit = 0, int knock = 0,
                                     float timeKnDs = 0, float timeKnDf = 0, float timeKnDm = 0,
                                     engine::Vec3 offsetKn = {}, float radius = 0);

    // ----- bullets and beams ----------------------------------------------------------------
    /// One bullet from parent at every target (the sound on the first), all leaving together.
    static void Shoot(TemplatePath bullet, TransformRef parent, Fighters targets = {},
                      bool isRotate = false, float timeInit = 0, float timeDlMove = 0,
                      engine::Vec3 offset = {});
    /// One bullet from parent to finish that explodes on and hits target.
    static void ShootOne(TemplatePath bullet, TransformRef parent, Fighter target,
                         engine::Vec3 finish, bool isSfx = true, float timeInit = 0,
                         float timeDlMove = 0, bool isRotate = false, engine::Vec3 offset = {},
                         Fighters targets = {});
    /// After timeInit the bullet is made under parent at start and flies to finish + offset
    /// (mirrored by the target's side), turned toward it with isRotate.
    static engine::Routine _CreateBullet(TemplatePath bullet, TransformRef parent, Fighter target,
                                         engine::Vec3 start, engine::Vec3 finish, bool isSfx = true,
                                         bool isRotate = false, float timeInit = 0,
                                         float timeDlMove = 0, engine::Vec3 offset = {},
                                         Fighters targets = {});
    /// One beam from parent at every target (the sound on the first).
    static void ShootScale(TemplatePath bullet, TransformRef parent, Fighters targets,
                           bool isRotate = false, float timeInit = 0, engine::Vec3 offset = {});
    static void ShootOneScale(TemplatePath bullet, TransformRef parent, Fighter target,
                              engine::Vec3 finish, bool isRotate = false, float timeInit = 0,
                              engine::Vec3 offset = {});
    /// The bullet's turn toward end, in degrees: the one-argument arctangent of the slope, so
    /// within -90..90 (the sides mirror it by team); +-90 for a vertical shot, 0 when start and
    /// end meet.
    static float AimAngle(engine::Vec3 start, engine::Vec3 end);

    // ----- screen ---------------------------------------------------------------------------
    /// After timed the battle screen darkens for timea and the hero and targets are drawn above
    /// it. Without a target list nothing happens (logged); an empty list lifts only the hero.
    static engine::Routine _DarkScreen(Fighter hero, float timed = 0, float timea = 0,
                                       std::optional<Fighters> targets = std::nullopt);
    /// The first screen shake after time.
    static void Vibrate(float time);
    /// The second screen shake after time.
    static void Vibrate2(float time);

private:
    static engine::Routine _Hit(Fighters targets, int index = 0, float time = 0, bool isHit = true);
    /// Knock-back by offset: target index to its position + offsetKn mirrored by its side, and
    /// back.
    static void Knock(const Fighters& targets, int index = 0, float timeKnDs = 0,
                      float timeKnDf = 0, float timeKnDm = 0, engine::Vec3 offsetKn = {});
    /// Radial knock-back: target index to distance radius from pos, and back. (pos and radius
    /// have no defaults here, so a call never reads as the offset overload.)
    static void Knock(const Fighters& targets, int index, float timeKnDs, float timeKnDf,
                      float timeKnDm, engine::Vec3 pos, float radius);
    static engine::Routine _CreateBulletScale(TemplatePath bullet, TransformRef parent,
                                              Fighter target, engine::Vec3 finish,
                                              bool isSfx = true, bool isRotate = false,
                                              float timeInit = 0, engine::Vec3 offset = {});
    /// The hero drawn at sorting order 5 for time (its skeleton's order restored after).
    static engine::Routine _ShowObj(Fighter hero, float time = 0);

    static void knockTo(const Fighters& targets, int index, engine::Vec3 finish, float timeKnDs,
                        float timeKnDf, float timeKnDm);
};
