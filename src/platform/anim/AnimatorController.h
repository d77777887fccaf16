#pragma once
// State-machine data for AnimatorModel: parameters, states (each with its clip) and
// transitions. Built by AnimationLibrary from content/Animations, or in code by tests.

#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0.0f;  // bool: non-zero is true; int: truncated
};

/// If/IfNot: a set trigger or a bool. Greater/Less: int or float against threshold.
/// Equals/NotEqual: int against threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorConditionDef {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransitionDef {
    std::string from;  // a state name, or empty for "any state"
    std::string to;
    std::vector<AnimatorConditionDef> conditions;  // all must hold
    std::optional<double>
        exitTime;  // normalised time of the source state (1 = one pass) it waits for
    bool canTransitionToSelf = false;  // any-state transitions only: may restart the target
};

struct AnimatorStateDef {
    std::string name;
    AnimationClipDef clip;
    float speed = 1.0f;  // >= 0, times the animator's speed
};

struct AnimatorControllerDef {
    std::string name;
    std::vector<AnimatorParameterDef> parameters;
    std::vector<AnimatorStateDef> states;
    std::string defaultState;                        // empty: the first state
    std::vector<AnimatorTransitionDef> transitions;  // checked any-state first, then in this order
};

}  // namespace engine
