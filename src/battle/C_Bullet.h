#pragma once
// The component on every bullet and beam template that the skill steps fire. A bullet flies
// from where the step placed it to its end point (straight, or on a parabola over
// 2D distance / speed game seconds), then as its template says explodes on its target, splits
// into fragments at every target, sends a follow-up (a volley at every target, or one bullet
// falling onto the target from lmH), flies back, and gives its target the hit reaction. A
// beam does not fly: its x-scale stretches it from origin to end, then it explodes on and
// hits its target.
//
// Every shot, fragment, follow-up and explosion is a new instance. A bullet removes itself
// (after `timed`, or at the end of its return flight); a bullet removed by anyone else during
// its flight gives no explosion, follow-up or hit. Beams and explosions stay. Waits are game
// seconds and movement uses the game-time step (BattleTime). Templates are resource paths,
// "" for none. Main thread only.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

namespace engine {
class Transform;
}

class C_Bullet : public engine::Behaviour {
public:
    using Fighter = engine::ObjRef<engine::Behaviour>;
    using Fighters = std::vector<Fighter>;

    float speed = 100;  // straight and return speed, world units per game second
    bool isParabol = false;
    float height = 5;            // parabola height
    bool isChangeAngle = false;  // turn along the flight every frame
    bool isRotating = false;     // spin while flying
    engine::Vec3 rotating{};     // spin per local axis: rotating * 1000 degrees per game second
    bool isExplosion = false;    // spawn Explosion on the target on arrival
    std::string Explosion;
    bool isInPlace = true;     // the explosion at the bullet's position (and fragments allowed)
    bool isBreak = false;      // split into fragments on arrival
    std::string fragment;      // a C_Bullet template
    float timeinit = 0;        // the fragments' wait before they appear
    float timefrm = 0;         // the fragments' wait before they fly
    engine::Vec3 offsetfrm{};  // fragment end offset, mirrored by each fragment's target's side
    float timed = 0;           // wait after arrival before removal (when not coming back)
    bool isHit = false;        // the bullet gives its target the hit reaction
    float time = 0;            // wait before that hit
    bool isOneToAll = true;    // follow-up: a volley at every target, else one falling bullet
    bool islmH = false;        // height limit and follow-up bullets on
    float lmH = 10;            // world height that counts as arrival; the falling bullet's start
    std::string bl;            // the follow-up bullet
    bool isOffs = false;       // fire the volley (a one-to-all bullet without it sends none)
    engine::Vec3 offsetlmH{};  // volley start offset, mirrored by each volley target's side
    bool isRotate = false;     // the sound flag passed to the volley bullets
    float ratio = 9.423f;      // beam: its length as the template places it, in world units
    float timefx = 0;          // beam: wait before its explosion
    float timehit = 0;         // beam: wait before its hit (after the explosion's wait)
    bool isComback = false;    // fly back after arrival
    float timecb = 0.5f;       // wait before flying back
    engine::Vec3 offset{};     // return point offset from the start (x negated for team 0)
    float t = 0;               // flight clock (parabola only)
    float timet = 0;           // parabola duration
    engine::Vec3 startPos{};   // world position at launch
    engine::Vec3 currPoint{}, prevPoint{}, currDir{};
    float rotateOffset = 180;  // added to the path angle; 0 at launch for a team-0 target

    /// The flight of a bullet already placed at its start; see the file comment.
    engine::Routine _Move(engine::ObjRef<engine::Transform> parent, engine::Vec3 finish,
                          Fighter target, float timeDlMove = 0, Fighters targets = {},
                          bool isSfx = true);
    /// The beam from A to B.
    engine::Routine _ScaleX(engine::Vec2 A, engine::Vec3 B, Fighter target = {}, bool isSfx = true);

private:
    /// The return flight to startPos + offset (offset.x negated first with isL2R).
    engine::Routine _Comback(bool isL2R = true);
    void RotationChangeWhileFlying();

    static engine::Routine fly(engine::ObjRef<C_Bullet> self,
                               engine::ObjRef<engine::Transform> parent, engine::Vec3 finish,
                               Fighter target, float timeDlMove, Fighters targets, bool isSfx);
    static engine::Routine comeBack(engine::ObjRef<C_Bullet> self, bool isL2R);
    static engine::Routine stretch(engine::ObjRef<C_Bullet> self, engine::Vec2 A, engine::Vec3 B,
                                   Fighter target, bool isSfx);
    /// One flight frame; true on arrival.
    bool flightStep(engine::Vec3 finish);
    /// The explosion on the target, and with isInPlace and isBreak the fragments.
    void explode(const engine::ObjRef<engine::Transform>& parent, const Fighter& target,
                 const Fighters& targets, bool isSfx);
    /// The follow-up bullets of a bullet with the height limit.
    void followUp(const engine::ObjRef<engine::Transform>& parent, engine::Vec3 finish,
                  const Fighter& target, const Fighters& targets, bool isSfx);
};
