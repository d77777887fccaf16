#pragma once
// The skill steps a script starts, one call per library step: the plain form starts the
// library's routines on the scheduler. Tests put a recording set in place with `use`.
// Main thread only.

#include <string>

#include "battle/C_LibSkill.h"
#include "platform/core/Routine.h"

class SkillSteps {
public:
    using Fighter = C_LibSkill::Fighter;
    using Fighters = C_LibSkill::Fighters;
    using TransformRef = C_LibSkill::TransformRef;
    using Path = C_LibSkill::TemplatePath;

    /// Knock 1 of a hit step: every target pushed by offset (x mirrored by its side) and back.
    struct Knock {
        bool on = false;
        float timeKnDs = 0, timeKnDf = 0, timeKnDm = 0;
        engine::Vec3 offset;
    };

    virtual ~SkillSteps() = default;

    /// The steps in use: the library's, or the set given to `use`.
    static SkillSteps& current();
    /// Puts `steps` in use (null: the library's again); the caller keeps it alive meanwhile.
    static void use(SkillSteps* steps);

    virtual engine::RoutineHandle checkChaotic(Fighter hero, Fighter target, float timeS,
                                               float timeE, bool isPos34);
    virtual engine::RoutineHandle checkChaotic2(Fighter hero, Fighter target, float time,
                                                bool isPos34);
    virtual void darkScreen(Fighter hero, float timed, float timea, const Fighters& targets);
    virtual void moveTo(TransformRef transform, engine::Vec3 finish, float timeds, float timedf,
                        float timedm, bool isComeback);
    virtual void fxHit(const Fighters& targets, const Path& fx, float timefx, bool isHit,
                       float timehit, const Knock& knock);
    virtual void fxHitOne(const Fighters& targets, TransformRef parent, engine::Vec3 pos,
                          const Path& fx, float timefx, bool isHit, float timeHit);
    virtual void shoot(const Path& bullet, TransformRef parent, const Fighters& targets,
                       bool isRotate, float timeInit, float timeDlMove, engine::Vec3 offset);
    virtual void shootScale(const Path& bullet, TransformRef parent, const Fighters& targets,
                            bool isRotate, float timeInit, engine::Vec3 offset);
    virtual void shootOne(const Path& bullet, TransformRef parent, Fighter target,
                          engine::Vec3 finish, bool isSfx, float timeInit, float timeDlMove,
                          bool isRotate, engine::Vec3 offset, const Fighters& targets);
    virtual void shootOneScale(const Path& bullet, TransformRef parent, Fighter target,
                               engine::Vec3 finish, bool isRotate, float timeInit,
                               engine::Vec3 offset);
    virtual void vibrate(float time);
    virtual void createFx(Fighter target, const Path& fx, bool isSfx, bool isChangePos,
                          engine::Vec3 pos);
};
