#pragma once
// The energy orb: flies from a matched gem to an energy bar (straight, or on a parabola of a
// height drawn from `heights`), then 0.5 s later (unscaled) runs its callback, which returns
// it to its pool. Orbs are pooled and reused: `value` and `callback` carry over from one
// flight to the next. The flight is bound to the orb: an orb that is disabled or destroyed in
// flight stops where it is and runs no callback; a pooled orb (TakeFrom) then goes back to
// its pool on the next frame. Works without a battle view (the mission score orb). Movement
// uses the game-time step (BattleTime). Main thread only.

#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"
#include "shell/Pooling.h"

class C_EFE : public engine::Behaviour {
public:
    enum class Type { Time = 0, Speed = 1 };

    /// The wait between arrival and the callback, unscaled seconds.
    static constexpr float kCallbackDelay = 0.5f;

    Type type = Type::Speed;  // how value is read
    float value = 10;         // Time: flight time in game seconds; Speed: a speed
    bool isParabol = false;
    std::vector<engine::Vec2> heights{{0.0f, 0.0f}};  // parabola height ranges (x low, y high)
    bool isRotation = false;                          // turn along the path (parabola only)
    std::function<void()> callback;                   // run after arrival
    engine::Vec3 currPoint{}, prevPoint{}, currDir{};
    float rotateOffset = 180;  // degrees added to the path angle
    /// Returns the orb to the pool it came from; set by TakeFrom. Runs on the next frame when
    /// the orb is disabled in flight, because the callback that would return it never runs.
    std::function<void(C_EFE&)> returnToPool;

    /// Starts a flight from posStart to posEnd. value -1 keeps `value`; no callback keeps the
    /// earlier flight's. A flight in progress is replaced.
    void Init(engine::Vec3 posStart, engine::Vec3 posEnd, float value = -1,
              std::function<void()> callback = {});
    /// The flight itself (Init starts it bound to the orb).
    engine::Routine _Move(engine::Vec3 start, engine::Vec3 finish, float height);
    /// A height for the next flight: one entry of `heights` at random (every index below the
    /// length), then a height between its bounds, both included. 0 (logged) without entries.
    float PickHeight() const;
    bool isFlying() const { return flight_.isRunning(); }

    /// An orb from the pool that goes back to it when disabled in flight. The pool must outlive
    /// the orbs it hands out.
    static C_EFE* TakeFrom(Pooling<C_EFE>& pool);

protected:
    void OnDisable() override;

private:
    static engine::Routine fly(engine::ObjRef<C_EFE> self, engine::Vec3 start, engine::Vec3 finish,
                               float height);
    void RotationChangeWhileFlying();

    engine::RoutineHandle flight_;
};
