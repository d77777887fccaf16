#pragma once
// The common base of the skill-animation scripts: plays animations 2 to 5 as timed routines,
// keeps the idle flag the playback waits on, holds each animation's tail and mirror times,
// and registers the fighter's shield effect. A kind supplies the four bodies and its shield.

#include <cstdint>
#include <functional>

#include "battle/I_Hero.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

class A_Hero : public engine::Behaviour, public I_Hero {
public:
    /// Makes a new, unstarted body routine.
    using BodyMaker = std::function<engine::Routine()>;

    // Game seconds; the tails keep the script busy after its body, the mirror times frame the
    // turn of a fighter attacking its own side. Set by the fighter's template.
    float timeAn2 = 0, timeS2 = 0, timeE2 = 0;
    float timeAn3 = 0, timeS3 = 0, timeE3 = 0;
    float timeAn4 = 0, timeS4 = 0, timeE4 = 0;
    float timeAn5 = 0, timeS5 = 0, timeE5 = 0;
    float time5dd = 0.5f;                    // delay before the ultimate's dark screen
    float time5da = 0.6f;                    // length of the dark screen
    bool isPlay = true;                      // no animation routine of this script runs
    engine::ObjRef<engine::Behaviour> hero;  // the fighter view on the same object

    bool IsPlay() override { return isPlay; }
    /// 2 to 5 start that animation; every other number does nothing.
    void Play(std::int32_t anim) override;

    void Anim2();
    void Anim3();
    void Anim4();
    void Anim5();
    void Anim6() {}
    void Anim7() {}

    /// The base routine: busy, runs the body to its end, waits the tail, idle again.
    engine::Routine _Anim(std::int32_t i, float time, BodyMaker maker);

    /// Registers `shield` in PlayGame's shields under this fighter's actor id; with none only
    /// a warning.
    void Tanked(engine::GameObject* shield);
    using I_Hero::Tanked;

    /// Takes the fighter view on the same object as `hero` unless it has one.
    void bindFighter();

    /// The tail and the mirror times of animation 2 to 5 (null outside that range).
    const float* tailOf(std::int32_t anim) const;
    const float* mirrorStartOf(std::int32_t anim) const;
    const float* mirrorEndOf(std::int32_t anim) const;

protected:
    virtual engine::Routine _Anim2() = 0;
    virtual engine::Routine _Anim3() = 0;
    virtual engine::Routine _Anim4() = 0;
    virtual engine::Routine _Anim5() = 0;

    void Awake() override;

private:
    void startAnim(std::int32_t anim, float tail, engine::Routine (A_Hero::*body)());
};
