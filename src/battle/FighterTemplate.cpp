#include "battle/FighterTemplate.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/C_Hero.h"
#include "battle/C_UIHero.h"
#include "battle/FighterPanelTemplate.h"
#include "battle/FighterTap.h"
#include "battle/PlayGame.h"
#include "battle/SkillObjectTemplates.h"
#include "battle/StatusEffectTemplates.h"
#include "battle/animations/C_HeroScript.h"
#include "battle/animations/FighterScriptSettings.h"
#include "battle/animations/SkillScriptRows.h"
#include "data/GameManagerTables.h"
#include "data/QuickFunction.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/SpriteRenderer.h"
#include "shell/C_TimeScaleSpineAnim.h"

namespace {

constexpr engine::AnimTicks kIdleClip = 1'000'000;
constexpr engine::AnimTicks kSkillClip = 800'000;  // covers a melee dash and its return
constexpr engine::AnimTicks kHitClip = 300'000;
constexpr std::int32_t kFirstAnimation = 2, kLastAnimation = 7, kDeath = 6, kHit = 7;
constexpr float kModelScale = 1.4f;
// Muzzles stand in front of the model at hand height, one above the other.
constexpr engine::Vec3 kFirstMuzzle{0.6f, 0.3f, 0.0f};
constexpr float kMuzzleStep = 0.25f;

std::string animationName(std::int32_t n) {
    return "animation" + std::to_string(n);
}

engine::AnimTicks clipLength(std::int32_t n) {
    return n == kHit ? kHitClip : kSkillClip;
}

std::shared_ptr<const engine::AnimatorControllerDef> fighterController() {
    static const auto def = [] {
        auto made = std::make_shared<engine::AnimatorControllerDef>();
        made->name = "fighter";
        engine::AnimatorStateDef idle;
        idle.name = C_Hero::kIdleClip;
        idle.clip = {C_Hero::kIdleClip, kIdleClip, true, {}};
        made->states.push_back(idle);
        made->defaultState = C_Hero::kIdleClip;
        for (std::int32_t n = kFirstAnimation; n <= kLastAnimation; ++n) {
            const std::string name = animationName(n);
            const std::string trigger = "anim" + std::to_string(n);
            made->parameters.push_back({trigger, engine::AnimatorParameterType::Trigger, 0});
            engine::AnimatorStateDef state;
            state.name = name;
            state.clip = {name, clipLength(n), false, {}};
            made->states.push_back(state);
            engine::AnimatorTransitionDef to;
            to.to = name;
            to.conditions = {{trigger, engine::AnimatorConditionMode::If, 0}};
            made->transitions.push_back(to);
            if (n == kDeath) continue;  // death holds its last pose
            engine::AnimatorTransitionDef back;
            back.from = name;
            back.to = C_Hero::kIdleClip;
            back.exitTime = 1.0;
            made->transitions.push_back(back);
        }
        return made;
    }();
    return def;
}

std::shared_ptr<const engine::SkeletonDataDef> fighterSkeleton() {
    static const auto def = [] {
        auto made = std::make_shared<engine::SkeletonDataDef>();
        made->name = "fighter";
        made->animations.push_back(
            {.name = C_Hero::kIdleClip, .length = kIdleClip, .loop = true, .events = {}});
        for (std::int32_t n = kFirstAnimation; n <= kLastAnimation; ++n)
            made->animations.push_back(
                {.name = animationName(n), .length = clipLength(n), .loop = false, .events = {}});
        return made;
    }();
    return def;
}

/// The model: its object carries the state machine, the skeleton and the renderer the view
/// flashes; named after the kind, which the stand-in box shows.
engine::Animator* buildModel(engine::GameObject& root, std::string_view kind) {
    engine::GameObject* model = engine::GameObject::create(std::string(kind));
    model->transform()->setParent(root.transform(), false);
    model->transform()->setLocalScale({kModelScale, kModelScale, 1.0f});
    auto* animator = model->addComponent<engine::Animator>();
    animator->setController(fighterController());
    auto* skeleton = model->addComponent<engine::SkeletonAnimation>();
    skeleton->setSkeletonData(fighterSkeleton());
    skeleton->setAnimation(0, C_Hero::kIdleClip, true);
    model->addComponent<C_TimeScaleSpineAnim>()->anim = skeleton;
    model->addComponent<engine::SpriteRenderer>();
    model->addComponent<engine::BoxCollider2D>();  // the hit area: the model's box
    model->addComponent<FighterTap>();
    return animator;
}

/// The child objects the kind's script fires from, by the names its settings give.
void buildMuzzles(engine::GameObject& root, const ScriptSettings& settings) {
    const auto row = SkillScriptRows::find(settings.kind);
    if (!row) return;
    std::vector<std::string> names;
    for (const std::string& field : row->muzzles) {
        const auto named = settings.muzzles.find(field);
        names.push_back(named == settings.muzzles.end() ? field : named->second);
    }
    for (const auto& [field, list] : settings.muzzleLists)
        names.insert(names.end(), list.begin(), list.end());
    float height = 0.0f;
    for (const std::string& name : names) {
        if (root.transform()->find(name)) continue;
        engine::GameObject* muzzle = engine::GameObject::create(name);
        muzzle->transform()->setParent(root.transform(), false);
        muzzle->transform()->setLocalPosition(kFirstMuzzle + engine::Vec3{0.0f, height, 0.0f});
        height += kMuzzleStep;
    }
}

/// The heroes, creeps, bosses and mission bosses of the character tables: each stands in a
/// fight as its own figure.
std::vector<std::string> tableKinds() {
    std::vector<std::string> kinds;
    const GameManagerTables* tables = GameManagerTables::instance;
    if (!tables) return kinds;
    const auto add = [&kinds](const auto& dictionary) {
        for (const auto& [id, kind] : dictionary) kinds.push_back(id);
    };
    add(tables->herosDic);
    add(tables->creepsDic);
    add(tables->bossesDic);
    add(tables->mbossesDic);
    return kinds;
}

}  // namespace

std::string_view FighterTemplate::kindOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

engine::GameObject* FighterTemplate::build(const engine::Template& source) {
    const std::string_view kind = kindOf(source.path());
    // A kind without a script of its own plays the fallback kind's, in its own figure.
    const ScriptSettings settings = FighterScriptSettings::find(
        FighterScriptSettings::has(kind) ? kind : kindOf(PlayGame::kFallbackHero));
    engine::GameObject* root = engine::GameObject::create("Hero" + std::string(kind));
    auto* script = root->addComponent<C_HeroScript>();
    engine::Animator* animator = buildModel(*root, kind);
    buildMuzzles(*root, settings);
    script->setUp(settings);
    C_UIHero* panel = FighterPanelTemplate::build(*root->transform());
    // The view comes last, bound before it wakes, so that it finds its parts.
    root->setActive(false);
    auto* view = root->addComponent<C_Hero>();
    view->anim = animator;
    view->UIHero = panel;
    animator->gameObject()->getComponent<FighterTap>()->fighter = view;
    root->setActive(true);
    return root;
}

void FighterTemplate::registerAll() {
    SkillObjectTemplates::registerAll();
    FighterPanelTemplate::registerAll();
    StatusEffectTemplates::registerAll();
    std::vector<std::string> kinds = FighterScriptSettings::kinds();
    const std::vector<std::string> tables = tableKinds();
    kinds.insert(kinds.end(), tables.begin(), tables.end());
    for (const std::string& kind : kinds) {
        const auto path = QuickFunction::pathWithId(kFolder, kind);
        if (path && !engine::Templates::has(*path)) engine::Templates::add(*path, &build);
    }
}
