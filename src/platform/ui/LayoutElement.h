#pragma once
// Overrides what a layout group reads of this element. Every size is in pixels; -1 (the
// default) leaves the value to the element's content. ignoreLayout takes the element out of
// its parent group's layout entirely (its rectangle is left alone).

#include "platform/ui/LayoutSource.h"
#include "platform/ui/UiBehaviour.h"

namespace engine {

class LayoutElement : public UiBehaviour, public LayoutSource {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void setIgnoreLayout(bool value);
    float minWidth() const { return minWidth_; }
    float minHeight() const { return minHeight_; }
    float preferredWidth() const { return preferredWidth_; }
    float preferredHeight() const { return preferredHeight_; }
    float flexibleWidth() const { return flexibleWidth_; }
    float flexibleHeight() const { return flexibleHeight_; }
    void setMinWidth(float value) { change(minWidth_, value); }
    void setMinHeight(float value) { change(minHeight_, value); }
    void setPreferredWidth(float value) { change(preferredWidth_, value); }
    void setPreferredHeight(float value) { change(preferredHeight_, value); }
    void setFlexibleWidth(float value) { change(flexibleWidth_, value); }
    void setFlexibleHeight(float value) { change(flexibleHeight_, value); }

    LayoutSizes layoutSizes(Axis axis) const override;
    int layoutPriority() const override { return 1; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void change(float& field, float value);
    void markParent();

    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f, minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f, preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f, flexibleHeight_ = -1.0f;
};

}  // namespace engine
