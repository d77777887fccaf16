#include "platform/anim/AnimatorModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

const char* typeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Float:
            return "float";
    }
    return "?";
}

// Marks the model as stepping for a scope, also when a hook throws.
class SteppingScope {
public:
    explicit SteppingScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~SteppingScope() { flag_ = false; }
    SteppingScope(const SteppingScope&) = delete;
    SteppingScope& operator=(const SteppingScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

AnimatorModel::AnimatorModel(std::shared_ptr<const AnimatorControllerDef> controller)
    : controller_(std::move(controller)) {
    ENGINE_ASSERT(controller_ != nullptr, "AnimatorModel needs a controller");
    if (controller_) resolve();
}

void AnimatorModel::resolve() {
    const AnimatorControllerDef& def = *controller_;
    for (const AnimatorParameterDef& p : def.parameters) {
        Parameter value{p.type};
        value.flag = p.type != AnimatorParameterType::Float && p.defaultValue != 0.0f;
        value.integer = static_cast<int>(p.defaultValue);
        value.real = p.defaultValue;
        parameters_.push_back(value);
    }
    if (def.states.empty()) {
        log::error("animator controller ", def.name, " has no states");
        return;
    }
    current_ = def.defaultState.empty() ? 0 : stateIndex(def.defaultState);
    if (current_ < 0) {
        log::error("animator controller ", def.name, ": unknown default state ", def.defaultState);
        current_ = 0;
    }
    notices_.push_back({Notice::Kind::Enter, current_, nullptr});

    for (const AnimatorTransitionDef& t : def.transitions) {
        const int from = t.from.empty() ? -1 : stateIndex(t.from);
        const int to = stateIndex(t.to);
        const auto reject = [&](const auto&... why) {
            log::error("animator controller ", def.name, ": transition ",
                       t.from.empty() ? "(any)" : t.from, " -> ", t.to, " dropped: ", why...);
        };
        if ((from < 0 && !t.from.empty()) || to < 0) {
            reject("unknown state");
            continue;
        }
        if (t.conditions.empty() && !t.exitTime) {
            reject("neither conditions nor exit time");
            continue;
        }
        Transition resolved{from, to, {}, t.exitTime, t.canTransitionToSelf};
        bool usable = true;
        for (const AnimatorConditionDef& c : t.conditions) {
            const Condition condition{parameterIndex(c.parameter), c.mode, c.threshold};
            if (condition.parameter < 0 || !conditionFits(condition)) {
                reject("condition on ", c.parameter, " is unknown or does not fit its type");
                usable = false;
                break;
            }
            resolved.conditions.push_back(condition);
        }
        if (usable) transitions_.push_back(std::move(resolved));
    }
    std::stable_partition(transitions_.begin(), transitions_.end(),
                          [](const Transition& t) { return t.from < 0; });
}

bool AnimatorModel::conditionFits(const Condition& condition) const {
    using Mode = AnimatorConditionMode;
    switch (parameters_[static_cast<std::size_t>(condition.parameter)].type) {
        case AnimatorParameterType::Trigger:
            return condition.mode == Mode::If;
        case AnimatorParameterType::Bool:
            return condition.mode == Mode::If || condition.mode == Mode::IfNot;
        case AnimatorParameterType::Int:
            return condition.mode != Mode::If && condition.mode != Mode::IfNot;
        case AnimatorParameterType::Float:
            return condition.mode == Mode::Greater || condition.mode == Mode::Less;
    }
    return false;
}

int AnimatorModel::parameterIndex(std::string_view name) const {
    if (!controller_) return -1;
    const auto& defs = controller_->parameters;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (defs[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const AnimatorModel::Parameter* AnimatorModel::parameter(std::string_view name,
                                                         AnimatorParameterType type) const {
    const int index = parameterIndex(name);
    DATA_FAIL_IF(index < 0, nullptr, "animator: unknown parameter ", name);
    const Parameter& found = parameters_[static_cast<std::size_t>(index)];
    DATA_FAIL_IF(found.type != type, nullptr, "animator: parameter ", name, " is a ",
                 typeName(found.type), ", not a ", typeName(type));
    return &found;
}

AnimatorModel::Parameter* AnimatorModel::parameter(std::string_view name,
                                                   AnimatorParameterType type) {
    return const_cast<Parameter*>(std::as_const(*this).parameter(name, type));
}

int AnimatorModel::stateIndex(std::string_view name) const {
    if (!controller_) return -1;
    const auto& states = controller_->states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void AnimatorModel::setTrigger(std::string_view name) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Trigger)) p->flag = true;
}
void AnimatorModel::resetTrigger(std::string_view name) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Trigger)) p->flag = false;
}
void AnimatorModel::setBool(std::string_view name, bool value) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Bool)) p->flag = value;
}
void AnimatorModel::setInteger(std::string_view name, int value) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Int)) p->integer = value;
}
void AnimatorModel::setFloat(std::string_view name, float value) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Float)) p->real = value;
}
bool AnimatorModel::getBool(std::string_view name) const {
    const Parameter* p = parameter(name, AnimatorParameterType::Bool);
    return p && p->flag;
}
bool AnimatorModel::isTriggerSet(std::string_view name) const {
    const Parameter* p = parameter(name, AnimatorParameterType::Trigger);
    return p && p->flag;
}
int AnimatorModel::getInteger(std::string_view name) const {
    const Parameter* p = parameter(name, AnimatorParameterType::Int);
    return p ? p->integer : 0;
}
float AnimatorModel::getFloat(std::string_view name) const {
    const Parameter* p = parameter(name, AnimatorParameterType::Float);
    return p ? p->real : 0.0f;
}

void AnimatorModel::setSpeed(float speed) {
    speed_ = speed > 0.0f ? speed : 0.0f;
}

void AnimatorModel::play(std::string_view state) {
    const int index = stateIndex(state);
    DATA_FAIL_IF_VOID(index < 0, "animator ", controller_ ? controller_->name : "", ": no state ",
                      state);
    requested_ = index;
}

std::string_view AnimatorModel::currentStateName() const {
    return current_ < 0 ? std::string_view{}
                        : controller_->states[static_cast<std::size_t>(current_)].name;
}

std::string_view AnimatorModel::currentClipName() const {
    return current_ < 0 ? std::string_view{}
                        : controller_->states[static_cast<std::size_t>(current_)].clip.name;
}

double AnimatorModel::normalizedTime() const {
    return current_ < 0 ? 0.0
                        : cursor_.normalizedTime(
                              controller_->states[static_cast<std::size_t>(current_)].clip);
}

void AnimatorModel::step(AnimTicks delta) {
    ENGINE_ASSERT(!stepping_, "AnimatorModel::step called from one of its own hooks");
    if (stepping_ || current_ < 0) return;
    const SteppingScope scope(stepping_);

    if (requested_ >= 0) {
        switchTo(requested_);
        requested_ = -1;
    }
    const AnimatorStateDef& state = controller_->states[static_cast<std::size_t>(current_)];
    fired_.clear();
    cursor_.advance(state.clip, scaler_.scale(delta, static_cast<double>(speed_) * state.speed),
                    fired_);
    for (const AnimationEventKey* key : fired_)
        notices_.push_back({Notice::Kind::Event, current_, key});
    takeTransition();
    drainNotices();
}

bool AnimatorModel::holds(const Transition& t) const {
    if (t.from >= 0 && t.from != current_) return false;
    if (t.from < 0 && t.to == current_ && !t.canTransitionToSelf) return false;
    if (t.exitTime &&
        cursor_.normalizedTime(controller_->states[static_cast<std::size_t>(current_)].clip) <
            *t.exitTime) {
        return false;
    }
    using Mode = AnimatorConditionMode;
    for (const Condition& c : t.conditions) {
        const Parameter& p = parameters_[static_cast<std::size_t>(c.parameter)];
        const double value =
            p.type == AnimatorParameterType::Int ? static_cast<double>(p.integer) : p.real;
        bool ok = false;
        switch (c.mode) {
            case Mode::If:
                ok = p.flag;
                break;
            case Mode::IfNot:
                ok = !p.flag;
                break;
            case Mode::Greater:
                ok = value > c.threshold;
                break;
            case Mode::Less:
                ok = value < c.threshold;
                break;
            case Mode::Equals:
                ok = p.integer == static_cast<int>(c.threshold);
                break;
            case Mode::NotEqual:
                ok = p.integer != static_cast<int>(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void AnimatorModel::takeTransition() {
    for (const Transition& t : transitions_) {
        if (!holds(t)) continue;
        for (const Condition& c : t.conditions) {
            Parameter& p = parameters_[static_cast<std::size_t>(c.parameter)];
            if (p.type == AnimatorParameterType::Trigger) p.flag = false;
        }
        switchTo(t.to);
        return;
    }
}

void AnimatorModel::switchTo(int state) {
    notices_.push_back({Notice::Kind::Exit, current_, nullptr});
    current_ = state;
    cursor_.restart();
    scaler_.reset();
    notices_.push_back({Notice::Kind::Enter, current_, nullptr});
}

void AnimatorModel::drainNotices() {
    draining_.clear();
    draining_.swap(notices_);
    for (const Notice& notice : draining_) {
        const std::string_view name =
            controller_->states[static_cast<std::size_t>(notice.state)].name;
        switch (notice.kind) {
            case Notice::Kind::Exit:
                if (onExit_) onExit_(name);
                break;
            case Notice::Kind::Enter:
                if (onEnter_) onEnter_(name);
                break;
            case Notice::Kind::Event:
                if (onEvent_) onEvent_(*notice.key);
                break;
        }
    }
    draining_.clear();
}

}  // namespace engine
