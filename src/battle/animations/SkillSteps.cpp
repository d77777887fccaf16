#include "battle/animations/SkillSteps.h"

#include "platform/core/Scheduler.h"

namespace {

SkillSteps library;
SkillSteps* inUse = nullptr;

engine::RoutineHandle start(engine::Routine routine) {
    return engine::scheduler().start(std::move(routine));
}

}  // namespace

SkillSteps& SkillSteps::current() {
    return inUse ? *inUse : library;
}

void SkillSteps::use(SkillSteps* steps) {
    inUse = steps;
}

engine::RoutineHandle SkillSteps::checkChaotic(Fighter hero, Fighter target, float timeS,
                                               float timeE, bool isPos34) {
    return start(C_LibSkill::_CheckChaotic(hero, target, timeS, timeE, isPos34));
}

engine::RoutineHandle SkillSteps::checkChaotic2(Fighter hero, Fighter target, float time,
                                                bool isPos34) {
    return start(C_LibSkill::_CheckChaotic2(hero, target, time, isPos34));
}

void SkillSteps::darkScreen(Fighter hero, float timed, float timea, const Fighters& targets) {
    start(C_LibSkill::_DarkScreen(hero, timed, timea, targets));
}

void SkillSteps::moveTo(TransformRef transform, engine::Vec3 finish, float timeds, float timedf,
                        float timedm, bool isComeback) {
    start(C_LibSkill::_MoveTo(transform, finish, timeds, timedf, timedm, isComeback));
}

void SkillSteps::fxHit(const Fighters& targets, const Path& fx, float timefx, bool isHit,
                       float timehit, const Knock& knock) {
    constexpr int kKnockByOffset = 1;
    start(C_LibSkill::_FxHit(targets, fx, timefx, isHit, timehit, knock.on ? kKnockByOffset : 0,
                             knock.timeKnDs, knock.timeKnDf, knock.timeKnDm, knock.offset));
}

void SkillSteps::fxHitOne(const Fighters& targets, TransformRef parent, engine::Vec3 pos,
                          const Path& fx, float timefx, bool isHit, float timeHit) {
    start(C_LibSkill::_FxHitOne(targets, parent, pos, fx, timefx, isHit, timeHit));
}

void SkillSteps::shoot(const Path& bullet, TransformRef parent, const Fighters& targets,
                       bool isRotate, float timeInit, float timeDlMove, engine::Vec3 offset) {
    C_LibSkill::Shoot(bullet, parent, targets, isRotate, timeInit, timeDlMove, offset);
}

void SkillSteps::shootScale(const Path& bullet, TransformRef parent, const Fighters& targets,
                            bool isRotate, float timeInit, engine::Vec3 offset) {
    C_LibSkill::ShootScale(bullet, parent, targets, isRotate, timeInit, offset);
}

void SkillSteps::shootOne(const Path& bullet, TransformRef parent, Fighter target,
                          engine::Vec3 finish, bool isSfx, float timeInit, float timeDlMove,
                          bool isRotate, engine::Vec3 offset, const Fighters& targets) {
    C_LibSkill::ShootOne(bullet, parent, target, finish, isSfx, timeInit, timeDlMove, isRotate,
                         offset, targets);
}

void SkillSteps::shootOneScale(const Path& bullet, TransformRef parent, Fighter target,
                               engine::Vec3 finish, bool isRotate, float timeInit,
                               engine::Vec3 offset) {
    C_LibSkill::ShootOneScale(bullet, parent, target, finish, isRotate, timeInit, offset);
}

void SkillSteps::vibrate(float time) {
    C_LibSkill::Vibrate(time);
}

void SkillSteps::createFx(Fighter target, const Path& fx, bool isSfx, bool isChangePos,
                          engine::Vec3 pos) {
    C_LibSkill::CreateFx(target, fx, isSfx, isChangePos, pos);
}
