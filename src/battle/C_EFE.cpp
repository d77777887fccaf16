/*
 * Flies a pooled orb and reports its arrival through a callback. Init stores the settings,
 * replaces a running flight and starts fly, which moves the orb each frame, waits and runs the
 * callback. flight_ tells the ways to end apart: fly clears it before the callback, while
 * OnDisable finds it running and so knows that the callback was cut off. Only then does the orb
 * return itself through the function set by TakeFrom.
 */
#include "battle/C_EFE.h"

#include <algorithm>
#include <cstddef>

#include "battle/BattleTime.h"
#include "battle/C_LibSkill.h"
#include "battle/EffectRandom.h"
#include "battle/FlightMath.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"

namespace {

/// Straight flights move this many times `value` (or the derived speed) per game second.
constexpr float kStraightFactor = 10.0f;

}  // namespace

float C_EFE::PickHeight() const {
    if (heights.empty()) {
        engine::log::error("energy orb ", gameObject()->name(), " has no height ranges");
        return 0.0f;
    }
    engine::Random& random = effectRandom();
    const engine::Vec2 range =
        heights[static_cast<std::size_t>(random.range(0, static_cast<int>(heights.size())))];
    return random.range(range.x, range.y);
}

void C_EFE::Init(engine::Vec3 posStart, engine::Vec3 posEnd, float newValue,
                 std::function<void()> newCallback) {
    // Only exactly -1 means keep; another value is stored and also serves later flights that pass
    // -1.
    if (newValue != -1.0f) value = newValue;
    if (newCallback) callback = std::move(newCallback);
    const float height = PickHeight();
    // The old flight must end before the orb is placed, or it could move the orb again and run the
    // callback a second time.
    flight_.kill();
    transform()->setPosition(posStart);
    const engine::ObjRef<C_EFE> self = this;
    flight_ =
        engine::scheduler().start(_Move(posStart, posEnd, height), engine::Segment::Update, [self] {
            const C_EFE* orb = self.get();
            return orb && orb->gameObject()->activeInHierarchy();
        });
}

engine::Routine C_EFE::_Move(engine::Vec3 start, engine::Vec3 finish, float height) {
    return fly(this, start, finish, height);
}

void C_EFE::RotationChangeWhileFlying() {
    flight::turnAlongPath(*transform(), prevPoint, currPoint, currDir, rotateOffset);
}

engine::Routine C_EFE::fly(engine::ObjRef<C_EFE> self, engine::Vec3 start, engine::Vec3 finish,
                           float height) {
    C_EFE* orb = self.get();
    if (!orb) co_return;
    // For a distance of 20, Speed with value 10 and Time with value 2 both give speed 10 and
    // duration 2. A parabola then takes 2 game seconds; a straight flight moves 100 units per
    // second and takes 0.2.
    const float distance = flight::distance2D(start, finish);
    const bool bySpeed = orb->type == Type::Speed;
    const float speed = bySpeed ? orb->value : distance / orb->value;
    const float duration = bySpeed ? distance / orb->value : orb->value;
    float t = 0.0f;
    orb->prevPoint = orb->transform()->position();
    while (true) {
        if (!(orb = self.get())) co_return;
        engine::Transform* placement = orb->transform();
        const float step = BattleTime::step();
        if (orb->isParabol) {
            if (orb->isRotation) orb->RotationChangeWhileFlying();
            t += step;
            // With start and finish at the same place the duration can be 0; the fraction 1 then
            // avoids the division.
            placement->setPosition(
                C_LibSkill::P(start, finish, height, duration > 0.0f ? t / duration : 1.0f));
        } else {
            placement->setPosition(
                flight::moveTowards(placement->position(), finish, speed * kStraightFactor * step));
        }
        if (flight::arrived(placement->position(), finish) || t > duration) break;
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(kCallbackDelay);
    if (!(orb = self.get())) co_return;
    // Copied: the callback usually hands the orb back to its pool, which may start its next
    // flight and replace the callback.
    const std::function<void()> arrive = orb->callback;
    // Cleared before the callback, so that disabling the orb there does not look like a lost
    // flight to OnDisable, and a new flight's handle is not overwritten afterwards.
    orb->flight_ = {};
    if (arrive) arrive();
}

void C_EFE::OnDisable() {
    // The wait between arrival and callback still counts as flying, so an orb disabled then is
    // also returned.
    if (!flight_.isRunning()) return;
    flight_.kill();
    flight_ = {};
    if (!returnToPool) return;
    // Next frame: the pool may be the one disabling the orb, inside its own call.
    const engine::ObjRef<C_EFE> self = this;
    engine::MainThread::post([self] {
        C_EFE* orb = self.get();
        // By the next frame the orb may be destroyed or active again in a new flight; in both
        // cases it must not be returned.
        if (orb && !orb->gameObject()->activeInHierarchy() && orb->returnToPool)
            orb->returnToPool(*orb);
    });
}

C_EFE* C_EFE::TakeFrom(Pooling<C_EFE>& pool) {
    C_EFE* orb = pool.Get();
    if (!orb) return nullptr;
    orb->returnToPool = [&pool](C_EFE& lost) {
        const auto& inUse = pool.inUse();
        // Something else may have released the orb already, so only one still in use is released,
        // and never twice.
        if (std::find(inUse.begin(), inUse.end(), engine::ObjRef<C_EFE>(&lost)) != inUse.end())
            pool.Release(&lost);
    };
    return orb;
}
