#pragma once
// The tween channel that fades opacity: UI images (or, with no image list, sprite renderers)
// and UI texts. FadeIn starts every target at `opacity` and brings it to its own alpha;
// FadeOut takes each from its own alpha to `opacity`. A write replaces only the alpha,
// unclamped, and skips a target that is gone. The alphas are recorded once per play.

#include <optional>
#include <vector>

#include "platform/core/ObjRef.h"
#include "shell/Abs_Anim.h"

namespace engine {
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

class CFade : public Abs_Anim {
public:
    enum class FadeType : std::int32_t { FadeIn = 0, FadeOut = 1 };

    /// Every element of each list; false: only the first image (or sprite) and first text.
    bool FadeChildren = true;
    bool FadeText = true;  // false: no text is ever written
    float opacity = 0.0f;  // where FadeIn starts and FadeOut ends
    std::optional<std::vector<engine::ObjRef<engine::Image>>> L_Image;  // present: sprites unused
    std::optional<std::vector<engine::ObjRef<engine::Text>>> L_Text;
    std::optional<std::vector<engine::ObjRef<engine::SpriteRenderer>>> L_Sprite;
    FadeType fadeType = FadeType::FadeIn;

    void setGameComponent(std::vector<engine::ObjRef<engine::Image>> images,
                          std::vector<engine::ObjRef<engine::Text>> texts);
    void setGameComponent(std::vector<engine::ObjRef<engine::SpriteRenderer>> sprites,
                          std::vector<engine::ObjRef<engine::Text>> texts);

    /// FadeImage when the image list is present, else FadeSpriteRennder.
    engine::Task Task_PlayAnim() override;
    engine::Task FadeImage();
    engine::Task FadeSpriteRennder();

    /// The short form (never turns back), over images when their list is present.
    engine::Routine Mec_PlayAnimShortVer();
    engine::Routine Mec_FadeImageShortVer();
    engine::Routine Mec_FadeSpriteRenderShortVer();

private:
    std::unique_ptr<Track> makeTrack(bool overImages);
};
