#pragma once
// An event candy: bursts out from a fighter's position on a parabola, hangs there `timeE`
// seconds (unscaled), then flies straight to the candy counter, where it adds one to
// PlayGame's candy total and removes itself. A candy removed before it reaches the counter
// adds nothing. Movement uses the game-time step (BattleTime). Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

class C_CandyEF : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> img;  // the picture, turned at random
    engine::ObjRef<engine::Canvas> canvas;   // its sorting order becomes 0 on arrival
    engine::Vec2 radius{1.25f, 1.45f};       // burst distance range
    engine::Vec2 angle{0.0f, 360.0f};        // burst angle range, taken as radians
    float height = 10;                       // burst parabola height
    float speed = 10;                        // flight speed; straight flights move speed * 10
    float timeE = 2;                         // unscaled wait between burst and flight
    engine::Vec3 offS{};                     // added to the start position
    engine::Vec3 currPoint{}, prevPoint{}, currDir{};
    float rotateOffset = 180;

    /// The candy's whole life, from posStart to the counter at posEndCandy.
    engine::Routine _Init(engine::Vec3 posStart, engine::Vec3 posEndCandy);
    /// One leg of the flight; with isDestroy the arrival counts the candy and removes it.
    engine::Routine _Move(engine::Vec3 start, engine::Vec3 finish, bool isParabol = false,
                          bool isDestroy = false);
    /// Starts the candy's life on the game scheduler, bound to the candy.
    void Launch(engine::Vec3 posStart, engine::Vec3 posEndCandy);

private:
    static engine::Routine live(engine::ObjRef<C_CandyEF> self, engine::Vec3 posStart,
                                engine::Vec3 posEndCandy);
    static engine::Routine leg(engine::ObjRef<C_CandyEF> self, engine::Vec3 start,
                               engine::Vec3 finish, bool isParabol, bool isDestroy);
    void RotationChangeWhileFlying();
    void startBound(engine::Routine routine);
};
