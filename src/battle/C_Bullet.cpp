/*
 * Moves a projectile to its target and plays what follows its landing, or stretches a beam between
 * two points. fly steps the bullet each frame through flightStep, then runs the explosion, the
 * follow-up bullets, the return or removal, and last the hit on the target. comeBack relies on the
 * start position that fly recorded, so it has to come after a flight. All timing goes through
 * BattleTime, and the coroutines look the bullet up again after a wait before touching it.
 */
#include "battle/C_Bullet.h"

#include "battle/BattleTime.h"
#include "battle/C_LibSkill.h"
#include "battle/FlightMath.h"
#include "battle/I_HeroControl.h"
#include "battle/SkillSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {

// With rotating at 1 on an axis and battle speed 1, a frame of 0.02 seconds turns the bullet by 20
// degrees.
constexpr float kSpinDegreesPerUnit = 1000.0f;

// A fighter without an object gives the zero vector, so callers always get a point to aim at.
engine::Vec3 fighterPosition(const C_Bullet::Fighter& view) {
    const engine::GameObject* object = skill_support::objectOf(view);
    return object ? object->transform()->position() : engine::Vec3{};
}

void hit(const C_Bullet::Fighter& target) {
    if (I_HeroControl* hero = skill_support::fighter(target)) hero->_Beaten(false, false);
}

/// The explosion under the target, turned for the right side; null without one.
engine::GameObject* explosionOn(const std::string& explosion, const C_Bullet::Fighter& target) {
    engine::GameObject* owner = skill_support::objectOf(target);
    engine::GameObject* instance =
        owner ? skill_support::spawn(explosion, owner->transform()) : nullptr;
    if (instance) skill_support::turnForSide(*instance, target);
    return instance;
}

}  // namespace

engine::Routine C_Bullet::_Move(engine::ObjRef<engine::Transform> parent, engine::Vec3 finish,
                                Fighter target, float timeDlMove, Fighters targets, bool isSfx) {
    // The static coroutine takes this as an ObjRef, which lets it notice after a wait that the
    // bullet has been removed; _ScaleX and _Comback do the same.
    return fly(this, parent, finish, target, timeDlMove, std::move(targets), isSfx);
}

engine::Routine C_Bullet::_ScaleX(engine::Vec2 A, engine::Vec3 B, Fighter target, bool isSfx) {
    return stretch(this, A, B, target, isSfx);
}

engine::Routine C_Bullet::_Comback(bool isL2R) {
    return comeBack(this, isL2R);
}

void C_Bullet::RotationChangeWhileFlying() {
    flight::turnAlongPath(*transform(), prevPoint, currPoint, currDir, rotateOffset);
}

bool C_Bullet::flightStep(engine::Vec3 finish) {
    engine::Transform* placement = transform();
    const float step = BattleTime::step();
    // An arc is placed by its share of the flight time: with timet 2 and t 0.5 it is a quarter of
    // the way. A zero flight time goes straight to the end. The straight path moves from the
    // present position instead.
    if (isParabol) {
        t += step;
        placement->setPosition(
            C_LibSkill::P(startPos, finish, height, timet > 0.0f ? t / timet : 1.0f));
    } else {
        placement->setPosition(flight::moveTowards(placement->position(), finish, speed * step));
    }
    if (isChangeAngle) RotationChangeWhileFlying();
    if (isRotating) {
        const float spin = engine::Time::deltaTime() * kSpinDegreesPerUnit * BattleTime::speed();
        placement->setLocalEulerAngles(placement->localEulerAngles() + rotating * spin);
    }
    const engine::Vec3 at = placement->position();
    // Ends on arrival, on reaching height lmH when islmH is set, or when time runs out. Since t
    // grows only for arcs, the time limit is there for them: a long frame can carry an arc past
    // the finish without a step close enough to count as arrived.
    return flight::arrived(at, finish) || (islmH && at.y >= lmH) || t > timet;
}

void C_Bullet::explode(const engine::ObjRef<engine::Transform>& parent, const Fighter& target,
                       const Fighters& targets, bool isSfx) {
    engine::GameObject* explosion = explosionOn(Explosion, target);
    const engine::Vec3 here = transform()->position();
    // The explosion is spawned under the target; here it is moved to where the bullet stopped.
    // Fragments too are released only in this mode, one from this point towards each target.
    if (isInPlace) {
        if (explosion) explosion->transform()->setPosition(here);
        if (isBreak && !targets.empty()) {
            for (std::size_t i = 0; i < targets.size(); ++i)
                engine::scheduler().start(C_LibSkill::_CreateBullet(
                    fragment, parent, targets[i], here, fighterPosition(targets[i]), i == 0, false,
                    timeinit, timefrm, offsetfrm, {}));
        }
    }
    if (explosion && isSfx) skill_support::giveSound(*explosion);
}

void C_Bullet::followUp(const engine::ObjRef<engine::Transform>& parent, engine::Vec3 finish,
                        const Fighter& target, const Fighters& targets, bool isSfx) {
    const engine::Vec3 here = transform()->position();
    // Without isOneToAll a single new bullet starts above the finish, at height lmH, and heads for
    // the target's present position.
    if (!isOneToAll) {
        engine::scheduler().start(C_LibSkill::_CreateBullet(
            bl, parent, target, {finish.x, lmH, here.z}, fighterPosition(target), isSfx));
        return;
    }
    if (targets.empty() || !isOffs) return;
    for (const Fighter& each : targets) {
        // The offset is mirrored by each target's side, so the starting points differ between left
        // and right targets.
        const engine::Vec3 from =
            here + skill_support::mirrored(offsetlmH, skill_support::onRight(each));
        engine::scheduler().start(
            C_LibSkill::_CreateBullet(bl, parent, each, from, fighterPosition(each), isRotate));
    }
}

engine::Routine C_Bullet::fly(engine::ObjRef<C_Bullet> self,
                              engine::ObjRef<engine::Transform> parent, engine::Vec3 finish,
                              Fighter target, float timeDlMove, Fighters targets, bool isSfx) {
    C_Bullet* bullet = self.get();
    if (!bullet) co_return;
    bullet->t = 0;
    bullet->startPos = bullet->transform()->position();
    // Both values are fixed before the delay below. A distance of 12 at speed 4 gives a flight
    // time of 3.
    bullet->timet = flight::distance2D(bullet->startPos, finish) / bullet->speed;
    bullet->prevPoint = bullet->startPos;
    // The angle offset is kept only for targets on the right; for the others it is cleared on the
    // bullet itself.
    if (!skill_support::onRight(target)) bullet->rotateOffset = 0;
    co_await BattleTime::wait(timeDlMove);
    while (true) {
        if (!(bullet = self.get())) co_return;  // removed in flight: nothing lands
        // Leaves without waiting for another frame, so the landing effects start in the frame of
        // arrival.
        if (bullet->flightStep(finish)) break;
        co_await engine::NextFrame();
    }
    bullet->t = 0;
    // Explosion and follow-up both read the bullet's position, so they must run before it is
    // removed below.
    if (bullet->isExplosion) bullet->explode(parent, target, targets, isSfx);
    if (bullet->islmH) bullet->followUp(parent, finish, target, targets, isSfx);
    // Read before the bullet may be gone.
    const bool givesHit = bullet->isHit;
    const float hitDelay = bullet->time;
    if (bullet->isComback) {
        // The return runs as its own routine and destroys the bullet at home, so the hit delay
        // starts at landing. Otherwise the removal delay comes first: with timed 0.2 and time 0.1
        // the hit falls 0.3 after landing, against 0.1 for a returning bullet.
        engine::scheduler().start(bullet->_Comback(!skill_support::onRight(target)));
    } else {
        co_await BattleTime::wait(bullet->timed);
        if (C_Bullet* still = self.get()) engine::Destroy(still->gameObject());
    }
    if (!givesHit || !skill_support::fighter(target)) co_return;
    co_await BattleTime::wait(hitDelay);
    // Needs only the target, so the hit lands even when the bullet is already gone; hit looks the
    // fighter up again after the wait.
    hit(target);
}

engine::Routine C_Bullet::comeBack(engine::ObjRef<C_Bullet> self, bool isL2R) {
    C_Bullet* bullet = self.get();
    if (!bullet) co_return;
    // Flips the stored offset itself, so a second call with isL2R on the same bullet would turn it
    // back.
    if (isL2R) bullet->offset.x = -bullet->offset.x;
    const engine::Vec3 home = bullet->startPos + bullet->offset;
    co_await BattleTime::wait(bullet->timecb);
    // The lookup in the condition ends the loop quietly if the bullet is removed on its way home.
    while ((bullet = self.get())) {
        engine::Transform* placement = bullet->transform();
        placement->setPosition(
            flight::moveTowards(placement->position(), home, bullet->speed * BattleTime::step()));
        if (flight::arrived(placement->position(), home)) {
            engine::Destroy(bullet->gameObject());
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine C_Bullet::stretch(engine::ObjRef<C_Bullet> self, engine::Vec2 A, engine::Vec3 B,
                                  Fighter target, bool isSfx) {
    C_Bullet* beam = self.get();
    if (!beam) co_return;
    engine::Transform* placement = beam->transform();
    engine::Vec3 scale = placement->localScale();
    // ratio is the distance at which the scale stays as it is: a distance of 6 with ratio 2 makes
    // the beam three times as long.
    scale.x *= flight::distance2D({A.x, A.y, 0.0f}, B) / beam->ratio;
    placement->setLocalScale(scale);
    // Copied before the first wait because the beam may be gone afterwards; from here on it is not
    // touched, nor does this routine remove it.
    const std::string explosion = beam->Explosion;
    const bool explodes = beam->isExplosion;
    const bool givesHit = beam->isHit;
    const float explosionDelay = beam->timefx;
    const float hitDelay = beam->timehit;
    if (!skill_support::fighter(target)) co_return;  // no target: neither explosion nor hit
    if (explodes) {
        co_await BattleTime::wait(explosionDelay);
        engine::GameObject* instance = explosionOn(explosion, target);
        if (instance && isSfx) skill_support::giveSound(*instance);
    }
    if (givesHit) {
        // Counts from the end of the explosion delay: timefx 0.3 and timehit 0.2 give a hit after
        // 0.5, or after 0.2 when the beam has no explosion.
        co_await BattleTime::wait(hitDelay);
        hit(target);
    }
}
