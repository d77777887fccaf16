#pragma once
// The timing of one state machine (layer 0): parameters, the current state and its
// normalised time, transitions, and enter, exit and event hooks.
//
// step(delta) does, in this order:
//   1. a state requested with play() since the last step starts from its beginning;
//   2. the current state advances by delta x speed x the state's speed, collecting its event
//      keys by the rule in AnimationClip.h;
//   3. at most one transition is taken: any-state transitions first, then those from the
//      current state, each in definition order; the triggers its conditions used are consumed
//      and the new state starts at 0 (the rest of the delta is not carried over);
//   4. the queued hooks run: exit, enter and event, in the order they happened.
// Hooks may set parameters (seen by the next step) and call play() (applied at the next
// step); they must not call step(). The initial state's enter hook runs in the first step.
// Nothing allocates per step once the queues have grown to their working size.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace engine {

class AnimatorModel {
public:
    using StateHook = std::function<void(std::string_view state)>;
    using EventHook = std::function<void(const AnimationEventKey& key)>;

    /// Bad references in the data (unknown states or parameters, a condition that does not fit
    /// its parameter, a transition with neither conditions nor exit time) are logged, and the
    /// transitions concerned are never taken. A controller without states stays inert.
    explicit AnimatorModel(std::shared_ptr<const AnimatorControllerDef> controller);

    // Parameters. An unknown name or a call of the wrong type is logged and ignored; getters
    // then give false, 0 or 0.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    void setInteger(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    bool getBool(std::string_view name) const;
    bool isTriggerSet(std::string_view name) const;
    int getInteger(std::string_view name) const;
    float getFloat(std::string_view name) const;

    /// Playback speed, >= 0 (negative and NaN count as 0); default 1.
    void setSpeed(float speed);
    float speed() const { return speed_; }

    /// Starts a state from its beginning at the next step; an unknown name is logged and ignored.
    void play(std::string_view state);

    void step(AnimTicks delta);

    /// Empty for a controller without states. Views into the controller data, valid while
    /// the model lives.
    std::string_view currentStateName() const;
    std::string_view currentClipName() const;
    double normalizedTime() const;

    void setStateEnterHook(StateHook hook) { onEnter_ = std::move(hook); }
    void setStateExitHook(StateHook hook) { onExit_ = std::move(hook); }
    void setEventHook(EventHook hook) { onEvent_ = std::move(hook); }

private:
    struct Parameter {
        AnimatorParameterType type;
        bool flag = false;  // triggers and bools
        int integer = 0;
        float real = 0.0f;
    };
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        std::optional<double> exitTime;
        bool canTransitionToSelf;
    };
    struct Notice {
        enum class Kind { Exit, Enter, Event } kind;
        int state;
        const AnimationEventKey* key;
    };

    void resolve();
    bool conditionFits(const Condition& condition) const;
    int parameterIndex(std::string_view name) const;
    Parameter* parameter(std::string_view name, AnimatorParameterType type);
    const Parameter* parameter(std::string_view name, AnimatorParameterType type) const;
    int stateIndex(std::string_view name) const;
    bool holds(const Transition& transition) const;
    void switchTo(int state);
    void takeTransition();
    void drainNotices();

    std::shared_ptr<const AnimatorControllerDef> controller_;
    std::vector<Parameter> parameters_;
    std::vector<Transition> transitions_;  // any-state ones first
    int current_ = -1;
    int requested_ = -1;
    ClipCursor cursor_;
    TickScaler scaler_;
    float speed_ = 1.0f;
    bool stepping_ = false;
    std::vector<const AnimationEventKey*> fired_;
    std::vector<Notice> notices_;
    std::vector<Notice> draining_;
    StateHook onEnter_;
    StateHook onExit_;
    EventHook onEvent_;
};

}  // namespace engine
