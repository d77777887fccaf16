/*
 * Runs a candy as scheduler routines: Launch starts live, which places the candy, draws a burst
 * point, starts the burst leg, waits and then starts the leg to the counter. The legs are started
 * and not awaited, so the wait counts from the start of the burst. Both legs write the same
 * transform and prevPoint. Each routine holds a reference, not a pointer, and fetches the candy
 * again after a wait, since it may be destroyed meanwhile.
 */
#include "battle/C_CandyEF.h"

#include <cmath>

#include "battle/BattleTime.h"
#include "battle/C_LibSkill.h"
#include "battle/EffectRandom.h"
#include "battle/FlightMath.h"
#include "battle/PlayGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace {

// Applies to straight legs only: speed 10 gives 100 world units per game second there, while the
// parabola's duration uses the plain speed.
constexpr float kStraightFactor = 10.0f;

}  // namespace

engine::Routine C_CandyEF::_Init(engine::Vec3 posStart, engine::Vec3 posEndCandy) {
    return live(this, posStart, posEndCandy);
}

engine::Routine C_CandyEF::_Move(engine::Vec3 start, engine::Vec3 finish, bool isParabol,
                                 bool isDestroy) {
    return leg(this, start, finish, isParabol, isDestroy);
}

void C_CandyEF::Launch(engine::Vec3 posStart, engine::Vec3 posEndCandy) {
    startBound(_Init(posStart, posEndCandy));
}

void C_CandyEF::startBound(engine::Routine routine) {
    const engine::ObjRef<C_CandyEF> self = this;
    engine::scheduler().start(std::move(routine), engine::Segment::Update,
                              [self] { return self.alive(); });
}

void C_CandyEF::RotationChangeWhileFlying() {
    flight::turnAlongPath(*transform(), prevPoint, currPoint, currDir, rotateOffset);
}

engine::Routine C_CandyEF::live(engine::ObjRef<C_CandyEF> self, engine::Vec3 posStart,
                                engine::Vec3 posEndCandy) {
    C_CandyEF* candy = self.get();
    if (!candy) co_return;
    const engine::Vec3 start = posStart + candy->offS;
    candy->transform()->setPosition(start);
    engine::Random& random = effectRandom();
    const float a = random.range(candy->angle.x, candy->angle.y);  // radians, unconverted
    if (engine::GameObject* picture = candy->img.get())
        picture->transform()->setLocalEulerAngles({0.0f, 0.0f, random.range(0.0f, 360.0f)});
    const float r = random.range(candy->radius.x, candy->radius.y);
    // The z of the start is kept; r = 1.25 with a = 0 lands 1.25 units to the right.
    const engine::Vec3 burst{start.x + r * std::cos(a), start.y + r * std::sin(a), start.z};
    candy->startBound(candy->_Move(start, burst, true, false));
    co_await engine::WaitForSeconds(candy->timeE);
    if (!(candy = self.get())) co_return;
    // Starts from where the candy is now, so it does not jump if the burst ended elsewhere.
    candy->startBound(candy->_Move(candy->transform()->position(), posEndCandy, false, true));
}

engine::Routine C_CandyEF::leg(engine::ObjRef<C_CandyEF> self, engine::Vec3 start,
                               engine::Vec3 finish, bool isParabol, bool isDestroy) {
    C_CandyEF* candy = self.get();
    if (!candy) co_return;
    float t = 0.0f;
    const float duration = flight::distance2D(start, finish) / candy->speed;
    // The turn along the path compares against prevPoint, so a value left from an earlier leg must
    // not remain.
    candy->prevPoint = candy->transform()->position();
    while (true) {
        if (!(candy = self.get())) co_return;  // removed on the way: not counted
        engine::Transform* placement = candy->transform();
        const float step = BattleTime::step();
        if (isParabol) {
            candy->RotationChangeWhileFlying();
            t += step;
            // A leg of no length has duration 0; the fraction 1 avoids the division and puts the
            // candy at its end.
            placement->setPosition(
                C_LibSkill::P(start, finish, candy->height, duration > 0.0f ? t / duration : 1.0f));
        } else {
            placement->setPosition(flight::moveTowards(placement->position(), finish,
                                                       candy->speed * kStraightFactor * step));
        }
        // t grows on the parabola only, so a straight leg ends by arrival.
        if (flight::arrived(placement->position(), finish) || t > duration) break;
        co_await engine::NextFrame();
    }
    if (engine::Canvas* own = candy->canvas.get()) own->setSortingOrder(0);
    if (!isDestroy) co_return;
    if (PlayGame* playback = PlayGame::instance) playback->IncreaseCandy(1);
    engine::Destroy(candy->gameObject());
}
