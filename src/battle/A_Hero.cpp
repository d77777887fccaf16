/*
 * Plays a fighter's skill animations as scheduler routines and answers lookups of their times.
 * Play or a direct call to one of the four starters leads to startAnim, which wraps the subclass's
 * body in a maker and starts _Anim; runAnim then marks the script busy, runs the body, waits the
 * tail and marks it idle. Routines reach the script through an ObjRef and look it up again after
 * waiting, because the object may be gone by then.
 */
#include "battle/A_Hero.h"

#include <string>

#include "battle/BattleTime.h"
#include "battle/I_HeroControl.h"
#include "battle/PlayGame.h"
#include "battle/SkillSupport.h"
#include "data/M_Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"

namespace {

engine::Routine noBody() {
    co_return;
}

// Takes its parameters by value, so they live in the routine's frame; a member coroutine would
// instead keep a bare this across the waits.
engine::Routine runAnim(engine::ObjRef<A_Hero> self, std::int32_t i, float time,
                        A_Hero::BodyMaker maker) {
    A_Hero* script = self.get();
    if (!script) co_return;
    script->bindFighter();
    const I_HeroControl* fighter = skill_support::fighter(script->hero);
    engine::log::info(fighter ? fighter->character().actor_id : std::string(), " Anim ", i);
    script->isPlay = false;
    engine::RoutineHandle body = engine::scheduler().start(maker());
    co_await body;
    co_await BattleTime::wait(time);
    if ((script = self.get())) script->isPlay = true;
}

}  // namespace

void A_Hero::Awake() {
    bindFighter();
}

void A_Hero::bindFighter() {
    // The cross-cast yields null when no I_HeroControl is found or it is not a Behaviour; hero
    // then stays empty and the next call tries again.
    if (!hero.get())
        hero = dynamic_cast<engine::Behaviour*>(gameObject()->getComponent<I_HeroControl>());
}

void A_Hero::Play(std::int32_t anim) {
    switch (anim) {
        case 2:
            Anim2();
            break;
        case 3:
            Anim3();
            break;
        case 4:
            Anim4();
            break;
        case 5:
            Anim5();
            break;
        default:
            break;
    }
}

void A_Hero::startAnim(std::int32_t anim, float tail, engine::Routine (A_Hero::*body)()) {
    engine::ObjRef<A_Hero> self(this);
    // The maker may be called after the script is gone; noBody then gives the awaiting routine
    // something that ends at once.
    BodyMaker maker = [self, body]() -> engine::Routine {
        A_Hero* script = self.get();
        return script ? (script->*body)() : noBody();
    };
    engine::scheduler().start(_Anim(anim, tail, std::move(maker)));
}

void A_Hero::Anim2() {
    startAnim(2, timeAn2, &A_Hero::_Anim2);
}
void A_Hero::Anim3() {
    startAnim(3, timeAn3, &A_Hero::_Anim3);
}
void A_Hero::Anim4() {
    startAnim(4, timeAn4, &A_Hero::_Anim4);
}
void A_Hero::Anim5() {
    startAnim(5, timeAn5, &A_Hero::_Anim5);
}

engine::Routine A_Hero::_Anim(std::int32_t i, float time, BodyMaker maker) {
    return runAnim(engine::ObjRef<A_Hero>(this), i, time, std::move(maker));
}

void A_Hero::Tanked(engine::GameObject* shield) {
    if (!shield) {
        engine::log::warn("===========================Not Exit Shield");
        return;
    }
    bindFighter();
    const I_HeroControl* fighter = skill_support::fighter(hero);
    if (PlayGame* playback = PlayGame::instance; playback && fighter)
        playback->shields[fighter->character().actor_id] = shield;
}

const float* A_Hero::tailOf(std::int32_t anim) const {
    // The returned pointer refers to the member, not to this local array: anim 4 picks tails[2],
    // which is &timeAn4.
    const float* tails[] = {&timeAn2, &timeAn3, &timeAn4, &timeAn5};
    return anim >= 2 && anim <= 5 ? tails[anim - 2] : nullptr;
}

const float* A_Hero::mirrorStartOf(std::int32_t anim) const {
    const float* starts[] = {&timeS2, &timeS3, &timeS4, &timeS5};
    return anim >= 2 && anim <= 5 ? starts[anim - 2] : nullptr;
}

const float* A_Hero::mirrorEndOf(std::int32_t anim) const {
    const float* ends[] = {&timeE2, &timeE3, &timeE4, &timeE5};
    return anim >= 2 && anim <= 5 ? ends[anim - 2] : nullptr;
}
