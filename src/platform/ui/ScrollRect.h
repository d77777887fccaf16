#pragma once
// A scroll view: moves its content rectangle (a child of the viewport) behind the viewport by
// pointer drags, with inertia after a release.
//   normalizedPosition: x 0 at the content's left edge shown, 1 at its right edge; y 0 at the
//   bottom, 1 at the top. Content no larger than the viewport on an axis reads 0 on it (1 when
//   it was pushed below the viewport's lower edge).
//   movementType Clamped (default) keeps the content covering the viewport (content smaller
//   than the viewport sits at its left or top edge); Unrestricted lets it go anywhere.
//   onValueChanged(normalizedPosition) runs at LateUpdate of a frame in which the content
//   moved or the content or viewport changed size; at most once a frame.
// Content and viewport are placed in the viewport's space, so the content must be a child of
// the viewport (or of this object when no viewport is set) without rotation.

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBehaviour.h"

namespace engine {

class ScrollRect : public UiBehaviour {
public:
    enum class MovementType { Unrestricted, Clamped };

    const ObjRef<RectTransform>& content() const { return content_; }
    void setContent(ObjRef<RectTransform> content) { content_ = content; }
    /// Empty: this object's own rectangle.
    void setViewport(ObjRef<RectTransform> viewport) { viewport_ = viewport; }
    RectTransform* viewport() const;

    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void setVertical(bool value) { vertical_ = value; }
    MovementType movementType() const { return movementType_; }
    void setMovementType(MovementType type) { movementType_ = type; }
    bool inertia() const { return inertia_; }
    void setInertia(bool value) { inertia_ = value; }
    /// The share of velocity left after one second of coasting, 0 to 1. Default 0.135.
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float rate) { decelerationRate_ = rate; }

    Vec2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void setNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    /// Moves the content so the position reads `value` (clamped to 0..1 when Clamped). A
    /// value that is not a number is refused (logged).
    void setHorizontalNormalizedPosition(float value) { setNormalized(0, value); }
    void setVerticalNormalizedPosition(float value) { setNormalized(1, value); }
    Event<Vec2>& onValueChanged() { return onValueChanged_; }

    /// Pixels a second, in viewport space, of the coasting content.
    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // Pointer input from the event system, in world (canvas) space.
    void beginDrag(Vec2 worldPoint);
    void drag(Vec2 worldPoint);
    void endDrag(Vec2 worldPoint);

    /// The content's rectangle in viewport space.
    Rect contentBounds() const;
    /// Moves the content by a delta in viewport space (only on the enabled axes), clamped
    /// when Clamped.
    void moveContent(Vec2 delta);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void setNormalized(int axis, float value);
    /// The content moved to respect the movement type.
    void clampContent();
    Vec2 pointerInViewport(Vec2 worldPoint) const;

    ObjRef<RectTransform> content_;
    ObjRef<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Clamped;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    Event<Vec2> onValueChanged_;

    bool dragging_ = false;
    Vec2 dragStartPointer_{};
    Vec2 dragStartContent_{};
    Vec2 velocity_{};
    Vec2 previousContentPosition_{};
    // What the last onValueChanged saw.
    Vec2 reportedPosition_{};
    Rect reportedContent_{};
    Rect reportedView_{};
    bool reported_ = false;
};

}  // namespace engine
