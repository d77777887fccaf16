/*
 * Turns the steps a script starts into short lines of text that tests can compare with literal
 * strings. Each override formats its arguments through the small private helpers, stores the line
 * with the current game time, and then passes the same arguments on, so the fighters still move
 * and shoot as they would without the recorder. The formatting is a contract with the expected
 * lists: a changed word, space or number format breaks every row that uses it. Some arguments,
 * such as the acting hero, are left out of the text, and a test cannot notice a change in those.
 */
#pragma once
// Skill steps that write every call, with its arguments and its game time, to a list and
// then run the library's step; in use while the recorder lives.

#include <cstdio>
#include <string>
#include <vector>

#include "battle/I_HeroControl.h"
#include "battle/SkillSupport.h"
#include "battle/animations/SkillSteps.h"
#include "data/M_Character.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace script_test {

// One started step. The text is what the golden lists compare; the time is kept apart from it, so
// that timing can be checked without making those lists depend on it.
struct Call {
    std::string text;
    double time = 0.0;
};

// Each override calls the base step by its qualified name; an unqualified call would come back to
// the override and never end. The line is noted first, so it would stand ahead of anything
// recorded while the base step runs.
class RecordingSteps : public SkillSteps {
public:
    // Hands out a pointer to this object, so the recorder must stay where it is until its
    // destructor withdraws it.
    RecordingSteps() { SkillSteps::use(this); }
    ~RecordingSteps() override { SkillSteps::use(nullptr); }
    // A copy would not be the registered object, yet its destructor would still take the original
    // out of use.
    RecordingSteps(const RecordingSteps&) = delete;
    RecordingSteps& operator=(const RecordingSteps&) = delete;

    // In call order. It grows until a test clears it, so a test that plays several animations has
    // to clear it before each one.
    std::vector<Call> calls;

    // Returns copies without the times, so the result stays valid after the list is cleared.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Call& call : calls) out.push_back(call.text);
        return out;
    }

    engine::RoutineHandle checkChaotic(Fighter hero, Fighter target, float timeS, float timeE,
                                       bool isPos34) override {
        note("checkChaotic " + who(target) + " " + num(timeS) + " " + num(timeE) + pos(isPos34));
        return SkillSteps::checkChaotic(hero, target, timeS, timeE, isPos34);
    }
    // There is one time here instead of a start and an end, so a mirrored span shows up as two
    // calls, for example with 0.5 and later with 0.55.
    engine::RoutineHandle checkChaotic2(Fighter hero, Fighter target, float time,
                                        bool isPos34) override {
        note("checkChaotic2 " + who(target) + " " + num(time) + pos(isPos34));
        return SkillSteps::checkChaotic2(hero, target, time, isPos34);
    }
    void darkScreen(Fighter hero, float timed, float timea, const Fighters& targets) override {
        note("darkScreen " + num(timed) + " " + num(timea) + " " + list(targets));
        SkillSteps::darkScreen(hero, timed, timea, targets);
    }
    void moveTo(TransformRef transform, engine::Vec3 finish, float timeds, float timedf,
                float timedm, bool isComeback) override {
        // The moved transform is not in the text. The three times follow the finish in parameter
        // order, as in "moveTo (8,0,0) 0.15 0.8 0.3 back".
        note("moveTo " + vec(finish) + " " + num(timeds) + " " + num(timedf) + " " + num(timedm) +
             (isComeback ? " back" : " stays"));
        SkillSteps::moveTo(transform, finish, timeds, timedf, timedm, isComeback);
    }
    void fxHit(const Fighters& targets, const Path& fx, float timefx, bool isHit, float timehit,
               const Knock& knock) override {
        // The knock part appears only when it is on, as in "hit 1 knock (0.5,-0.5,0) 1 1 1";
        // values set in a knock that is off leave no trace.
        note("fxHit " + list(targets) + " " + fx + " " + num(timefx) +
             (isHit ? " hit " : " buff ") + num(timehit) +
             (knock.on ? " knock " + vec(knock.offset) + " " + num(knock.timeKnDs) + " " +
                             num(knock.timeKnDf) + " " + num(knock.timeKnDm)
                       : ""));
        SkillSteps::fxHit(targets, fx, timefx, isHit, timehit, knock);
    }
    void fxHitOne(const Fighters& targets, TransformRef parent, engine::Vec3 at, const Path& fx,
                  float timefx, bool isHit, float timeHit) override {
        note("fxHitOne " + list(targets) + " " + vec(at) + " " + fx + " " + num(timefx) +
             (isHit ? " hit " : " buff ") + num(timeHit));
        SkillSteps::fxHitOne(targets, parent, at, fx, timefx, isHit, timeHit);
    }
    void shoot(const Path& bullet, TransformRef parent, const Fighters& targets, bool isRotate,
               float timeInit, float timeDlMove, engine::Vec3 offset) override {
        note("shoot " + bullet + " " + name(parent) + " " + list(targets) +
             (isRotate ? " rotate " : " straight ") + num(timeInit) + " " + num(timeDlMove) + " " +
             vec(offset));
        SkillSteps::shoot(bullet, parent, targets, isRotate, timeInit, timeDlMove, offset);
    }
    void shootScale(const Path& bullet, TransformRef parent, const Fighters& targets, bool isRotate,
                    float timeInit, engine::Vec3 offset) override {
        note("shootScale " + bullet + " " + name(parent) + " " + list(targets) +
             (isRotate ? " rotate " : " straight ") + num(timeInit) + " " + vec(offset));
        SkillSteps::shootScale(bullet, parent, targets, isRotate, timeInit, offset);
    }
    void shootOne(const Path& bullet, TransformRef parent, Fighter target, engine::Vec3 finish,
                  bool isSfx, float timeInit, float timeDlMove, bool isRotate, engine::Vec3 offset,
                  const Fighters& targets) override {
        // The single target and the list at the end are separate arguments, so "B ... []" is a
        // shot at B with an empty list. Unlike in shoot, the word for the rotation comes after the
        // times.
        note("shootOne " + bullet + " " + name(parent) + " " + who(target) + " " + vec(finish) +
             (isSfx ? " sound " : " mute ") + num(timeInit) + " " + num(timeDlMove) +
             (isRotate ? " rotate " : " straight ") + vec(offset) + " " + list(targets));
        SkillSteps::shootOne(bullet, parent, target, finish, isSfx, timeInit, timeDlMove, isRotate,
                             offset, targets);
    }
    void shootOneScale(const Path& bullet, TransformRef parent, Fighter target, engine::Vec3 finish,
                       bool isRotate, float timeInit, engine::Vec3 offset) override {
        note("shootOneScale " + bullet + " " + name(parent) + " " + who(target) + " " +
             vec(finish) + (isRotate ? " rotate " : " straight ") + num(timeInit) + " " +
             vec(offset));
        SkillSteps::shootOneScale(bullet, parent, target, finish, isRotate, timeInit, offset);
    }
    void vibrate(float time) override {
        note("vibrate " + num(time));
        SkillSteps::vibrate(time);
    }
    void createFx(Fighter target, const Path& fx, bool isSfx, bool isChangePos,
                  engine::Vec3 pos) override {
        // With isChangePos false the text says "in place" and pos is not shown, even if it holds a
        // value.
        note("createFx " + who(target) + " " + fx + (isSfx ? " sound" : " mute") +
             (isChangePos ? " " + vec(pos) : " in place"));
        SkillSteps::createFx(target, fx, isSfx, isChangePos, pos);
    }

    static std::string num(float value) {
        char text[32];
        // Four significant digits hide float noise: 0.1f prints as "0.1" and 15.4727 as "15.47".
        // Adding 0.0 turns a negative zero into a plain one, so it prints "0" and not "-0"; a tiny
        // negative value that is not zero keeps its sign.
        std::snprintf(text, sizeof text, "%.4g", static_cast<double>(value) + 0.0);
        return text;
    }

private:
    void note(std::string text) { calls.push_back({std::move(text), engine::Time::time()}); }
    // Brings its own leading space, so a call without the flag ends with no trailing blank.
    static std::string pos(bool isPos34) { return isPos34 ? " pos34" : ""; }
    // An unresolved fighter becomes "-", so it still shows in the text and keeps its place in a
    // list.
    static std::string who(const Fighter& fighter) {
        const I_HeroControl* hero = skill_support::fighter(fighter);
        return hero ? hero->character().actor_id : "-";
    }
    static std::string list(const Fighters& fighters) {
        std::string out = "[";
        // The text is one character long while it holds just the bracket, so the first name gets
        // no comma: "[", "[B", "[B,C".
        for (const Fighter& fighter : fighters) out += (out.size() > 1 ? "," : "") + who(fighter);
        return out + "]";
    }
    static std::string name(const TransformRef& placement) {
        return placement.get() ? placement->gameObject()->name() : "-";
    }
    static std::string vec(engine::Vec3 v) {
        return "(" + num(v.x) + "," + num(v.y) + "," + num(v.z) + ")";
    }
};

}  // namespace script_test
