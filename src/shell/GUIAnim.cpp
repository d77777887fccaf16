#include "shell/GUIAnim.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/CColor.h"
#include "shell/CFade.h"
#include "shell/CMove.h"
#include "shell/CRotation.h"
#include "shell/CScale.h"
#include "shell/TweenTargets.h"

namespace {

bool isKind(GUIAnim::AnimationType type, GUIAnim::AnimationType in) {
    return type == in || static_cast<std::int32_t>(type) == static_cast<std::int32_t>(in) + 1;
}

/// The channel direction of the component's direction: 0 for AnimationIN, 1 for AnimationOut.
template <class Direction>
Direction directionOf(GUIAnim::INOUTType type) {
    return static_cast<Direction>(static_cast<std::int32_t>(type));
}

}  // namespace

void GUIAnim::Awake() {
    engine::Button* found = getComponent<engine::Button>();
    btn = found ? found : gameObject()->addComponent<engine::Button>();
    channel_ = buildChannel();
    if (!channel_) return;
    PlayAnimation = [self = engine::ObjRef<GUIAnim>(this), channel = channel_] {
        // Detached on purpose: the play goes on whatever happens to the element.
        engine::tasks().run(playOnce(self, channel), {});
    };
}

std::shared_ptr<Abs_Anim> GUIAnim::buildChannel() {
    using Type = AnimationType;
    if (isKind(animationType, Type::FadeIN)) {
        Fade = std::make_shared<CFade>();
        copySettings(*Fade, true);
        Fade->opacity = valueTarget;
        Fade->FadeChildren = animChildren;
        Fade->FadeText = animText;
        Fade->fadeType = directionOf<CFade::FadeType>(animType);
        Fade->setTransform(transform());
        Fade->setGameComponent(TweenTargets::under<engine::Image>(gameObject()),
                               TweenTargets::under<engine::Text>(gameObject()));
        return Fade;
    }
    if (isKind(animationType, Type::ScaleIN)) {
        Scale = std::make_shared<CScale>();
        copySettings(*Scale, true);
        Scale->TargetScale = {vectorTarget.x, vectorTarget.y};
        Scale->scaletype = directionOf<CScale::Scaletype>(animType);
        Scale->setTransform(transform());
        return Scale;
    }
    if (isKind(animationType, Type::MoveIN)) {
        Move = std::make_shared<CMove>();
        copySettings(*Move, true);
        Move->Distance = vectorTarget;
        Move->localPosition = isLocal;
        Move->enable = true;
        Move->movetype = directionOf<CMove::Movetype>(animType);
        return Move;  // bound just before each play
    }
    if (isKind(animationType, Type::RotationIN)) {
        Rotation = std::make_shared<CRotation>();
        copySettings(*Rotation, false);
        Rotation->Rotation = vectorTarget;
        Rotation->rotationType = directionOf<CRotation::RotationType>(animType);
        Rotation->setTransform(transform());
        return Rotation;
    }
    if (isKind(animationType, Type::ColorIN)) {
        Color = std::make_shared<CColor>();
        copySettings(*Color, true);
        Color->targetColor = colorTarget;
        Color->ColorChildren = animChildren;
        Color->ColorText = animText;
        Color->colorType = directionOf<CColor::ColorType>(animType);
        Color->setTransform(transform());
        Color->setGameComponent(TweenTargets::under<engine::Image>(gameObject()),
                                TweenTargets::under<engine::Text>(gameObject()));
        return Color;
    }
    return nullptr;
}

void GUIAnim::copySettings(Abs_Anim& channel, bool withLoop) const {
    channel.EaseType = EasingType;
    channel.turnBack = TurnBack;
    channel.Duration_AnimationIn = Duration_AnimationIn;
    channel.Duration_AnimationOut = Duration_AnimationOut;
    channel.delay_animation_in = Delay_AnimationIn;
    channel.delay_animation_out = Delay_AnimationOut;
    channel.Sounds = {FileSoundsBegin, FileSoundsEnd, soundDelayBegin, soundDelayEnd};
    if (!withLoop) return;
    channel.Loop = LoopInfinity;
    channel.numberLoop = NumberLoop;
}

void GUIAnim::OnEnable() {
    if (!PlayOnEnable) return;
    isAnimStarted = true;
    // A second play would take the half-way value for the element's own and rest there.
    if (channel_ && channel_->IsAnimRunning) return;
    bindMoveAndPlay();
}

void GUIAnim::Start() {
    if (!PlayAnimation) {
        engine::log::error("ANIMATION NONE!");
        return;
    }
    if (PlayOnAwake && !isAnimStarted) bindMoveAndPlay();
    engine::Button* button = btn.get();
    if (PlayOnClick && button)
        button->onClick().add([self = engine::ObjRef<GUIAnim>(this)] {
            if (GUIAnim* animation = self.get()) animation->bindMoveAndPlay();
        });
}

void GUIAnim::bindMoveAndPlay() {
    if (Move) Move->setTransform(transform());
    if (PlayAnimation) PlayAnimation();
}

engine::Task GUIAnim::playOnce(engine::ObjRef<GUIAnim> self, std::shared_ptr<Abs_Anim> channel) {
    co_await channel->PlayAnimation(true);
    GUIAnim* animation = self.get();
    if (animation && !animation->PlayOnClick && !animation->PlayOnEnable)
        engine::Destroy(animation);
}
