#pragma once
// The state-machine component: an AnimatorModel stepped by the animation service (see
// AnimatedBehaviour.h), with the model's rules for parameters, transitions and hooks. Its
// clip events call the object's named animation methods; state entries and exits are
// announced on onStateEnter and onStateExit after each step. Without a controller (none set,
// or the library had none of that name and said so) the component is inert: parameter calls
// are ignored, getters give false or 0 and the state names are empty.

#include <memory>
#include <optional>
#include <string_view>

#include "platform/anim/AnimatedBehaviour.h"
#include "platform/anim/AnimatorModel.h"
#include "platform/core/Event.h"

namespace engine {

class Animator final : public AnimatedBehaviour {
public:
    /// Replaces the state machine; it starts in its default state at the next step. Null
    /// leaves the component inert. The speed carries over.
    void setController(std::shared_ptr<const AnimatorControllerDef> controller);
    bool hasController() const { return model_.has_value(); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    /// Starts a state from its beginning at the next step.
    void Play(std::string_view state);

    /// Playback speed, >= 0 (negative and NaN count as 0); default 1.
    void setSpeed(float speed);
    float speed() const { return speed_; }

    /// Empty when inert; views valid until the controller is replaced.
    std::string_view currentStateName() const;
    std::string_view currentClipName() const;
    /// Loops plus the fraction of the current one; 0 when inert.
    double normalizedTime() const;

    Event<std::string_view> onStateEnter;
    Event<std::string_view> onStateExit;

protected:
    void advance(AnimTicks delta) override;

private:
    std::optional<AnimatorModel> model_;
    float speed_ = 1.0f;
};

}  // namespace engine
