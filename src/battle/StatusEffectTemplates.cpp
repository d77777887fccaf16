#include "battle/StatusEffectTemplates.h"

#include <string>

#include "battle/SkillObjectTemplates.h"
#include "data/C_Params.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/SpriteRenderer.h"

namespace {

// A hard effect covers the model's upper half; the model's box is 1.4 units.
constexpr float kHardScale = 0.7f;
constexpr engine::Vec3 kHardPlace{0.0f, 0.35f, 0.0f};
// A soft effect on the panel sits beside its bars, in the panel's canvas units.
constexpr engine::Vec2 kSoftSize{28.0f, 28.0f};
constexpr engine::Vec2 kSoftPlace{-95.0f, 0.0f};

/// On the model, drawn over it: the picture the template's path names.
engine::GameObject* hardEffect(const engine::Template& source) {
    engine::GameObject* root = engine::GameObject::create(std::string(source.path()));
    root->transform()->setLocalScale({kHardScale, kHardScale, 1.0f});
    root->transform()->setLocalPosition(kHardPlace);
    auto* picture = root->addComponent<engine::SpriteRenderer>();
    picture->setSprite(source.path());
    picture->setSortingOrder(SkillObjectTemplates::kSortingOrder);
    return root;
}

/// On the bar panel's canvas, beside the bars.
engine::GameObject* softEffect(const engine::Template& source) {
    engine::GameObject* root =
        engine::GameObject::create<engine::RectTransform>(std::string(source.path()));
    auto* rect = static_cast<engine::RectTransform*>(root->transform());
    rect->setSizeDelta(kSoftSize);
    rect->setAnchoredPosition(kSoftPlace);
    auto* picture = root->addComponent<engine::Image>();
    picture->setSprite(source.path());
    picture->setRaycastTarget(false);
    return root;
}

}  // namespace

void StatusEffectTemplates::registerAll() {
    for (const auto& [id, effect] : C_Params::Effect) {
        const bool hard = effect.effectCategory == C_Enum::EffectCategory::HARD;
        const bool onHero = effect.effectCategory == C_Enum::EffectCategory::SOFT &&
                            effect.effectDisplay == C_Enum::EffectDisplay::HERO;
        if (!hard && !onHero) continue;
        const std::string path = std::string(hard ? kHardFolder : kSoftFolder) + "/" + id;
        if (!engine::Templates::has(path))
            engine::Templates::add(path, hard ? &hardEffect : &softEffect);
    }
}
