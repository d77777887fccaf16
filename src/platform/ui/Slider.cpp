#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {

void Slider::setMinValue(float value) {
    DATA_FAIL_IF_VOID(!std::isfinite(value), "slider '", name(), "' minimum is not a number");
    minValue_ = value;
    set(value_, true);
}

void Slider::setMaxValue(float value) {
    DATA_FAIL_IF_VOID(!std::isfinite(value), "slider '", name(), "' maximum is not a number");
    maxValue_ = value;
    set(value_, true);
}

void Slider::setWholeNumbers(bool value) {
    wholeNumbers_ = value;
    set(value_, true);
}

void Slider::setDirection(Direction direction) {
    direction_ = direction;
    updateVisuals();
}

float Slider::clampValue(float value) const {
    // A range given upside down still has a well-defined inside.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    float clamped = std::clamp(value, lo, hi);
    // Whole numbers inside the range; a range holding none keeps the clamped value.
    const float wholeLo = std::ceil(lo), wholeHi = std::floor(hi);
    if (wholeNumbers_ && wholeLo <= wholeHi)
        clamped = std::clamp(std::round(clamped), wholeLo, wholeHi);
    return clamped;
}

void Slider::set(float value, bool notify) {
    DATA_FAIL_IF_VOID(std::isnan(value), "slider '", name(), "' value is not a number");
    const float clamped = clampValue(value);
    if (clamped == value_) {
        updateVisuals();
        return;
    }
    value_ = clamped;
    updateVisuals();
    if (notify) onValueChanged_.invoke(value_);
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float normalized) {
    DATA_FAIL_IF_VOID(std::isnan(normalized), "slider '", name(),
                      "' normalized value is not a number");
    const float t = std::clamp(normalized, 0.0f, 1.0f);
    setValue(minValue_ + (maxValue_ - minValue_) * t);
}

bool Slider::setValueFromPointer(Vec2 worldPoint) {
    const RectTransform* rect = rectTransform();
    if (!canRespond() || !rect) return false;
    const Rect r = rect->rect();
    const Vec2 local = rect->worldToLocal(worldPoint);
    const float extent = horizontal() ? r.width : r.height;
    if (extent <= 0.0f) return false;
    float t = horizontal() ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
    t = std::clamp(t, 0.0f, 1.0f);
    setNormalizedValue(reversed() ? 1.0f - t : t);
    return true;
}

void Slider::setFillRect(ObjRef<RectTransform> rect) {
    fillRect_ = rect;
    updateVisuals();
}

void Slider::setHandleRect(ObjRef<RectTransform> rect) {
    handleRect_ = rect;
    updateVisuals();
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    const auto along = [axis](Vec2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = fillRect_.get()) {
        // The fill spans from the start edge to the value.
        Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        lo = along(lo, reversed() ? 1.0f - t : 0.0f);
        hi = along(hi, reversed() ? 1.0f : t);
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        const float at = reversed() ? 1.0f - t : t;
        handle->setAnchors(along(handle->anchorMin(), at), along(handle->anchorMax(), at));
    }
}

}  // namespace engine
