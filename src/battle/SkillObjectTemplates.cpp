#include "battle/SkillObjectTemplates.h"

#include <algorithm>
#include <map>
#include <vector>

#include "battle/C_Bullet.h"
#include "battle/C_Effect.h"
#include "battle/animations/FighterScriptSettings.h"
#include "battle/animations/SkillScriptRows.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/world/SpriteRenderer.h"
#include "shell/C_ParticleSystemAutoDestroy.h"

namespace {

using Kind = SkillObjectTemplates::Kind;
using Op = SkillStep::Op;

bool isBeam(Op op) {
    return op == Op::ShootScale || op == Op::ShootOneScale;
}

bool fires(Op op) {
    return op == Op::Shoot || op == Op::ShootOne || op == Op::ShootEach || op == Op::ShootOneEach ||
           op == Op::Volleys || isBeam(op);
}

/// The body lands its hits itself, so its bullets must not.
bool hitsOnItsOwn(const std::vector<SkillStep>& body) {
    return std::any_of(body.begin(), body.end(), [](const SkillStep& step) {
        return (step.op == Op::FxHit || step.op == Op::FxHitOne) && step.hit && !step.onBuffs;
    });
}

Kind shotKind(Op op, bool hits) {
    if (isBeam(op)) return hits ? Kind::HittingBeam : Kind::Beam;
    return hits ? Kind::HittingBullet : Kind::Bullet;
}

/// The bullets a firing step takes: its one bullet, or its volleys' list.
std::vector<std::string> bulletsOf(const SkillStep& step, const SkillScriptRow& row,
                                   const ScriptSettings& settings) {
    std::vector<std::string> paths;
    if (step.object != SkillStep::kNone) {
        const auto found =
            settings.objects.find(row.objects[static_cast<std::size_t>(step.object)]);
        if (found != settings.objects.end()) paths.push_back(found->second);
    }
    if (step.bullets != SkillStep::kNone) {
        const auto found =
            settings.objectLists.find(row.objectLists[static_cast<std::size_t>(step.bullets)]);
        if (found != settings.objectLists.end())
            paths.insert(paths.end(), found->second.begin(), found->second.end());
    }
    return paths;
}

/// Volleys that share one bullet would give each target one reaction per volley.
bool sharedVolleys(const SkillStep& step, const SkillScriptRow& row,
                   const ScriptSettings& settings) {
    if (step.op != Op::Volleys || step.bullets != SkillStep::kNone) return false;
    const auto times =
        settings.floatLists.find(row.floatLists[static_cast<std::size_t>(step.times)]);
    return times != settings.floatLists.end() && times->second.size() > 1;
}

/// The step whose first bullet plays the hit in a body without a hit step: the first single
/// shot, else the first volleys that give one reaction; null when the body owes none.
const SkillStep* hittingStep(const std::vector<SkillStep>& body, const SkillScriptRow& row,
                             const ScriptSettings& settings) {
    if (hitsOnItsOwn(body)) return nullptr;
    const SkillStep* volleys = nullptr;
    for (const SkillStep& step : body) {
        if (!fires(step.op)) continue;
        if (step.op != Op::Volleys) return &step;
        if (!volleys && !sharedVolleys(step, row, settings)) volleys = &step;
    }
    return volleys;
}

/// Every template path a kind's settings give, with the kind its row's steps make of it: in an
/// animation without a hit step one bullet plays the hit, the others do not.
void collect(const SkillScriptRow& row, const ScriptSettings& settings,
             std::map<std::string, Kind>& out) {
    for (const auto& [field, path] : settings.objects)
        if (field.starts_with("fx") && !path.empty()) out.emplace(path, Kind::Effect);
    for (std::int32_t anim = 2; anim <= 5; ++anim) {
        const auto& body = row.body(anim);
        const SkillStep* hitter = hittingStep(body, row, settings);
        for (const SkillStep& step : body) {
            if (!fires(step.op)) continue;
            bool hits = &step == hitter;
            for (const std::string& path : bulletsOf(step, row, settings)) {
                if (path.empty()) continue;
                out.emplace(path, shotKind(step.op, hits));
                hits = false;
            }
        }
    }
}

engine::GameObject* picture(const engine::Template& source) {
    engine::GameObject* root = engine::GameObject::create(source.path());
    auto* sprite = root->addComponent<engine::SpriteRenderer>();
    sprite->setSprite(source.path());
    sprite->setSortingOrder(SkillObjectTemplates::kSortingOrder);
    return root;
}

void removesItself(engine::GameObject& object) {
    object.addComponent<C_ParticleSystemAutoDestroy>()->time = SkillObjectTemplates::kLifetime;
}

engine::GameObject* build(const engine::Template& source, Kind kind) {
    engine::GameObject* root = picture(source);
    if (kind == Kind::Effect) {
        root->addComponent<C_Effect>()->isScale = true;
        removesItself(*root);
        return root;
    }
    auto* bullet = root->addComponent<C_Bullet>();
    bullet->speed = SkillObjectTemplates::kBulletSpeed;
    bullet->isHit = kind == Kind::HittingBullet || kind == Kind::HittingBeam;
    if (kind == Kind::Beam || kind == Kind::HittingBeam) removesItself(*root);
    return root;
}

}  // namespace

void SkillObjectTemplates::add(const std::string& path, Kind kind) {
    engine::Templates::add(path,
                           [kind](const engine::Template& source) { return build(source, kind); });
}

void SkillObjectTemplates::registerAll() {
    std::map<std::string, Kind> paths;
    for (const std::string& kind : FighterScriptSettings::kinds())
        if (const auto row = SkillScriptRows::find(kind))
            collect(*row, FighterScriptSettings::find(kind), paths);
    for (const auto& [path, kind] : paths)
        if (!engine::Templates::has(path)) add(path, kind);
}
