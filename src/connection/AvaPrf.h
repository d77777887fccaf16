#pragma once
// The avatar widget: a portrait (with the fallback portrait) in a frame (with frame 0 as
// fallback), a level badge, a selection mark for the avatar picker and an optional one-shot
// click action. Used by the picker rows, the other-player popup and guild and chat rows.
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Template;
class Text;
}  // namespace engine

class AvaPrf : public engine::Behaviour {
public:
    /// The widget's side as built: its parts keep their sizes, so a smaller place needs a scale.
    static constexpr float kBuiltSide = 120.0f;

    engine::ObjRef<engine::Image> avatar;
    engine::ObjRef<engine::Image> frame;
    engine::ObjRef<engine::GameObject> levelBox;
    engine::ObjRef<engine::Text> levelText;
    engine::ObjRef<engine::GameObject> choose;

    std::string avaId;
    std::function<void()> m_callback;

    /// Shows the portrait; while the picker is open the mark shows exactly for its choice.
    void setData(const std::string& avatarId);
    /// Shows the level box (when there is one) with the level.
    void SetLevel(std::int32_t level);
    /// Writes the level only; the box keeps its visibility.
    void SetLevelGuild(std::int32_t level);
    void SetFrameAva(std::int32_t frameNumber);
    void SetCallback(std::function<void()> action) { m_callback = std::move(action); }
    /// While the picker is open, chooses this avatar; then runs the action once and clears it.
    void onClick();

    static engine::GameObject* build(const engine::Template& source);
};
