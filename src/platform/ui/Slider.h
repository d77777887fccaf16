#pragma once
// A value between minValue and maxValue (defaults 0 and 1), shown by a fill rectangle that
// grows from the start edge and a handle placed at the value.
//   Every write is clamped into the range (min and max in either order), rounded to whole
//   numbers when wholeNumbers is set (a range holding no whole number keeps the clamped value);
//   a value that is not a number is refused (logged).
//   onValueChanged runs only when the stored value actually changes, also when a new range
//   clamps it.
//   direction: which way the value grows (LeftToRight by default).

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setMinValue(float value);
    void setMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool value);
    Direction direction() const { return direction_; }
    void setDirection(Direction direction);

    float value() const { return value_; }
    void setValue(float value) { set(value, true); }
    void setValueWithoutNotify(float value) { set(value, false); }
    /// 0 at minValue, 1 at maxValue; 0 when the range is empty.
    float normalizedValue() const;
    void setNormalizedValue(float normalized);
    Event<float>& onValueChanged() { return onValueChanged_; }

    /// The value a pointer at this world point asks for (the slider's rectangle along its
    /// direction, clamped), set when the slider can respond. Returns whether it was applied.
    bool setValueFromPointer(Vec2 worldPoint);

    const ObjRef<RectTransform>& fillRect() const { return fillRect_; }
    void setFillRect(ObjRef<RectTransform> rect);
    const ObjRef<RectTransform>& handleRect() const { return handleRect_; }
    void setHandleRect(ObjRef<RectTransform> rect);

    /// The stored value for a requested one: clamped, and rounded for whole numbers.
    float clampValue(float value) const;

private:
    void set(float value, bool notify);
    void updateVisuals();
    bool horizontal() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    }
    bool reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    Event<float> onValueChanged_;
    ObjRef<RectTransform> fillRect_;
    ObjRef<RectTransform> handleRect_;
};

}  // namespace engine
