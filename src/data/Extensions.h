#pragma once
// Small operations on views, lists and objects that screens share: delayed callbacks on a
// component, fades, child clean-up, scroll snapping, shuffles, copies, placeholder fills and
// debug dumps. Nothing here keeps state. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

namespace engine {
class Behaviour;
class GameObject;
class Graphic;
class ParamObject;
class RectTransform;
class ScrollRect;
class SpriteRenderer;
class Texture2D;
enum class TextureFormat : std::uint8_t;
}  // namespace engine

class Extensions {
public:
    using Callback = std::function<void()>;

    /// A copy that shares nothing with the original (records are plain values).
    template <class T>
    static T Clone(const T& object) {
        return object;
    }

    /// Fisher-Yates with the given generator: for i from 0 to n - 2, swap item i with a
    /// uniform j from i to n - 1. Lists of 0 or 1 items are untouched.
    template <class T>
    static void Shuffle(std::vector<T>& list, engine::Random& random) {
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            const auto j = static_cast<std::size_t>(
                random.range(static_cast<int>(i), static_cast<int>(list.size())));
            std::swap(list[i], list[j]);
        }
    }

    /// Keeps the colour and sets its alpha; nothing for a missing element.
    static void SetTransparency(engine::Graphic* element, float alpha);
    static void SetTransparency(engine::SpriteRenderer* element, float alpha);

    /// Calls back after the seconds of game time (a later frame even for 0), unless the
    /// component is disabled or destroyed first. Refused (logged) for an inactive component.
    static void StartDelayAction(engine::Behaviour* component, float seconds, Callback callback);
    /// Calls back at the end of the current frame, under the same rule.
    static void WaitEndFrame(engine::Behaviour* component, Callback callback);
    static engine::Routine CoroutineDelay(float seconds, Callback callback);
    static engine::Routine CoroutinWaitEndFrame(Callback callback);

    /// Destroys every child of the object (they go at the end of the frame).
    static void removeAllChildren(engine::GameObject* object);

    /// Lines the target up with the scroll view on one axis, after a layout pass.
    static void SnapTo_Verticle(engine::ScrollRect* scroll, engine::RectTransform* content,
                                engine::RectTransform* target);
    static void SnapTo_Horizontal(engine::ScrollRect* scroll, engine::RectTransform* content,
                                  engine::RectTransform* target);

    /// Clamps each component into its range, in place, and returns the vector.
    static engine::Vec3& Clamp(engine::Vec3& vector, float minX, float minY, float minZ, float maxX,
                               float maxY, float maxZ);

    /// A new texture of the same size and pixels in the format; the texture itself (logged)
    /// when it is null or the device does not support the format.
    static std::shared_ptr<const engine::Texture2D> ChangeFormat(
        std::shared_ptr<const engine::Texture2D> texture, engine::TextureFormat format);

    /// The texts of all matches of the pattern, in order; a bad pattern is logged and matches
    /// nothing.
    static std::vector<std::string> getRegexPattern(std::string_view text,
                                                    std::string_view pattern);

    /// Fills the "[" digits "]" placeholders in the order found with the values in order: the
    /// i-th value replaces every occurrence of the i-th placeholder, whatever number it carries.
    static std::string ReplaceRegexPattern(std::string_view text,
                                           const std::vector<std::string>& values);

    /// The object's JSON text, through the test-build logger / returned.
    static void getDumpObject(const engine::ParamObject& object);
    static std::string getDumpObject_ToString(const engine::ParamObject& object);
};
