#pragma once
// A horizontal carousel of panels that snaps one panel to the centre of the viewport. It sits
// on an object with a ScrollRect; the panels are the (active) children of the scroll view's
// content, in sibling order, laid out in a row `spacing` apart with room at both ends so the
// first and last panel can be centred (the content's anchors and size are the carousel's).
//   nearestPanel: the panel whose centre is nearest the viewport's centre now.
//   targetPanel and isSelected: after a drag is released (or goToPanel), the panel chosen is
//   the target and the carousel is "selected" while it glides there; onPanelSelected(target)
//   runs at that moment. A fast swipe (above swipeVelocity px/s) that ends nearest the panel
//   it started from still moves one panel in its direction.
//   currentPanel: the panel the carousel last came to rest on (startingPanel at first).
// The glide runs on unscaled time, closing the gap by snapSpeed (per second, exponential) and
// ending within half a pixel.

#include "platform/core/Event.h"
#include "platform/ui/UiBehaviour.h"

namespace engine {

class GameObject;
class RectTransform;
class ScrollRect;

class ScrollSnap : public UiBehaviour {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float spacing);
    float snapSpeed() const { return snapSpeed_; }
    void setSnapSpeed(float perSecond) { snapSpeed_ = perSecond; }
    float swipeVelocity() const { return swipeVelocity_; }
    void setSwipeVelocity(float pixelsPerSecond) { swipeVelocity_ = pixelsPerSecond; }
    /// The panel shown at rest before any move; clamped to the panels when applied. Default 0.
    int startingPanel() const { return startingPanel_; }
    void setStartingPanel(int index);

    /// Moves the object under the content as the last panel and lays the row out again.
    void addPanel(GameObject& panel);
    /// Destroys every panel (at the end of the frame; they leave the row at once).
    void removeAllPanels();
    int panelCount() const;
    /// Null when out of range.
    RectTransform* panel(int index) const;

    int currentPanel() const { return currentPanel_; }
    int nearestPanel() const;
    int targetPanel() const { return targetPanel_; }
    bool isSelected() const { return selected_; }
    Event<int>& onPanelSelected() { return onPanelSelected_; }

    /// Glides to a panel (clamped to the panels); nothing without panels.
    void goToPanel(int index);
    void nextPanel() { goToPanel((selected_ ? targetPanel_ : currentPanel_) + 1); }
    void previousPanel() { goToPanel((selected_ ? targetPanel_ : currentPanel_) - 1); }
    /// Shows a panel at once, without gliding or selecting.
    void jumpToPanel(int index);

    /// Lays the panels out again (addPanel and removeAllPanels do; call after resizing panels).
    void layoutPanels();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    ScrollRect* scrollRect() const;
    RectTransform* content() const;
    /// The content's x that centres panel `index`.
    float contentXFor(int index) const;
    void select(int index);
    void glide();

    float spacing_ = 0.0f;
    float snapSpeed_ = 10.0f;
    float swipeVelocity_ = 400.0f;
    int startingPanel_ = 0;
    int currentPanel_ = 0;
    int targetPanel_ = 0;
    bool selected_ = false;
    bool wasDragging_ = false;
    int dragStartPanel_ = 0;
    int laidOutCount_ = -1;
    float laidOutViewWidth_ = -1.0f;
    Event<int> onPanelSelected_;
};

}  // namespace engine
