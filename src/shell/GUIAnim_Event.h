#pragma once
// One-call tweens for code that animates an element without a component on it. Each operation
// builds a private channel, configures it from its arguments and plays it once:
//   - Anim_* and AnimFade_To / AnimColor_To: tasks that play the channel's task form (an event
//     play); they go on whatever happens to the element. Their work starts when the task is run
//     or awaited, so positions and graphics are read then.
//   - Mec_*: scheduler routines for the caller to start; the channel's short form runs as a
//     separate routine that ends as soon as the element is destroyed or no longer active, and
//     the operation waits for it. With turn back the duration is split in halves.
//   - Fade_To: sets opacities at once.
// A vector argument of all zeros means the operation's default target. Main thread only.

#include <functional>

#include "platform/anim/Easing.h"
#include "platform/core/Geometry.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Tasks.h"
#include "platform/core/Vector.h"

namespace engine {
class GameObject;
}

class GUIAnim_Event {
public:
    using Element = engine::ObjRef<engine::GameObject>;

    /// Fades the element out to 0, hides it, then plays the fade again to 1 while hidden.
    static engine::Task Anim_FadeHidden(Element prefObj, float duration_AnimationIn = 0.5f,
                                        float delay_AnimationIn = 0.0f, bool fadeText = true,
                                        bool fadeChildren = true);
    /// Shows the element, puts it at the scale (default 1.5, 1.5) and brings it back.
    static engine::Task Anim_ScaleOpen(Element prefObj, engine::Vec3 vectorScale = {},
                                       float duration_AnimationIn = 0.5f,
                                       float delay_AnimationIn = 0.0f);
    /// Shows the element and fades its graphics up from transparent to their own opacity.
    static engine::Task Anim_FadeOpen(Element prefObj, float duration_AnimationIn = 0.0f,
                                      float delay_AnimationIn = 0.0f, bool fadeText = true,
                                      bool fadeChildren = true);
    /// Fades the images (or, without isFadeImage, the sprite renderers) and texts to opacity.
    static engine::Task AnimFade_To(Element go, float opacity = 0.5f,
                                    float duration_AnimationIn = 1.0f,
                                    float delay_AnimationIn = 0.0f, bool fadeText = true,
                                    bool fadeChildren = true, bool isFadeImage = true);
    static engine::Task AnimColor_To(Element prefObj, engine::Color targetColor = {0, 0, 0, 0},
                                     float duration_AnimationIn = 0.5f,
                                     float delay_AnimationIn = 0.0f, bool ColorText = true,
                                     bool ColorChildren = true);
    /// Scales to the vector (default 1.5, 1.5).
    static engine::Task Anim_ScaleTo(Element prefObj, engine::Vec3 vectorScale = {},
                                     float duration_AnimationIn = 0.5f,
                                     float delay_AnimationIn = 0.0f);
    /// Starts at the vector (default 0.5 wide, 1 high) and returns to the element's scale.
    static engine::Task Anim_ScaleFrom(Element prefObj, engine::Vec3 vectorScale = {},
                                       float duration_AnimationIn = 0.5f,
                                       float delay_AnimationIn = 0.0f);
    /// Moves by `position` on one axis (to) or from that far away back (from); 0 moves nothing.
    static engine::Task Anim_MoveToX(Element prefObj, float position,
                                     float duration_Animationin = 0.5f,
                                     float delay_Animationin = 0.0f, bool isLocal = false,
                                     engine::EaseType easeType = engine::EaseType::Linear);
    static engine::Task Anim_MoveFromX(Element prefObj, float position,
                                       float duration_Animationin = 0.5f,
                                       float delay_Animationin = 0.0f, bool isLocal = false,
                                       engine::EaseType easeType = engine::EaseType::Linear);
    static engine::Task Anim_MoveToY(Element prefObj, float position,
                                     float duration_Animationin = 0.5f,
                                     float delay_Animationin = 0.0f, bool isLocal = false,
                                     engine::EaseType easeType = engine::EaseType::Linear);
    static engine::Task Anim_MoveFromY(Element prefObj, float position,
                                       float duration_Animationin = 0.5f,
                                       float delay_Animationin = 0.0f, bool isLocal = false,
                                       engine::EaseType easeType = engine::EaseType::Linear);
    /// Moves the element to the other's x and y (its z stays).
    static engine::Task Anim_MoveToObject(Element prefObj, Element otherObject,
                                          float duration_Animationin = 0.5f, bool isLocal = false,
                                          float delay_Animationin = 0.0f,
                                          engine::EaseType easeType = engine::EaseType::Linear);
    static engine::Task Anim_MoveToObject(Element prefObj, engine::Vec3 otherObject,
                                          float duration_Animationin = 0.5f, bool isLocal = false,
                                          float delay_Animationin = 0.0f,
                                          engine::EaseType easeType = engine::EaseType::Linear);

    /// With isFade_Image, sets the alpha of every image and then every text of the element and
    /// its active descendants to opacity at once (texts too, whatever isFadeText says, as the
    /// callers expect); otherwise nothing.
    static void Fade_To(engine::GameObject* go, float opacity = 0.5f, bool isFadeText = true,
                        bool isFade_Image = true);

    static engine::Routine Mec_FadeToShorttVer(Element go, float opacity = 0.5f,
                                               float duration_AnimationIn = 1.0f,
                                               float delay_AnimationIn = 0.0f, bool fadeText = true,
                                               bool fadeChildren = true, bool isFadeImage = true);
    static engine::Routine Mec_ScaleTo(Element prefObj, engine::Vec3 vectorScale = {},
                                       float duration_Animation = 0.5f,
                                       float delay_AnimationIn = 0.0f, bool turnback = false);
    /// Moves to the position's x and y; calls OnComplete after the move ended, for any reason.
    static engine::Routine Mec_MoveToObjectShortVer(
        Element prefObj, engine::Vec3 otherObject, float duration_Animation = 0.5f,
        bool isLocal = false, float delay_Animationin = 0.0f, std::function<void()> OnComplete = {},
        engine::EaseType easeType = engine::EaseType::Linear, bool turnBack = false);
};
