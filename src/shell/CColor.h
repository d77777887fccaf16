#pragma once
// The tween channel that tints: the whole colour (red, green, blue and alpha, each eased on its
// own with the same curve) of UI images and texts. ColorIn starts every target at
// `targetColor` and brings it to its own colour; ColorOut takes each from its own colour to
// `targetColor`. Writes are unclamped and do not skip a target that is gone: such a write
// fails the play. The colours are recorded once per play. No short form.

#include <optional>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/ObjRef.h"
#include "shell/Abs_Anim.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class CColor : public Abs_Anim {
public:
    enum class ColorType : std::int32_t { ColorIn = 0, ColorOut = 1 };

    engine::Color targetColor{0.0f, 0.0f, 0.0f, 0.0f};  // where ColorIn starts and ColorOut ends
    /// Every element of each list; false: only the first image and the first text.
    bool ColorChildren = true;
    bool ColorText = true;  // false: no text is ever written
    std::optional<std::vector<engine::ObjRef<engine::Image>>> L_Image;
    std::optional<std::vector<engine::ObjRef<engine::Text>>> L_Text;
    ColorType colorType = ColorType::ColorIn;

    void setGameComponent(std::vector<engine::ObjRef<engine::Image>> images,
                          std::vector<engine::ObjRef<engine::Text>> texts);

    engine::Task Task_PlayAnim() override;
};
