/*
 * Resolves fighter handles and prepares skill instances for the side a fighter stands on. Side and
 * object lookups go through one resolver and check its result for null, so a handle whose fighter
 * is gone yields a default instead of a crash.
 */
#include "battle/SkillSupport.h"

#include "battle/C_Effect.h"
#include "battle/I_HeroControl.h"
#include "battle/PlayGame.h"
#include "data/M_Character.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/C_PlaySoundSpineAnim.h"

namespace skill_support {

I_HeroControl* fighter(const Fighter& view) {
    return PlayGame::hero(view);
}

engine::GameObject* objectOf(const Fighter& view) {
    I_HeroControl* hero = fighter(view);
    return hero ? hero->GetGameObject() : nullptr;
}

bool onRight(const Fighter& view) {
    const I_HeroControl* hero = fighter(view);
    return hero && hero->character().team == 1;
}

engine::Vec3 mirrored(engine::Vec3 offset, bool right) {
    // Offsets are therefore written for the right side: (2, 1, 0) stays as it is there and becomes
    // (-2, 1, 0) on the left.
    return {right ? offset.x : -offset.x, offset.y, offset.z};
}

engine::GameObject* spawn(std::string_view templatePath, engine::Transform* parent) {
    // An empty path returns null without a log entry; only a named template that can't be found is
    // an error.
    if (templatePath.empty()) return nullptr;
    const engine::Template* source = QuickFunction::getAssetPref(templatePath);
    if (!source) {
        engine::log::error("skill effect template ", templatePath, " is missing");
        return nullptr;
    }
    return engine::Instantiate(source, parent);
}

void giveSound(engine::GameObject& instance) {
    if (!instance.getComponent<C_PlaySoundSpineAnim>())
        instance.addComponent<C_PlaySoundSpineAnim>();
}

void turnForSide(engine::GameObject& instance, const Fighter& view) {
    if (!onRight(view)) return;
    // Instances without a C_Effect are left as they are.
    if (C_Effect* effect = instance.getComponent<C_Effect>()) effect->NoScale();
}

}  // namespace skill_support
