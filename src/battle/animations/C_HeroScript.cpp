/*
 * Plays a fighter's skill animations from a table row of steps. setUp finds the row by kind, and
 * configure resolves the names it lists into arrays in the row's own order, so that steps can
 * refer to values, objects and muzzles by index. validate then refuses a row whose lists or
 * muzzles do not suit its steps, and row_ is set only after that. body walks the steps of one
 * animation in order, handling waits and delayed effects itself, while runStep hands the others to
 * SkillSteps with the targets held by PlayGame.
 */
#include "battle/animations/C_HeroScript.h"

#include <cmath>
#include <utility>

#include "battle/BattleTime.h"
#include "battle/C_Bullet.h"
#include "battle/I_HeroControl.h"
#include "battle/PlayGame.h"
#include "battle/SkillSupport.h"
#include "battle/animations/ShieldEffect.h"
#include "battle/animations/SkillScriptRows.h"
#include "battle/animations/SkillSteps.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"

namespace {

using Op = SkillStep::Op;
using Place = SkillStep::Place;
using Fighters = SkillSteps::Fighters;

// One lasting empty list, so that the two getters below can return a reference even when there is
// no playback.
const Fighters& noFighters() {
    static const Fighters none;
    return none;
}

// Returns the playback's live list, not a copy. Its content can change while a routine waits, so
// the routines here ask for it again after waiting.
const Fighters& hitTargets() {
    const PlayGame* playback = PlayGame::instance;
    return playback ? playback->targets : noFighters();
}

const Fighters& buffTargets() {
    const PlayGame* playback = PlayGame::instance;
    return playback ? playback->targetBuffs : noFighters();
}

// A fighter without an object counts as standing at the origin.
engine::Vec3 positionOf(const SkillSteps::Fighter& fighter) {
    const engine::GameObject* object = skill_support::objectOf(fighter);
    return object ? object->transform()->position() : engine::Vec3{};
}

// Ignores z, so drawing depth does not stretch a distance: (1, 2, 0) and (4, 6, 9) are 5 apart.
float planeDistance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool isShot(Op op) {
    return op == Op::Shoot || op == Op::ShootScale || op == Op::ShootOne ||
           op == Op::ShootOneScale || op == Op::ShootEach || op == Op::ShootOneEach ||
           op == Op::Volleys;
}

// A fighter without a hero control counts as alive.
bool isDead(const SkillSteps::Fighter& fighter) {
    const I_HeroControl* hero = skill_support::fighter(fighter);
    return hero && hero->isDie;
}

/// The bullet template gives its target the beaten reaction.
bool bulletHits(const std::string& path) {
    // An empty or unregistered path counts as a bullet that plays no reaction, and nothing is
    // instantiated for it.
    if (path.empty() || !engine::Templates::has(path)) return false;
    // isHit is a field of the component, so an instance has to be built to read it. It is
    // destroyed at once, before the function returns, to leave no stray bullet in the scene.
    engine::GameObject* probe = engine::Instantiate(engine::Templates::find(path));
    if (!probe) return false;
    const C_Bullet* bullet = probe->getComponent<C_Bullet>();
    const bool hits = bullet && bullet->isHit;
    engine::DestroyImmediate(probe);
    return hits;
}

// The result has the length and order of names, so an index into the row's name list is also an
// index into the values. Names {a, b} with only b = 2 given and 0 as otherwise yield {0, 2}. Given
// names that the row does not list are ignored.
template <class T, class Map>
std::vector<T> valuesFor(const std::vector<std::string>& names, const Map& given, T otherwise) {
    std::vector<T> out;
    out.reserve(names.size());
    for (const std::string& name : names) {
        const auto found = given.find(name);
        out.push_back(found == given.end() ? otherwise : found->second);
    }
    return out;
}

}  // namespace

// ----- set-up ---------------------------------------------------------------------------------

void C_HeroScript::setUp(const ScriptSettings& settings) {
    // An unknown kind and a row that configure refuses both fall through to the fallback kind.
    if (auto row = SkillScriptRows::find(settings.kind); row && configure(std::move(row), settings))
        return;
    engine::log::error("skill script of kind \"", settings.kind, "\" plays as ",
                       SkillScriptRows::kFallbackKind);
    // If the fallback is missing or refused as well, row_ stays null and a body ends as soon as it
    // starts.
    if (auto fallback = SkillScriptRows::find(SkillScriptRows::kFallbackKind))
        configure(std::move(fallback), settings);
}

bool C_HeroScript::configure(std::shared_ptr<const SkillScriptRow> row,
                             const ScriptSettings& settings) {
    row_ = nullptr;  // the fields below are the new row's; no body runs until it is taken
    if (!row) return false;
    // Starts from the row's defaults and replaces only the floats that the settings name. defaults
    // runs parallel to floats, so i addresses the same field in both.
    std::vector<float> values = row->defaults;
    for (std::size_t i = 0; i < row->floats.size(); ++i)
        if (const auto found = settings.floats.find(row->floats[i]); found != settings.floats.end())
            values[i] = found->second;
    objects_ = valuesFor(row->objects, settings.objects, std::string());
    vectors_ = valuesFor(row->vectors, settings.vectors, engine::Vec3{});
    floatLists_ = valuesFor(row->floatLists, settings.floatLists, std::vector<float>());
    objectLists_ = valuesFor(row->objectLists, settings.objectLists, std::vector<std::string>());
    // A missing muzzle is logged but still returned as an empty reference, so later muzzles keep
    // their index. Whether it matters is left to validate, which looks only at muzzles that a step
    // uses.
    const auto find = [this, &settings](const std::string& field, const std::string& name) {
        engine::Transform* found = transform()->find(name);
        if (!found)
            engine::log::error("fighter template of ", settings.kind, ": muzzle ", field, " (",
                               name, ") not found");
        return TransformRef(found);
    };
    muzzles_.clear();
    for (const std::string& field : row->muzzles) {
        // A muzzle that the settings do not mention is searched for under its field name.
        const auto named = settings.muzzles.find(field);
        muzzles_.push_back(find(field, named == settings.muzzles.end() ? field : named->second));
    }
    muzzleLists_.clear();
    for (const std::string& field : row->muzzleLists) {
        // The list is added before the settings are consulted, so a field without an entry still
        // takes up its index, as an empty list.
        muzzleLists_.emplace_back();
        if (const auto named = settings.muzzleLists.find(field);
            named != settings.muzzleLists.end())
            for (const std::string& name : named->second)
                muzzleLists_.back().push_back(find(field, name));
    }
    // Needs the object and muzzle arrays filled above. The float values, base times and shield are
    // changed only after this check, so a refused row leaves them alone.
    if (!validate(*row)) return false;
    values_ = std::move(values);
    applyBaseTimes(settings);
    // Configuring again replaces the shield. The reference is cleared as well, because the new row
    // may not have one and Tanked passes on whatever is held here.
    if (shield_.get()) engine::Destroy(shield_.get());
    shield_ = {};
    if (row->shield != SkillStep::kNone &&
        !objects_[static_cast<std::size_t>(row->shield)].empty()) {
        engine::GameObject* shield = engine::GameObject::create("shield " + row->kind);
        shield->transform()->setParent(transform(), false);
        shield->addComponent<ShieldEffect>()->fx = objects_[static_cast<std::size_t>(row->shield)];
        // Created hidden; Tanked hands it to A_Hero::Tanked when it is needed.
        shield->setActive(false);
        shield_ = shield;
    }
    // Comes last: the move empties the local pointer, and a non-null row_ is what allows runBody
    // to start.
    row_ = std::move(row);
    return true;
}

// Checks at set-up the lists and muzzles that runStep later uses without testing, and that one
// animation gives a hit target at most one beaten reaction. It reads the member arrays, so
// configure must have filled them for this same row.
bool C_HeroScript::validate(const SkillScriptRow& row) const {
    const auto refuse = [&row](const std::string& why) {
        engine::log::error("skill script row ", row.kind, " refused: ", why);
        return false;
    };
    for (std::int32_t anim = 2; anim <= 5; ++anim) {
        int reactions = 0;
        for (const SkillStep& step : row.body(anim)) {
            if (step.op == Op::ShootEach) {
                const auto& times = floatLists_[static_cast<std::size_t>(step.times)];
                const auto& muzzles = muzzleLists_[static_cast<std::size_t>(step.muzzles)];
                // runStep picks an element with i % times.size(), which an empty list would turn
                // into a division by zero.
                if (times.empty())
                    return refuse(row.floatLists[static_cast<std::size_t>(step.times)] +
                                  " is empty");
                // The element chosen from the times also indexes the muzzles. With three times and
                // two muzzles, the third target would read past the end. Extra muzzles do no harm.
                if (muzzles.size() < times.size())
                    return refuse(row.muzzleLists[static_cast<std::size_t>(step.muzzles)] +
                                  " is shorter than " +
                                  row.floatLists[static_cast<std::size_t>(step.times)]);
                for (const TransformRef& muzzle : muzzles)
                    if (!muzzle.get()) return refuse("a muzzle is missing");
            } else if (step.op == Op::ShootOneEach) {
                const auto& muzzles = muzzleLists_[static_cast<std::size_t>(step.muzzles)];
                // Here the muzzles themselves are cycled by remainder, so one is enough for any
                // number of targets.
                if (muzzles.empty())
                    return refuse(row.muzzleLists[static_cast<std::size_t>(step.muzzles)] +
                                  " is empty");
                for (const TransformRef& muzzle : muzzles)
                    if (!muzzle.get()) return refuse("a muzzle is missing");
            } else if (step.op == Op::Volleys) {
                const auto& times = floatLists_[static_cast<std::size_t>(step.times)];
                // Parallel bullet and time lists need an element; one bullet's list may be empty.
                if (times.empty() && step.bullets != SkillStep::kNone)
                    return refuse(row.floatLists[static_cast<std::size_t>(step.times)] +
                                  " is empty");
                // volleyBullet reads the bullet at the same index as the time, so there must be at
                // least one bullet per time.
                if (step.bullets != SkillStep::kNone &&
                    objectLists_[static_cast<std::size_t>(step.bullets)].size() < times.size())
                    return refuse(row.objectLists[static_cast<std::size_t>(step.bullets)] +
                                  " is shorter than " +
                                  row.floatLists[static_cast<std::size_t>(step.times)]);
                if (!muzzles_[static_cast<std::size_t>(step.muzzle)].get())
                    return refuse(row.muzzles[static_cast<std::size_t>(step.muzzle)] +
                                  " is missing");
                // Every volley that plays the reaction gives the targets one more.
                for (std::size_t i = 0; i < times.size(); ++i)
                    if (bulletHits(volleyBullet(step, i))) ++reactions;
                // The reactions were counted per volley just above; the common check below would
                // count step.object once more.
                continue;
            } else if (isShot(step.op) && !muzzles_[static_cast<std::size_t>(step.muzzle)].get()) {
                return refuse(row.muzzles[static_cast<std::size_t>(step.muzzle)] + " is missing");
            }
            // Effects on buff targets are left out, since the limit concerns only the fighters
            // being hit.
            const bool hitStep =
                (step.op == Op::FxHit || step.op == Op::FxHitOne) && step.hit && !step.onBuffs;
            const bool hittingShot =
                isShot(step.op) && bulletHits(objects_[static_cast<std::size_t>(step.object)]);
            if (hitStep || hittingShot) ++reactions;
        }
        // An FxHit step with its hit flag plus one shot whose bullet hits makes 2 and is refused,
        // as are two volleys of such a bullet.
        if (reactions > 1)
            return refuse("animation " + std::to_string(anim) +
                          " gives a hit target two beaten reactions");
    }
    return true;
}

void C_HeroScript::applyBaseTimes(const ScriptSettings& settings) {
    struct Base {
        const char* name;
        float* field;
    };
    const Base bases[] = {
        {"timeAn2", &timeAn2}, {"timeS2", &timeS2},   {"timeE2", &timeE2},   {"timeAn3", &timeAn3},
        {"timeS3", &timeS3},   {"timeE3", &timeE3},   {"timeAn4", &timeAn4}, {"timeS4", &timeS4},
        {"timeE4", &timeE4},   {"timeAn5", &timeAn5}, {"timeS5", &timeS5},   {"timeE5", &timeE5},
        {"time5dd", &time5dd}, {"time5da", &time5da},
    };
    // A time that the settings leave out keeps the value its field already has.
    for (const Base& base : bases)
        if (const auto found = settings.floats.find(base.name); found != settings.floats.end())
            *base.field = found->second;
}

const std::string& C_HeroScript::kind() const {
    static const std::string none;
    return row_ ? row_->kind : none;
}

float C_HeroScript::floatField(std::string_view name) const {
    return row_ ? value(SkillScriptRow::indexOf(row_->floats, name)) : 0.0f;
}

void C_HeroScript::Tanked() {
    A_Hero::Tanked(shield_.get());
}

// ----- bodies ---------------------------------------------------------------------------------

engine::Routine C_HeroScript::body(std::int32_t anim) {
    return runBody(engine::ObjRef<C_HeroScript>(this), anim);
}

// Holds the script by reference and the row by shared pointer. The fighter may be destroyed while
// a step waits, and configure may replace row_; the local pointer keeps the steps being walked
// alive in either case.
engine::Routine C_HeroScript::runBody(engine::ObjRef<C_HeroScript> self, std::int32_t anim) {
    C_HeroScript* script = self.get();
    if (!script || !script->row_) co_return;
    const std::shared_ptr<const SkillScriptRow> row = script->row_;
    for (const SkillStep& step : row->body(anim)) {
        // Fetched again for each step, because the one before may have waited.
        if (!(script = self.get())) co_return;
        // Without targets every step placed by the first target or the centre is left out.
        if (step.needsTargets() && hitTargets().empty()) continue;
        // Awaited, so the following steps start only once this mirror step has finished. Mirror
        // and MirrorAfter go through runStep, which does not wait for them.
        if (step.op == Op::MirrorBefore) {
            co_await script->mirrorBefore(step, anim);
        } else if (step.op == Op::Wait) {
            co_await BattleTime::wait(script->value(step.at));
        } else if (step.op == Op::FxLater) {
            // Started on its own and not awaited: the delay counts from now while the body goes
            // straight on to the next step.
            engine::scheduler().start(fxLater(self, step));
        } else {
            script->runStep(step, anim);
        }
    }
}

// Takes the first hit target, so the list must not be empty when this is called.
engine::RoutineHandle C_HeroScript::mirrorBefore(const SkillStep& step, std::int32_t anim) {
    return SkillSteps::current().checkChaotic2(
        hero, hitTargets().front(), *mirrorStartOf(mirrorAnimation(step, anim)), step.pos34);
}

std::int32_t C_HeroScript::mirrorAnimation(const SkillStep& step, std::int32_t anim) {
    // 0 stands for the animation being played. A step of animation 4 with mirrorOf 2 uses the
    // mirror times of animation 2.
    return step.mirrorOf != 0 ? step.mirrorOf : anim;
}

// The step is passed by value because this routine can outlast the body whose row it came from.
engine::Routine C_HeroScript::fxLater(engine::ObjRef<C_HeroScript> self, SkillStep step) {
    C_HeroScript* script = self.get();
    if (!script) co_return;
    co_await BattleTime::wait(script->value(step.at));
    if (!(script = self.get())) co_return;
    const std::string& fx = script->objects_[static_cast<std::size_t>(step.object)];
    // Without a place, each hit target gets its own effect, and dead ones get the objectDead
    // variant. With a place, a single effect is created there for this fighter.
    if (step.place == Place::None) {
        const std::string& fxDead = script->objects_[static_cast<std::size_t>(step.objectDead)];
        const Fighters targets = hitTargets();  // the list as it stands after the wait
        for (const SkillSteps::Fighter& target : targets)
            SkillSteps::current().createFx(target, isDead(target) ? fxDead : fx, true, false, {});
        co_return;
    }
    // The placement is taken now, from the targets where they stand after the wait.
    if (hitTargets().empty()) co_return;
    SkillSteps::current().createFx(script->hero, fx, true, true,
                                   script->placement(step, script->transform()->position()));
}

// Hands one step to SkillSteps without waiting; delays travel along as arguments. Several cases
// take targets.front() or call placement, so the body must already have skipped steps that need
// targets when there are none.
void C_HeroScript::runStep(const SkillStep& step, std::int32_t anim) {
    SkillSteps& steps = SkillSteps::current();
    const Fighters& targets = step.onBuffs ? buffTargets() : hitTargets();
    static const std::string noObject;
    // A step may leave out its object or offset; an empty path or a zero vector then stands in, so
    // that kNone is not used as an index.
    const std::string& object = step.object == SkillStep::kNone
                                    ? noObject
                                    : objects_[static_cast<std::size_t>(step.object)];
    const engine::Vec3 offset = step.offset == SkillStep::kNone
                                    ? engine::Vec3{}
                                    : vectors_[static_cast<std::size_t>(step.offset)];
    switch (step.op) {
        case Op::Mirror:
            steps.checkChaotic(hero, targets.front(), *mirrorStartOf(mirrorAnimation(step, anim)),
                               *mirrorEndOf(mirrorAnimation(step, anim)), step.pos34);
            break;
        case Op::MirrorAfter:
            steps.checkChaotic2(hero, targets.front(), *mirrorEndOf(mirrorAnimation(step, anim)),
                                step.pos34);
            break;
        case Op::DarkScreen:
            steps.darkScreen(hero, time5dd, time5da, targets);
            break;
        case Op::Move:
            // The origin is the fighter's own position, so a line placement is measured from where
            // it stands now.
            steps.moveTo(transform(), placement(step, transform()->position()), value(step.ds),
                         value(step.df), value(step.dm), step.comesBack);
            break;
        case Op::FxHit:
            steps.fxHit(targets, object, value(step.at), step.hit, value(step.reactionAfter),
                        knockOf(step));
            break;
        case Op::FxHitOne:
            steps.fxHitOne(targets, transform(), placement(step, transform()->position()), object,
                           value(step.at), step.hit, value(step.reactionAfter));
            break;
        case Op::Shoot:
            steps.shoot(object, muzzleOf(step), targets, step.rotate, value(step.at),
                        value(step.flight), offset);
            break;
        case Op::ShootScale:
            steps.shootScale(object, muzzleOf(step), targets, step.rotate, value(step.at), offset);
            break;
        case Op::ShootOne: {
            // Here the origin is the muzzle, so a line placement starts where the bullet leaves
            // and not at the fighter's own position.
            const TransformRef muzzle = muzzleOf(step);
            steps.shootOne(object, muzzle, targets.front(), placement(step, muzzle->position()),
                           step.sound, value(step.at), value(step.flight), step.rotate, offset,
                           step.withTargetList ? targets : noFighters());
            break;
        }
        case Op::ShootOneScale: {
            const TransformRef muzzle = muzzleOf(step);
            steps.shootOneScale(object, muzzle, targets.front(),
                                placement(step, muzzle->position()), step.rotate, value(step.at),
                                offset);
            break;
        }
        case Op::ShootEach: {
            const auto& times = floatLists_[static_cast<std::size_t>(step.times)];
            const auto& muzzles = muzzleLists_[static_cast<std::size_t>(step.muzzles)];
            for (std::size_t i = 0; i < targets.size(); ++i) {
                // Times and muzzles are reused in turn when there are more targets than times:
                // five targets and three times give elements 0, 1, 2, 0, 1. Each target is passed
                // as a list of one, so each shot has a single target.
                const std::size_t element = i % times.size();
                steps.shoot(object, muzzles[element], Fighters{targets[i]}, step.rotate,
                            times[element], value(step.flight), offset);
            }
            break;
        }
        case Op::ShootOneEach: {
            const auto& muzzles = muzzleLists_[static_cast<std::size_t>(step.muzzles)];
            for (std::size_t i = 0; i < targets.size(); ++i) {
                const TransformRef& muzzle = muzzles[i % muzzles.size()];
                // Only the first shot has the sound flag set, so several targets do not repeat it.
                // Each bullet is aimed at its own target's present position.
                steps.shootOne(object, muzzle, targets[i], positionOf(targets[i]), i == 0,
                               value(step.at), value(step.flight), step.rotate, offset,
                               noFighters());
            }
            break;
        }
        case Op::Volleys: {
            const auto& times = floatLists_[static_cast<std::size_t>(step.times)];
            // One volley per time, each at the whole target list. The loop does not wait; the
            // times themselves space the volleys.
            for (std::size_t i = 0; i < times.size(); ++i)
                steps.shoot(volleyBullet(step, i), muzzleOf(step), targets, step.rotate, times[i],
                            value(step.flight), offset);
            break;
        }
        case Op::Vibrate:
            steps.vibrate(value(step.at));
            break;
        case Op::MirrorBefore:
        case Op::Wait:
        case Op::FxLater:
            break;  // the body runs these itself
    }
}

// Without a bullet list all volleys share step.object. With one, element must be below the number
// of times, which validate has matched against the list.
const std::string& C_HeroScript::volleyBullet(const SkillStep& step, std::size_t element) const {
    if (step.bullets == SkillStep::kNone) return objects_[static_cast<std::size_t>(step.object)];
    return objectLists_[static_cast<std::size_t>(step.bullets)][element];
}

// A step without a knock vector yields a default Knock. Otherwise the three floats go through
// value, so any left out become 0.
SkillSteps::Knock C_HeroScript::knockOf(const SkillStep& step) const {
    if (step.knock == SkillStep::kNone) return {};
    return {true, value(step.knockDs), value(step.knockDf), value(step.knockDm),
            vectors_[static_cast<std::size_t>(step.knock)]};
}

// An omitted or out-of-range index reads as 0, so steps can leave out delays and distances. A
// negative index becomes huge in the cast and is caught by the same test.
float C_HeroScript::value(std::int16_t index) const {
    return index == SkillStep::kNone || static_cast<std::size_t>(index) >= values_.size()
               ? 0.0f
               : values_[static_cast<std::size_t>(index)];
}

C_HeroScript::TransformRef C_HeroScript::muzzleOf(const SkillStep& step) const {
    return muzzles_[static_cast<std::size_t>(step.muzzle)];
}

// Works out where a step takes place. origin is the start of the line placements and the result
// when the step has no place. The hit targets must not be empty, whatever the place, because side
// and centre are computed first. They are used even for a step that acts on the buff targets.
engine::Vec3 C_HeroScript::placement(const SkillStep& step, engine::Vec3 origin) const {
    const Fighters& targets = hitTargets();
    const bool right = skill_support::onRight(targets.front());
    const engine::Vec3 centre = C_LibSkill::GHero(*transform(), targets);
    const float dis = value(step.dis);
    switch (step.place) {
        case Place::First:
            return positionOf(targets.front());
        case Place::DisXFirst:
            return C_LibSkill::DisX(positionOf(targets.front()), dis, right);
        case Place::DisXCentre:
            return C_LibSkill::DisX(centre, dis, right);
        case Place::DisOffsetCentre:
            return C_LibSkill::DisOffset(centre, vectors_[static_cast<std::size_t>(step.offset)],
                                         right);
        // Measured from DisMid instead of the targets' centre, though the side still comes from
        // the first target.
        case Place::DisOffsetMid:
            return C_LibSkill::DisOffset(C_LibSkill::DisMid(0, right),
                                         vectors_[static_cast<std::size_t>(step.offset)], right);
        case Place::Centre:
            return centre;
        case Place::LineFromSelf:
        case Place::LineFromMuzzle:
            // dis is added to the distance from origin to centre. With origin (0, 0), centre (6,
            // 8) and dis 2, the length passed is 12; a dis of 0 passes exactly the distance to the
            // centre.
            return C_LibSkill::DisABC(centre, origin, dis + planeDistance(origin, centre));
        case Place::None:
            break;
    }
    return origin;
}
