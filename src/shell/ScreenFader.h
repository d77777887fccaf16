#pragma once
// The persistent full-screen overlay that covers the screen while a scene is swapped: a black
// fader group and a loading group. One instance survives scene changes; a later copy destroys
// itself. Callers run FadeSceneOut, load, then FadeSceneIn, each as a routine of their own that
// waits; the fades themselves run on the fader's persistent object, so they finish even when
// the caller's object goes with the old scene. Every fade lasts `fadeDuration`, whatever alpha
// it starts from, and blocks touches while it runs. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Tasks.h"

namespace engine {
class CanvasGroup;
class Template;
}  // namespace engine

class ScreenFader : public engine::Behaviour {
public:
    enum class FadeType : std::int32_t { Black = 0, Loading = 1 };

    static constexpr const char* kTemplate = "ScreenFader";
    /// FadeSceneIn uncovers the black fader only while its alpha is above this.
    static constexpr float kFaderShownAlpha = 0.1f;

    static ScreenFader* s_Instance;

    bool m_IsFading = false;  // a fade runs (shared by all fades: the first to end clears it)
    /// The fader group, then the loading group.
    std::vector<engine::ObjRef<engine::CanvasGroup>> listCanvas;
    engine::ObjRef<engine::CanvasGroup> faderCanvasGroup;
    engine::ObjRef<engine::CanvasGroup> loadingCanvasGroup;
    float fadeDuration = 1.0f;  // seconds of game time, every fade

    /// The instance: the known one, else one among the loaded objects, else a new one from the
    /// template. Null (logged) only when it cannot be built.
    static ScreenFader* Instance();
    static bool IsFading();
    /// The fader group's alpha, at once.
    static void SetAlpha(float alpha);

    /// Shows the chosen group and fades it to opaque.
    static engine::Routine FadeSceneOut(FadeType fadeType = FadeType::Black);
    /// Fades the covering group (the fader while above kFaderShownAlpha, else the loading
    /// group) to transparent, then hides it.
    static engine::Routine FadeSceneIn();
    /// Fades one group to finalAlpha; an engine routine of this component.
    engine::Routine Fade(float finalAlpha, engine::ObjRef<engine::CanvasGroup> canvasGroup);
    /// For each entry of listCanvas, the group FadeSceneIn would pick goes linearly from alpha 1
    /// to finalAlpha over `duration` seconds and is hidden. No caller.
    engine::Task FadeSceneInAsync(float finalAlpha, float duration);

    /// Registers the overlay's template (the shell's start-up list calls it).
    static void registerTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Task fadeEachAsync(engine::ObjRef<ScreenFader> self, float finalAlpha,
                                      float duration);
    engine::ObjRef<engine::CanvasGroup> coveringGroup() const;
};
