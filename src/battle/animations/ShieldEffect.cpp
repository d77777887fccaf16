/*
 * Shows a shield's effect on another fighter, taking the effect path from the shield's component
 * and the target from the parent's object.
 */
#include "battle/animations/ShieldEffect.h"

#include "battle/C_LibSkill.h"
#include "battle/I_HeroControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

void ShieldEffect::spawnCopy(engine::GameObject& shield, engine::Transform& parent) {
    const ShieldEffect* effect = shield.getComponent<ShieldEffect>();
    // The cast passes null through, so one check covers a missing fighter and one that is no
    // Behaviour.
    auto* fighter =
        dynamic_cast<engine::Behaviour*>(parent.gameObject()->getComponent<I_HeroControl>());
    if (!effect || !fighter) {
        engine::log::error("shield ", shield.name(), " cannot be shown on ",
                           parent.gameObject()->name());
        return;
    }
    C_LibSkill::CreateFx(C_LibSkill::Fighter(fighter), effect->fx, true);
}
