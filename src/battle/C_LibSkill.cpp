/*
 * Turns the timing numbers of a skill animation into coroutines that move fighters, make effects,
 * land hits, fire bullets and darken or shake the screen. Plain functions hand such a coroutine to
 * the scheduler and return at once, so steps overlap in time. The effect steps fan out per target
 * into a hit and, if asked, a knock-back, which runs the general move step. Shots take their
 * target positions when called, then wait, make the bullet and pass control to its C_Bullet.
 * Objects may vanish during a wait, so references are resolved again afterwards.
 */
#include "battle/C_LibSkill.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "battle/BattleTime.h"
#include "battle/C_Bullet.h"
#include "battle/CanvasFx.h"
#include "battle/FlightMath.h"
#include "battle/I_HeroControl.h"
#include "battle/PlayGame.h"
#include "battle/SkillSupport.h"
#include "data/M_Character.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"

namespace {

using skill_support::mirrored;
using skill_support::onRight;

// Time limit, in game seconds, for the way back in _MoveTo; it does not depend on how long the way
// out took.
constexpr float kComebackTime = 0.2f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr int kLiftedSortingOrder = 5;
// Values of the knock argument of the hit steps; a number that matches neither constant leaves the
// targets where they are.
constexpr int kKnockByOffset = 1;
constexpr int kKnockRadial = 2;

// Hands the routine over to the scheduler and returns without waiting for it, so whatever the
// routine needs later must be held by its own parameters.
void start(engine::Routine routine) {
    engine::scheduler().start(std::move(routine));
}

// Checked lookup for steps that carry an index: a negative index, one past the end or an empty
// list gives null, which the callers treat as nothing to do. The sign is tested first because the
// cast would turn -1 into a huge number.
const C_LibSkill::Fighter* at(const C_LibSkill::Fighters& targets, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= targets.size()) return nullptr;
    return &targets[static_cast<std::size_t>(index)];
}

// Finds the transform of the animation object, not of the fighter itself, and gives null if a link
// on the way is missing. Call it again after a wait instead of keeping the pointer.
engine::Transform* animTransform(const C_LibSkill::Fighter& view) {
    I_HeroControl* hero = skill_support::fighter(view);
    engine::GameObject* anim = hero ? hero->GetAnimObj() : nullptr;
    return anim ? anim->transform() : nullptr;
}

/// A confused fighter hits its own side; with isPos34 only from the back slots 3 and 4.
bool attacksOwnSide(const C_LibSkill::Fighter& hero, const C_LibSkill::Fighter& targetH,
                    bool isPos34) {
    const I_HeroControl* attacker = skill_support::fighter(hero);
    const I_HeroControl* target = skill_support::fighter(targetH);
    // An ordinary attack on the other team ends here, as does a view that no longer resolves to a
    // fighter, so neither gets turned.
    if (!attacker || !target || attacker->character().team != target->character().team)
        return false;
    const std::int32_t idx = attacker->character().idx;
    return !isPos34 || idx == 3 || idx == 4;
}

// Negating twice restores the value: an x-scale of 1 becomes -1, then 1 again. Paired
// _CheckChaotic2 calls depend on this.
void flipX(engine::Transform& placement) {
    engine::Vec3 scale = placement.localScale();
    scale.x = -scale.x;
    placement.setLocalScale(scale);
}

// Adds to the angle the object already has, so a template tilted by 10 degrees and turned by 30
// ends at 40.
void turnBy(engine::Transform& placement, float degrees) {
    engine::Vec3 angles = placement.localEulerAngles();
    angles.z += degrees;
    placement.setLocalEulerAngles(angles);
}

// A reference that is gone reads as the world origin. A caller that must tell this apart from a
// real position has to test the reference itself, as _CreateBullet does with parent after its
// wait.
engine::Vec3 worldPosition(const C_LibSkill::TransformRef& transform) {
    const engine::Transform* placement = transform.get();
    return placement ? placement->position() : engine::Vec3{};
}

engine::Vec3 fighterPosition(const C_LibSkill::Fighter& view) {
    const engine::GameObject* object = skill_support::objectOf(view);
    return object ? object->transform()->position() : engine::Vec3{};
}

}  // namespace

// ----- position functions --------------------------------------------------------------------

engine::Vec3 C_LibSkill::DisX(engine::Vec3 target, float disX, bool isRight) {
    // With target x 5 and disX 2 the result is x 7 for the right side and x 3 for the left.
    return target + mirrored({disX, 0.0f, 0.0f}, isRight);
}

engine::Vec3 C_LibSkill::DisOffset(engine::Vec3 target, engine::Vec3 offset, bool isRight) {
    return target + mirrored(offset, isRight);
}

engine::Vec3 C_LibSkill::DisMid(float disX, bool isRight) {
    const PlayGame* playback = PlayGame::instance;
    const engine::GameObject* anchor =
        playback ? (isRight ? playback->pointMR : playback->pointML).get() : nullptr;
    const engine::Vec3 middle = anchor ? anchor->transform()->position() : engine::Vec3{};
    return DisX(middle, disX, isRight);
}

engine::Vec3 C_LibSkill::DisABC(engine::Vec3 A, engine::Vec3 B, float radius) {
    // The angle runs from B to A, so the result lies on A's side of B. With A (3, 4), B (0, 0) and
    // radius 10 it is (6, 8): A is pushed outward if nearer than radius and pulled in if farther.
    const float a = std::atan2(A.y - B.y, A.x - B.x);
    return {B.x + radius * std::cos(a), B.y + radius * std::sin(a), A.z};
}

engine::Vec3 C_LibSkill::GHero(const engine::Transform& transform, const Fighters& targets) {
    float sumX = 0.0f;
    float sumY = 0.0f;
    int counted = 0;
    for (const Fighter& target : targets) {
        const engine::GameObject* object = skill_support::objectOf(target);
        // Targets that are gone are left out of the divisor as well as the sums; live ones at x 2
        // and 6 give 4, however many others the list holds.
        if (!object) continue;
        const engine::Vec3 position = object->transform()->position();
        sumX += position.x;
        sumY += position.y;
        ++counted;
    }
    const engine::Vec3 own = transform.position();
    if (counted == 0) return own;  // no mean to take: stay where the caller stands
    return {sumX / static_cast<float>(counted), sumY / static_cast<float>(counted), own.z};
}

engine::Vec3 C_LibSkill::P(engine::Vec3 start, engine::Vec3 end, float height, float s) {
    // Capping s makes a late frame land exactly on end: at 1 the lift term is 0. With height 5 the
    // lift is 3.75 at s 0.25 and 5 at s 0.5.
    const float c = std::min(s, 1.0f);
    const engine::Vec3 line = start + (end - start) * c;
    return {line.x, line.y + 4.0f * height * c * (1.0f - c), line.z};
}

// ----- moves and mirrors ---------------------------------------------------------------------

engine::Routine C_LibSkill::_MoveTo(TransformRef transform, engine::Vec3 finish, float timeds,
                                    float timedf, float timedm, bool isComeback, bool isParabol,
                                    float height) {
    float t = 0.0f;
    co_await BattleTime::wait(timeds);
    engine::Transform* placement = transform.get();
    if (!placement) co_return;
    // Read after the initial wait, so the way back leads to where the object stood when the move
    // began, not where it was when the step was started.
    const engine::Vec3 old = placement->position();
    const float speed = flight::distance(old, finish) / timedm;  // infinite at timedm 0: a jump
    engine::Vec3 start = old;
    // The reference is resolved anew each frame because the object can be destroyed while the
    // routine is suspended; the loop then ends with a null placement and the step stops below.
    while ((placement = transform.get())) {
        start = placement->position();
        const float step = BattleTime::step();
        t += step;
        const engine::Vec3 next = isParabol
                                      ? P(start, finish, height, timedm > 0.0f ? t / timedm : 1.0f)
                                      : flight::moveTowards(start, finish, step * speed);
        placement->setPosition(next);
        // Elapsed time ends the way out even if finish has not been reached exactly, so the move
        // cannot run on past timedm by more than a frame.
        if (flight::arrived(next, finish) || t >= timedm) break;
        co_await engine::NextFrame();
    }
    if (!placement) co_return;
    co_await BattleTime::wait(timedf);
    if (isComeback) {
        t = 0.0f;
        const float speedCb = flight::distance(old, start) / kComebackTime;
        while ((placement = transform.get())) {
            const float step = BattleTime::step();
            t += step;
            const engine::Vec3 next =
                flight::moveTowards(placement->position(), old, step * speedCb);
            placement->setPosition(next);
            if (flight::arrived(next, old) || t >= kComebackTime) break;
            co_await engine::NextFrame();
        }
    }
    // Runs with and without a comeback. It clears whatever small distance the time limit left, and
    // without a comeback it is the jump back into the slot.
    if ((placement = transform.get())) placement->setLocalPosition({});
}

// Common end of both Knock overloads. The target is looked up again here, so one whose object is
// gone is dropped whatever finish was computed for it.
void C_LibSkill::knockTo(const Fighters& targets, int index, engine::Vec3 finish, float timeKnDs,
                         float timeKnDf, float timeKnDm) {
    const Fighter* target = at(targets, index);
    engine::GameObject* object = target ? skill_support::objectOf(*target) : nullptr;
    if (!object) return;
    // The knock is a straight move with a comeback; the height of 5 has no effect while isParabol
    // is false.
    start(_MoveTo(object->transform(), finish, timeKnDs, timeKnDf, timeKnDm, true, false, 5));
}

void C_LibSkill::Knock(const Fighters& targets, int index, float timeKnDs, float timeKnDf,
                       float timeKnDm, engine::Vec3 offsetKn) {
    const Fighter* target = at(targets, index);
    if (!target) return;
    const engine::Vec3 finish = fighterPosition(*target) + mirrored(offsetKn, onRight(*target));
    knockTo(targets, index, finish, timeKnDs, timeKnDf, timeKnDm);
}

void C_LibSkill::Knock(const Fighters& targets, int index, float timeKnDs, float timeKnDf,
                       float timeKnDm, engine::Vec3 pos, float radius) {
    const Fighter* target = at(targets, index);
    if (!target) return;
    // Direction comes from where the target stands relative to pos: a target at (3, 0) with pos
    // (1, 0) and radius 5 is sent to (6, 0).
    const engine::Vec3 finish = DisABC(fighterPosition(*target), pos, radius);
    knockTo(targets, index, finish, timeKnDs, timeKnDf, timeKnDm);
}

engine::Routine C_LibSkill::_CheckChaotic(Fighter hero, Fighter targetH, float timeS, float timeE,
                                          bool isPos34) {
    // The teams are compared before the wait, so a change of side during timeS no longer affects
    // this step.
    if (!attacksOwnSide(hero, targetH, isPos34)) co_return;
    co_await BattleTime::wait(timeS);
    engine::Transform* anim = animTransform(hero);
    if (!anim) co_return;
    const engine::Vec3 before = anim->localScale();
    flipX(*anim);
    co_await BattleTime::wait(timeE);
    // Puts back the saved scale instead of negating again, so the fighter ends with its earlier
    // scale even if another step flipped it meanwhile.
    if ((anim = animTransform(hero))) anim->setLocalScale(before);
}

engine::Routine C_LibSkill::_CheckChaotic2(Fighter hero, Fighter targetH, float time,
                                           bool isPos34) {
    if (!attacksOwnSide(hero, targetH, isPos34)) co_return;
    co_await BattleTime::wait(time);
    // Nothing is saved here: the flip stays until another call undoes it, so calls for one attack
    // must come in pairs with the same fighters and isPos34.
    if (engine::Transform* anim = animTransform(hero)) flipX(*anim);
    co_await engine::NextFrame();
}

// ----- effects and hits ----------------------------------------------------------------------

engine::GameObject* C_LibSkill::CreateFx(Fighter target, TemplatePath fx, bool isSfx,
                                         bool isChangePos, engine::Vec3 pos) {
    engine::GameObject* owner = skill_support::objectOf(target);
    if (fx.empty() || !owner) return nullptr;
    engine::GameObject* instance = skill_support::spawn(fx, owner->transform());
    if (!instance) return nullptr;
    // The pos argument is a world position, although the instance is a child of the target;
    // without isChangePos it stays where spawn put it.
    if (isChangePos) instance->transform()->setPosition(pos);
    skill_support::turnForSide(*instance, target);
    if (isSfx) skill_support::giveSound(*instance);
    return instance;
}

// The list is taken by value because the routine outlives its caller's frame. The fighter is
// resolved only after the wait, so a target that vanished in between is skipped. A false isHit
// reaches _Beaten as a buff.
engine::Routine C_LibSkill::_Hit(Fighters targets, int index, float time, bool isHit) {
    co_await BattleTime::wait(time);
    const Fighter* target = at(targets, index);
    if (I_HeroControl* hero = target ? skill_support::fighter(*target) : nullptr)
        hero->_Beaten(!isHit, false);
}

engine::Routine C_LibSkill::_FxHit(Fighters targets, TemplatePath fx, float timefx, bool isHit,
                                   float timehit, int knock, float timeKnDs, float timeKnDf,
                                   float timeKnDm, engine::Vec3 offsetKn, float radius) {
    (void)radius;  // a radial knock needs a centre, which this step has not got
    co_await BattleTime::wait(timefx);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const int index = static_cast<int>(i);
        CreateFx(targets[i], fx, i == 0);
        // The hit delay counts from this point, not from the start of the animation: timefx 0.3
        // and timehit 0.2 land the hit at about 0.5 game seconds. An empty fx only drops the
        // effect; the hit still starts.
        start(_Hit(targets, index, timehit, isHit));
        if (knock == kKnockByOffset) Knock(targets, index, timeKnDs, timeKnDf, timeKnDm, offsetKn);
    }
}

engine::Routine C_LibSkill::_FxHitOne(Fighters targets, TransformRef parent, engine::Vec3 pos,
                                      TemplatePath fx, float timefx, bool isHit, float timeHit,
                                      int knock, float timeKnDs, float timeKnDf, float timeKnDm,
                                      engine::Vec3 offsetKn, float radius) {
    co_await BattleTime::wait(timefx);
    engine::GameObject* effect = nullptr;
    if (fx.empty())
        engine::log::error("skill step _FxHitOne has no effect template; only its hits land");
    else
        effect = skill_support::spawn(fx, parent.get());
    if (effect) effect->transform()->setPosition(pos);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const int index = static_cast<int>(i);
        start(_Hit(targets, index, timeHit, isHit));
        if (knock == kKnockByOffset)
            Knock(targets, index, timeKnDs, timeKnDf, timeKnDm, offsetKn);
        else if (knock == kKnockRadial)
            Knock(targets, index, timeKnDs, timeKnDf, timeKnDm, pos, radius);
    }
    if (effect) skill_support::giveSound(*effect);
}

// ----- bullets and beams ---------------------------------------------------------------------

void C_LibSkill::Shoot(TemplatePath bullet, TransformRef parent, Fighters targets, bool isRotate,
                       float timeInit, float timeDlMove, engine::Vec3 offset) {
    // Muzzle and target positions are fixed now, before timeInit runs, so fighters that move
    // during the delay do not change the line of flight.
    const engine::Vec3 from = worldPosition(parent);
    for (std::size_t i = 0; i < targets.size(); ++i)
        start(_CreateBullet(bullet, parent, targets[i], from, fighterPosition(targets[i]), i == 0,
                            isRotate, timeInit, timeDlMove, offset, targets));
}

void C_LibSkill::ShootOne(TemplatePath bullet, TransformRef parent, Fighter target,
                          engine::Vec3 finish, bool isSfx, float timeInit, float timeDlMove,
                          bool isRotate, engine::Vec3 offset, Fighters targets) {
    start(_CreateBullet(std::move(bullet), parent, target, worldPosition(parent), finish, isSfx,
                        isRotate, timeInit, timeDlMove, offset, std::move(targets)));
}

float C_LibSkill::AimAngle(engine::Vec3 start, engine::Vec3 end) {
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    // Handled apart to avoid dividing by zero; copysign gives 90 for a shot straight up and -90
    // for one straight down.
    if (dx == 0.0f) return dy == 0.0f ? 0.0f : std::copysign(90.0f, dy);
    // A slope cannot tell opposite directions apart: from (0, 0), both (2, 2) and (-2, -2) give
    // 45.
    return std::atan(dy / dx) * kDegreesPerRadian;
}

engine::Routine C_LibSkill::_CreateBullet(TemplatePath bullet, TransformRef parent, Fighter target,
                                          engine::Vec3 start, engine::Vec3 finish, bool isSfx,
                                          bool isRotate, float timeInit, float timeDlMove,
                                          engine::Vec3 offset, Fighters targets) {
    co_await BattleTime::wait(timeInit);
    engine::Transform* shooter = parent.get();
    // If the shooter is gone by the end of the delay, the bullet is not made at all.
    if (!shooter) co_return;
    engine::GameObject* instance = skill_support::spawn(bullet, shooter);
    if (!instance) co_return;
    // The instance is a child of the shooter but is set to the position taken at the call, which
    // differs from the shooter's current one if it has moved.
    instance->transform()->setPosition(start);
    const bool right = onRight(target);
    const engine::Vec3 end = finish + mirrored(offset, right);
    if (isRotate) {
        const float theta = AimAngle(start, end);
        // The sign follows the target's side, the same one that mirrors the offset, so an angle of
        // 30 is applied as -30 for a target on the left.
        turnBy(*instance->transform(), right ? theta : -theta);
    }
    C_Bullet* flight = instance->getComponent<C_Bullet>();
    if (!flight) {
        engine::log::error("bullet template ", bullet, " has no C_Bullet");
        co_return;
    }
    // Calls the scheduler directly because the parameter named start hides the file's helper of
    // that name in this function.
    engine::scheduler().start(flight->_Move(parent, end, target, timeDlMove, targets, isSfx));
}

void C_LibSkill::ShootScale(TemplatePath bullet, TransformRef parent, Fighters targets,
                            bool isRotate, float timeInit, engine::Vec3 offset) {
    for (std::size_t i = 0; i < targets.size(); ++i)
        start(_CreateBulletScale(bullet, parent, targets[i], fighterPosition(targets[i]), i == 0,
                                 isRotate, timeInit, offset));
}

void C_LibSkill::ShootOneScale(TemplatePath bullet, TransformRef parent, Fighter target,
                               engine::Vec3 finish, bool isRotate, float timeInit,
                               engine::Vec3 offset) {
    start(_CreateBulletScale(std::move(bullet), parent, target, finish, true, isRotate, timeInit,
                             offset));
}

engine::Routine C_LibSkill::_CreateBulletScale(TemplatePath bullet, TransformRef parent,
                                               Fighter target, engine::Vec3 finish, bool isSfx,
                                               bool isRotate, float timeInit, engine::Vec3 offset) {
    co_await BattleTime::wait(timeInit);
    engine::Transform* shooter = parent.get();
    if (!shooter) co_return;
    engine::GameObject* instance = skill_support::spawn(bullet, shooter);
    if (!instance) co_return;
    // Unlike a bullet, a beam takes its origin after the delay, so it leaves from where the
    // shooter stands now; finish still dates from the call.
    const engine::Vec3 origin = shooter->position();
    const engine::Vec3 end = finish + mirrored(offset, onRight(target));
    if (isRotate) {
        const float theta = AimAngle(origin, end);
        turnBy(*instance->transform(), onRight(target) ? theta : -theta);
    }
    C_Bullet* beam = instance->getComponent<C_Bullet>();
    if (!beam) {
        engine::log::error("beam template ", bullet, " has no C_Bullet");
        co_return;
    }
    // Only x and y of the two ends are passed on; the end's z is set to 0.
    engine::scheduler().start(
        beam->_ScaleX({origin.x, origin.y}, {end.x, end.y, 0.0f}, target, isSfx));
}

// ----- screen --------------------------------------------------------------------------------

engine::Routine C_LibSkill::_DarkScreen(Fighter hero, float timed, float timea,
                                        std::optional<Fighters> targets) {
    // A missing list and an empty one are different: the first ends the step before anything
    // darkens, the second goes on with the hero alone.
    if (!targets) {
        engine::log::error("skill step _DarkScreen has no target list; the screen stays lit");
        co_return;
    }
    co_await BattleTime::wait(timed);
    if (CanvasFx* canvas = CanvasFx::instance)
        start(canvas->_DarkScreen(timea));
    else
        engine::log::warn("skill step _DarkScreen: the battle has no screen-effects canvas");
    // The lifts get the same duration as the darkening, and they run even when there is no canvas
    // to darken.
    start(_ShowObj(hero, timea));
    for (const Fighter& target : *targets) start(_ShowObj(target, timea));
}

engine::Routine C_LibSkill::_ShowObj(Fighter hero, float time) {
    I_HeroControl* fighter = skill_support::fighter(hero);
    engine::GameObject* anim = fighter ? fighter->GetAnimObj() : nullptr;
    engine::SkeletonAnimation* skeleton =
        anim ? anim->getComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
    if (!skeleton) co_return;
    // Kept as a reference, not a raw pointer, because the skeleton may be destroyed during the
    // wait; then there is no order left to restore.
    const engine::ObjRef<engine::SkeletonAnimation> lifted = skeleton;
    const int before = skeleton->sortingOrder();
    skeleton->setSortingOrder(kLiftedSortingOrder);
    co_await BattleTime::wait(time);
    if (engine::SkeletonAnimation* still = lifted.get()) still->setSortingOrder(before);
}

void C_LibSkill::Vibrate(float time) {
    // Without a canvas the shake is silently skipped, whereas _DarkScreen logs a warning in that
    // case.
    if (CanvasFx* canvas = CanvasFx::instance) start(canvas->_VibrateScreen(time));
}

void C_LibSkill::Vibrate2(float time) {
    if (CanvasFx* canvas = CanvasFx::instance) start(canvas->_VibrateScreen2(time));
}
