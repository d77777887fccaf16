#include "shell/GUIAnim_Event.h"

#include <memory>

#include "data/Extensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/SpriteRenderer.h"
#include "shell/CColor.h"
#include "shell/CFade.h"
#include "shell/CMove.h"
#include "shell/CScale.h"
#include "shell/TweenTargets.h"

namespace {

using Element = GUIAnim_Event::Element;

constexpr engine::Vec3 kZero{};

engine::Vec3 orDefault(engine::Vec3 vector, engine::Vec3 fallback) {
    return vector == kZero ? fallback : vector;
}

void setTiming(Abs_Anim& channel, float duration, float delay) {
    channel.Duration_AnimationIn = duration;
    channel.delay_animation_in = delay;
}

/// Splits a routine tween's duration in halves when it turns back.
void setRoutineTiming(Abs_Anim& channel, float duration, float delay, bool turnBack) {
    channel.turnBack = turnBack;
    channel.Duration_AnimationIn = turnBack ? duration / 2.0f : duration;
    if (turnBack) channel.Duration_AnimationOut = duration / 2.0f;
    channel.delay_animation_in = delay;
}

/// A fade channel over the element's images (or sprite renderers) and texts.
std::shared_ptr<CFade> fadeOver(const engine::GameObject& element, bool overImages) {
    auto fade = std::make_shared<CFade>();
    auto texts = TweenTargets::under<engine::Text>(&element);
    if (overImages)
        fade->setGameComponent(TweenTargets::under<engine::Image>(&element), std::move(texts));
    else
        fade->setGameComponent(TweenTargets::under<engine::SpriteRenderer>(&element),
                               std::move(texts));
    return fade;
}

std::shared_ptr<CFade> fadeOutTo(const engine::GameObject& element, float opacity, float duration,
                                 float delay, bool fadeText, bool fadeChildren, bool overImages) {
    auto fade = fadeOver(element, overImages);
    fade->FadeText = fadeText;
    fade->FadeChildren = fadeChildren;
    setTiming(*fade, duration, delay);
    fade->fadeType = CFade::FadeType::FadeOut;
    fade->opacity = opacity;
    return fade;
}

std::shared_ptr<CScale> scaleOn(engine::GameObject& element, engine::Vec3 target,
                                CScale::Scaletype type) {
    auto scale = std::make_shared<CScale>();
    scale->TargetScale = {target.x, target.y};
    scale->scaletype = type;
    scale->setTransform(element.transform());
    return scale;
}

struct MoveSettings {
    engine::Vec3 distance;
    CMove::Movetype type = CMove::Movetype::MoveOut;
    bool isLocal = false;
    engine::EaseType ease = engine::EaseType::Linear;
};

/// A move channel; type, enable and offset are set before the caller binds it, since the
/// binding takes the element's place as the reference.
std::shared_ptr<CMove> moveOn(const MoveSettings& settings) {
    auto move = std::make_shared<CMove>();
    move->movetype = settings.type;
    move->enable = true;
    move->EaseType = settings.ease;
    move->localPosition = settings.isLocal;
    move->Distance = settings.distance;
    return move;
}

/// The offset from the element to a point, on x and y, in parent or world coordinates.
engine::Vec3 offsetTo(const engine::GameObject& element, engine::Vec3 point, bool isLocal) {
    const engine::Transform& at = *element.transform();
    const engine::Vec3 from = isLocal ? at.localPosition() : at.position();
    return {point.x - from.x, point.y - from.y, 0.0f};
}

engine::Task playMove(Element prefObj, MoveSettings settings, float duration, float delay) {
    engine::GameObject* element = prefObj.get();
    if (!element) co_return;
    const std::shared_ptr<CMove> move = moveOn(settings);
    setTiming(*move, duration, delay);
    move->setTransform(element->transform());
    co_await move->PlayAnimation(true);
}

enum class Axis { X, Y };

/// A move along one axis; an offset of 0 completes at once and moves nothing.
engine::Task axisMove(Element prefObj, float position, Axis axis, CMove::Movetype type,
                      float duration, float delay, bool isLocal, engine::EaseType ease) {
    if (position == 0.0f) co_return;
    const engine::Vec3 distance =
        axis == Axis::X ? engine::Vec3{position, 0.0f, 0.0f} : engine::Vec3{0.0f, position, 0.0f};
    co_await playMove(std::move(prefObj), {distance, type, isLocal, ease}, duration, delay);
}

engine::Task moveToPoint(Element prefObj, Element other, engine::Vec3 point, float duration,
                         bool isLocal, float delay, engine::EaseType ease) {
    const engine::GameObject* element = prefObj.get();
    if (!element) co_return;
    if (const engine::GameObject* target = other.get())
        point = isLocal ? target->transform()->localPosition() : target->transform()->position();
    co_await playMove(prefObj,
                      {offsetTo(*element, point, isLocal), CMove::Movetype::MoveOut, isLocal, ease},
                      duration, delay);
}

/// Starts the short form on the scheduler, ending it once the element is gone or inactive.
engine::RoutineHandle startTied(const Element& element, engine::Routine shortForm) {
    return engine::scheduler().start(std::move(shortForm), engine::Segment::Update, [element] {
        const engine::GameObject* object = element.get();
        return object && object->activeInHierarchy();
    });
}

engine::Task scaleTask(Element prefObj, engine::Vec3 target, CScale::Scaletype type, float duration,
                       float delay) {
    engine::GameObject* element = prefObj.get();
    if (!element) co_return;
    const std::shared_ptr<CScale> scale = scaleOn(*element, target, type);
    setTiming(*scale, duration, delay);
    co_await scale->PlayAnimation(true);
}

}  // namespace

engine::Task GUIAnim_Event::Anim_FadeHidden(Element prefObj, float duration_AnimationIn,
                                            float delay_AnimationIn, bool fadeText,
                                            bool fadeChildren) {
    const engine::GameObject* element = prefObj.get();
    if (!element) co_return;
    const std::shared_ptr<CFade> fade = fadeOutTo(*element, 0.0f, duration_AnimationIn,
                                                  delay_AnimationIn, fadeText, fadeChildren, true);
    co_await fade->PlayAnimation(true);
    if (engine::GameObject* now = prefObj.get()) now->setActive(false);
    fade->opacity = 1.0f;
    co_await fade->PlayAnimation(true);
}

engine::Task GUIAnim_Event::Anim_ScaleOpen(Element prefObj, engine::Vec3 vectorScale,
                                           float duration_AnimationIn, float delay_AnimationIn) {
    engine::GameObject* element = prefObj.get();
    if (!element) co_return;
    element->setActive(true);
    co_await scaleTask(prefObj, orDefault(vectorScale, {1.5f, 1.5f, 0.0f}),
                       CScale::Scaletype::ScaleIn, duration_AnimationIn, delay_AnimationIn);
}

engine::Task GUIAnim_Event::Anim_FadeOpen(Element prefObj, float duration_AnimationIn,
                                          float delay_AnimationIn, bool fadeText,
                                          bool fadeChildren) {
    engine::GameObject* element = prefObj.get();
    if (!element) co_return;
    element->setActive(true);
    const std::shared_ptr<CFade> fade = fadeOver(*element, true);
    fade->FadeText = fadeText;
    fade->FadeChildren = fadeChildren;
    setTiming(*fade, duration_AnimationIn, delay_AnimationIn);
    fade->fadeType = CFade::FadeType::FadeIn;
    co_await fade->PlayAnimation(true);
}

engine::Task GUIAnim_Event::AnimFade_To(Element go, float opacity, float duration_AnimationIn,
                                        float delay_AnimationIn, bool fadeText, bool fadeChildren,
                                        bool isFadeImage) {
    const engine::GameObject* element = go.get();
    if (!element) co_return;
    co_await fadeOutTo(*element, opacity, duration_AnimationIn, delay_AnimationIn, fadeText,
                       fadeChildren, isFadeImage)
        ->PlayAnimation(true);
}

engine::Task GUIAnim_Event::AnimColor_To(Element prefObj, engine::Color targetColor,
                                         float duration_AnimationIn, float delay_AnimationIn,
                                         bool ColorText, bool ColorChildren) {
    const engine::GameObject* element = prefObj.get();
    if (!element) co_return;
    auto color = std::make_shared<CColor>();
    color->setGameComponent(TweenTargets::under<engine::Image>(element),
                            TweenTargets::under<engine::Text>(element));
    color->ColorText = ColorText;
    color->ColorChildren = ColorChildren;
    setTiming(*color, duration_AnimationIn, delay_AnimationIn);
    color->colorType = CColor::ColorType::ColorOut;
    color->targetColor = targetColor;
    co_await color->PlayAnimation(true);
}

engine::Task GUIAnim_Event::Anim_ScaleTo(Element prefObj, engine::Vec3 vectorScale,
                                         float duration_AnimationIn, float delay_AnimationIn) {
    return scaleTask(std::move(prefObj), orDefault(vectorScale, {1.5f, 1.5f, 0.0f}),
                     CScale::Scaletype::ScaleOut, duration_AnimationIn, delay_AnimationIn);
}

engine::Task GUIAnim_Event::Anim_ScaleFrom(Element prefObj, engine::Vec3 vectorScale,
                                           float duration_AnimationIn, float delay_AnimationIn) {
    return scaleTask(std::move(prefObj), orDefault(vectorScale, {0.5f, 1.0f, 0.0f}),
                     CScale::Scaletype::ScaleIn, duration_AnimationIn, delay_AnimationIn);
}

engine::Task GUIAnim_Event::Anim_MoveToX(Element prefObj, float position,
                                         float duration_Animationin, float delay_Animationin,
                                         bool isLocal, engine::EaseType easeType) {
    return axisMove(std::move(prefObj), position, Axis::X, CMove::Movetype::MoveOut,
                    duration_Animationin, delay_Animationin, isLocal, easeType);
}

engine::Task GUIAnim_Event::Anim_MoveFromX(Element prefObj, float position,
                                           float duration_Animationin, float delay_Animationin,
                                           bool isLocal, engine::EaseType easeType) {
    return axisMove(std::move(prefObj), position, Axis::X, CMove::Movetype::MoveIn,
                    duration_Animationin, delay_Animationin, isLocal, easeType);
}

engine::Task GUIAnim_Event::Anim_MoveToY(Element prefObj, float position,
                                         float duration_Animationin, float delay_Animationin,
                                         bool isLocal, engine::EaseType easeType) {
    return axisMove(std::move(prefObj), position, Axis::Y, CMove::Movetype::MoveOut,
                    duration_Animationin, delay_Animationin, isLocal, easeType);
}

engine::Task GUIAnim_Event::Anim_MoveFromY(Element prefObj, float position,
                                           float duration_Animationin, float delay_Animationin,
                                           bool isLocal, engine::EaseType easeType) {
    return axisMove(std::move(prefObj), position, Axis::Y, CMove::Movetype::MoveIn,
                    duration_Animationin, delay_Animationin, isLocal, easeType);
}

engine::Task GUIAnim_Event::Anim_MoveToObject(Element prefObj, Element otherObject,
                                              float duration_Animationin, bool isLocal,
                                              float delay_Animationin, engine::EaseType easeType) {
    return moveToPoint(std::move(prefObj), std::move(otherObject), kZero, duration_Animationin,
                       isLocal, delay_Animationin, easeType);
}

engine::Task GUIAnim_Event::Anim_MoveToObject(Element prefObj, engine::Vec3 otherObject,
                                              float duration_Animationin, bool isLocal,
                                              float delay_Animationin, engine::EaseType easeType) {
    return moveToPoint(std::move(prefObj), {}, otherObject, duration_Animationin, isLocal,
                       delay_Animationin, easeType);
}

void GUIAnim_Event::Fade_To(engine::GameObject* go, float opacity, bool /*isFadeText*/,
                            bool isFade_Image) {
    if (!go || !isFade_Image) return;
    for (const auto& image : TweenTargets::under<engine::Image>(go))
        Extensions::SetTransparency(image.get(), opacity);
    for (const auto& text : TweenTargets::under<engine::Text>(go))
        Extensions::SetTransparency(text.get(), opacity);
}

engine::Routine GUIAnim_Event::Mec_FadeToShorttVer(Element go, float opacity,
                                                   float duration_AnimationIn,
                                                   float delay_AnimationIn, bool fadeText,
                                                   bool fadeChildren, bool isFadeImage) {
    const engine::GameObject* element = go.get();
    if (!element) co_return;
    const std::shared_ptr<CFade> fade =
        fadeOutTo(*element, opacity, duration_AnimationIn, delay_AnimationIn, fadeText,
                  fadeChildren, isFadeImage);
    co_await startTied(go, fade->Mec_PlayAnimShortVer());
}

engine::Routine GUIAnim_Event::Mec_ScaleTo(Element prefObj, engine::Vec3 vectorScale,
                                           float duration_Animation, float delay_AnimationIn,
                                           bool turnback) {
    engine::GameObject* element = prefObj.get();
    if (!element) co_return;
    const std::shared_ptr<CScale> scale =
        scaleOn(*element, orDefault(vectorScale, {1.5f, 1.5f, 0.0f}), CScale::Scaletype::ScaleOut);
    setRoutineTiming(*scale, duration_Animation, delay_AnimationIn, turnback);
    co_await startTied(prefObj, scale->Mec_PlayAnimShortVer());
}

engine::Routine GUIAnim_Event::Mec_MoveToObjectShortVer(Element prefObj, engine::Vec3 otherObject,
                                                        float duration_Animation, bool isLocal,
                                                        float delay_Animationin,
                                                        std::function<void()> OnComplete,
                                                        engine::EaseType easeType, bool turnBack) {
    if (engine::GameObject* element = prefObj.get()) {
        const std::shared_ptr<CMove> move = moveOn({offsetTo(*element, otherObject, isLocal),
                                                    CMove::Movetype::MoveOut, isLocal, easeType});
        setRoutineTiming(*move, duration_Animation, delay_Animationin, turnBack);
        move->setTransform(element->transform());
        co_await startTied(prefObj, move->Mec_PlayAnimShortVer());
    }
    if (OnComplete) OnComplete();
}
