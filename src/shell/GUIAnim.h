#pragma once
// The single-type tween component: one tween of one kind (fade, scale, move, rotation or
// colour) built from flat settings in the element's template, played on the first frame, on
// each show and/or on each click. The kind comes from `animationType`; the direction from
// `animType` alone (AnimationIN plays the channel's in kind, AnimationOut its out kind). Every
// play is an event play (it plays even while another play of the channel runs). After a play,
// when neither PlayOnClick nor PlayOnEnable is set, the component removes itself. A showing
// while the channel still plays leaves that play to finish. Every element with this component
// gets a button. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/anim/Easing.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Geometry.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Tasks.h"
#include "platform/core/Vector.h"

namespace engine {
class AudioClip;
class Button;
}  // namespace engine

class Abs_Anim;
class CColor;
class CFade;
class CMove;
class CRotation;
class CScale;

class GUIAnim : public engine::Behaviour {
public:
    enum class INOUTType : std::int32_t { AnimationIN = 0, AnimationOut = 1 };
    enum class AnimationType : std::int32_t {
        NONE = 0,
        FadeIN = 1,
        FadeOUT = 2,
        ScaleIN = 3,
        ScaleOUT = 4,
        MoveIN = 5,
        MoveOUT = 6,
        RotationIN = 7,
        RotationOUT = 8,
        ColorIN = 9,
        ColorOUT = 10,
    };

    INOUTType animType = INOUTType::AnimationIN;
    engine::EaseType EasingType = engine::EaseType::Linear;
    AnimationType animationType = AnimationType::NONE;
    bool TurnBack = false;
    float Duration_AnimationIn = 0.75f;  // seconds
    float Delay_AnimationIn = 0.0f;      // seconds
    float Duration_AnimationOut = 0.0f;  // seconds
    float Delay_AnimationOut = 0.0f;     // seconds
    bool animChildren = true;            // fade and colour: every graphic, not only the first
    bool animText = true;                // fade and colour: the texts take part
    float valueTarget = 0.0f;            // fade: the set opacity
    engine::Vec3 vectorTarget{};         // scale: x and y; move: the offset; rotation: angles
    engine::Color colorTarget{1.0f, 1.0f, 1.0f, 1.0f};
    bool isLocal = false;  // move: local positions
    bool soundDelayBegin = false;
    bool soundDelayEnd = false;
    std::shared_ptr<const engine::AudioClip> FileSoundsBegin;
    std::shared_ptr<const engine::AudioClip> FileSoundsEnd;
    bool PlayOnAwake = true;
    bool PlayOnClick = false;
    bool PlayOnEnable = false;
    bool LoopInfinity = false;    // not applied to rotation
    std::int32_t NumberLoop = 0;  // not applied to rotation

    // Built at setup: only the channel of the chosen kind exists.
    std::shared_ptr<CScale> Scale;
    std::shared_ptr<CMove> Move;
    std::shared_ptr<CFade> Fade;
    std::shared_ptr<CRotation> Rotation;
    std::shared_ptr<CColor> Color;
    /// Starts one play of the built channel, detached; empty for NONE.
    std::function<void()> PlayAnimation;
    engine::ObjRef<engine::Button> btn;
    bool isAnimStarted = false;  // a show has played

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    static engine::Task playOnce(engine::ObjRef<GUIAnim> self, std::shared_ptr<Abs_Anim> channel);
    std::shared_ptr<Abs_Anim> buildChannel();
    void copySettings(Abs_Anim& channel, bool withLoop) const;
    void bindMoveAndPlay();

    std::shared_ptr<Abs_Anim> channel_;  // the built channel; empty for NONE
};
