#pragma once
// A battle fighter with a stand-in skill script: a model with a state machine (idle
// "animation1", "anim2".."anim7" to clips that return to idle, death excepted), skeleton,
// speed and renderer, and the product's own bar panel with its labels.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/A_Hero.h"
#include "battle/C_Hero.h"
#include "battle/C_UIHero.h"
#include "battle/FighterPanelTemplate.h"
#include "battle/PlayGame.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "platform/world/SpriteRenderer.h"
#include "shell/C_TimeScaleSpineAnim.h"
#include "shell/GameManager.h"

namespace fighter_build {

/// A skill script that stays busy for `length` game seconds and then lands the skill on the
/// current targets (hits) and buff targets through their reactions.
class StandInScript : public A_Hero {
public:
    float length = 0.4f;
    std::vector<std::int32_t> played;
    engine::ObjRef<engine::GameObject> shield;

    bool IsPlay() override { return !busy_; }
    void Play(std::int32_t anim) override {
        played.push_back(anim);
        if (anim < 2 || anim > 5) return;
        busy_ = true;
        engine::scheduler().start(land(engine::ObjRef<StandInScript>(this)));
    }
    void Tanked() override { A_Hero::Tanked(shield.get()); }

protected:
    engine::Routine _Anim2() override { return noBody(); }
    engine::Routine _Anim3() override { return noBody(); }
    engine::Routine _Anim4() override { return noBody(); }
    engine::Routine _Anim5() override { return noBody(); }

private:
    static engine::Routine noBody() { co_return; }
    static engine::Routine land(engine::ObjRef<StandInScript> self) {
        const float length = self->length;
        co_await engine::WaitForSeconds(length / GameManager::instance->myTimeScale);
        StandInScript* script = self.get();
        if (!script) co_return;
        if (PlayGame* playback = PlayGame::instance) {
            const auto hits = playback->targets;
            const auto buffs = playback->targetBuffs;
            for (const auto& target : hits)
                if (I_HeroControl* fighter = PlayGame::hero(target)) fighter->_Beaten(false, false);
            for (const auto& target : buffs)
                if (I_HeroControl* fighter = PlayGame::hero(target)) fighter->_Beaten(true, false);
        }
        script->busy_ = false;
    }
    bool busy_ = false;
};

constexpr engine::AnimTicks kClip = 300'000;  // 0.3 s per animation clip

inline std::shared_ptr<const engine::AnimatorControllerDef> controller() {
    static const auto def = [] {
        auto made = std::make_shared<engine::AnimatorControllerDef>();
        made->name = "fighter";
        engine::AnimatorStateDef idle;
        idle.name = "animation1";
        idle.clip = {"animation1", 1'000'000, true, {}};
        made->states.push_back(idle);
        made->defaultState = "animation1";
        for (int n = 2; n <= 7; ++n) {
            const std::string name = "animation" + std::to_string(n);
            const std::string trigger = "anim" + std::to_string(n);
            made->parameters.push_back({trigger, engine::AnimatorParameterType::Trigger, 0});
            engine::AnimatorStateDef state;
            state.name = name;
            state.clip = {name, kClip, false, {}};
            made->states.push_back(state);
            engine::AnimatorTransitionDef to;
            to.to = name;
            to.conditions = {{trigger, engine::AnimatorConditionMode::If, 0}};
            made->transitions.push_back(to);
            if (n == 6) continue;  // death holds its last pose
            engine::AnimatorTransitionDef back;
            back.from = name;
            back.to = "animation1";
            back.exitTime = 1.0;
            made->transitions.push_back(back);
        }
        return made;
    }();
    return def;
}

/// Every label shown under a panel's label parent, in creation order: labels leave on their
/// own after their second of game time, and those that have left still count. Put it on the
/// label parent; it looks each frame and whenever asked.
class LabelLog : public engine::Behaviour {
public:
    struct Shown {
        std::string kind;  // the label's template path
        std::string text;  // "" for a label that shows a picture
    };

    const std::vector<Shown>& shown() {
        record();
        return shown_;
    }

    /// The log on `panel`'s label parent, added on first use.
    static LabelLog& of(C_UIHero& panel) {
        engine::GameObject* parent = panel.texts->gameObject();
        auto* log = parent->getComponent<LabelLog>();
        return log ? *log : *parent->addComponent<LabelLog>();
    }

protected:
    void LateUpdate() override { record(); }

private:
    void record() {
        for (engine::Transform* child : transform()->children()) {
            engine::GameObject* label = child->gameObject();
            // A label that has left stays a child until the end of its frame.
            if (!engine::ObjRef<engine::GameObject>(label).get()) continue;
            if (std::find_if(seen_.begin(), seen_.end(), [label](const auto& ref) {
                    return ref.get() == label;
                }) != seen_.end())
                continue;
            seen_.emplace_back(label);
            const auto* text = label->getComponent<engine::Text>();
            shown_.push_back({label->name(), text ? text->text() : ""});
        }
    }
    std::vector<engine::ObjRef<engine::GameObject>> seen_;
    std::vector<Shown> shown_;
};

/// Registers the label, status-icon and marker templates the product's panel uses.
inline void registerPanelTemplates() {
    FighterPanelTemplate::registerAll();
}

/// A fighter under `parent` (a battle anchor, or none for a display model) with a skill
/// script of type Script.
template <class Script = StandInScript>
C_Hero* buildFighter(const std::string& name, engine::Transform* parent = nullptr) {
    engine::GameObject* root = engine::GameObject::create(name);
    if (parent) root->transform()->setParent(parent, false);
    root->addComponent<Script>();
    engine::GameObject* model = engine::GameObject::create("anim");
    model->transform()->setParent(root->transform(), false);
    auto* animator = model->addComponent<engine::Animator>();
    animator->setController(controller());
    auto* skeleton = model->addComponent<engine::SkeletonAnimation>();
    model->addComponent<C_TimeScaleSpineAnim>()->anim = skeleton;
    model->addComponent<engine::SpriteRenderer>();
    C_UIHero* panel = FighterPanelTemplate::build(*root->transform());
    LabelLog::of(*panel);
    // The view comes last so that it finds its parts when it wakes.
    root->setActive(false);
    auto* view = root->addComponent<C_Hero>();
    view->anim = animator;
    view->UIHero = panel;
    root->setActive(true);
    return view;
}

}  // namespace fighter_build
