#pragma once
// The definition of a status effect as the battle uses it. The definitions are the constant
// table C_Params::Effect; the battle shares one record per effect among all fighters and
// writes rs_effect into it each time the effect is applied or removed.

#include <string>

#include "shell/C_Enum.h"

struct M_Effect {
    std::string id;
    C_Enum::EffectCategory effectCategory = C_Enum::EffectCategory::HARD;
    std::string name;
    std::string rs_effect;
    C_Enum::EffectType effectType = C_Enum::EffectType::NONE;
    C_Enum::IdleStatus idleStatus = C_Enum::IdleStatus::NONE;
    C_Enum::EffectDisplay effectDisplay = C_Enum::EffectDisplay::NONE;

    M_Effect() = default;
    M_Effect(std::string effectId, C_Enum::EffectCategory category, std::string effectName,
             C_Enum::EffectType type, C_Enum::IdleStatus idle, C_Enum::EffectDisplay display)
        : id(std::move(effectId)),
          effectCategory(category),
          name(std::move(effectName)),
          effectType(type),
          idleStatus(idle),
          effectDisplay(display) {}
};
