#include "platform/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/ScrollRect.h"

namespace engine {
namespace {

bool isPanel(const Transform& child) {
    return child.gameObject()->activeSelf() && !child.gameObject()->isDestroyFlagged() &&
           componentCast<const RectTransform>(&child) != nullptr;
}

}  // namespace

ScrollRect* ScrollSnap::scrollRect() const {
    return gameObject()->getComponent<ScrollRect>();
}

RectTransform* ScrollSnap::content() const {
    const ScrollRect* scroll = scrollRect();
    return scroll ? scroll->content().get() : nullptr;
}

void ScrollSnap::setSpacing(float spacing) {
    spacing_ = spacing;
    layoutPanels();
}

void ScrollSnap::setStartingPanel(int index) {
    startingPanel_ = std::max(index, 0);
}

void ScrollSnap::addPanel(GameObject& panel) {
    RectTransform* row = content();
    DATA_FAIL_IF_VOID(!row, "carousel '", name(), "' has no scroll view with a content rectangle");
    panel.transform()->setParent(row, false);
    layoutPanels();
}

void ScrollSnap::removeAllPanels() {
    if (RectTransform* row = content()) {
        for (Transform* child : row->children()) Destroy(child->gameObject());
    }
    selected_ = false;
    currentPanel_ = targetPanel_ = 0;
    layoutPanels();
}

int ScrollSnap::panelCount() const {
    const RectTransform* row = content();
    if (!row) return 0;
    int count = 0;
    for (const Transform* child : row->children()) count += isPanel(*child) ? 1 : 0;
    return count;
}

RectTransform* ScrollSnap::panel(int index) const {
    const RectTransform* row = content();
    if (!row || index < 0) return nullptr;
    for (Transform* child : row->children()) {
        if (!isPanel(*child)) continue;
        if (index-- == 0) return static_cast<RectTransform*>(child);
    }
    return nullptr;
}

void ScrollSnap::layoutPanels() {
    RectTransform* row = content();
    const ScrollRect* scroll = scrollRect();
    const RectTransform* view = scroll ? scroll->viewport() : nullptr;
    if (!row || !view) return;
    const int count = panelCount();
    const float viewWidth = view->width();
    laidOutCount_ = count;
    laidOutViewWidth_ = viewWidth;
    // The row hangs from the viewport's left edge; its x is the scroll position.
    const float x = row->anchoredPosition().x;
    row->setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    row->setPivot({0.0f, 0.5f});
    float at = 0.0f;
    if (count > 0) at = std::max(0.0f, (viewWidth - panel(0)->width()) * 0.5f);
    for (int i = 0; i < count; ++i) {
        RectTransform* p = panel(i);
        p->setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        p->setAnchoredPosition({at + p->width() * p->pivot().x, 0.0f});
        at += p->width() + (i + 1 < count ? spacing_ : 0.0f);
    }
    if (count > 0) at += std::max(0.0f, (viewWidth - panel(count - 1)->width()) * 0.5f);
    row->setSizeDelta({at, 0.0f});
    row->setAnchoredPosition({x, 0.0f});
    currentPanel_ = std::clamp(currentPanel_, 0, std::max(count - 1, 0));
    targetPanel_ = std::clamp(targetPanel_, 0, std::max(count - 1, 0));
}

float ScrollSnap::contentXFor(int index) const {
    const RectTransform* p = panel(index);
    const ScrollRect* scroll = scrollRect();
    if (!p || !scroll) return 0.0f;
    const float centre = p->anchoredPosition().x + p->width() * (0.5f - p->pivot().x);
    return scroll->viewport()->width() * 0.5f - centre;
}

int ScrollSnap::nearestPanel() const {
    const RectTransform* row = content();
    const int count = panelCount();
    if (!row || count == 0) return 0;
    const float x = row->anchoredPosition().x;
    int best = 0;
    float bestDistance = std::fabs(x - contentXFor(0));
    for (int i = 1; i < count; ++i) {
        const float distance = std::fabs(x - contentXFor(i));
        if (distance < bestDistance) {  // ties keep the earlier panel
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void ScrollSnap::jumpToPanel(int index) {
    RectTransform* row = content();
    const int count = panelCount();
    if (!row || count == 0) return;
    index = std::clamp(index, 0, count - 1);
    row->setAnchoredPosition({contentXFor(index), row->anchoredPosition().y});
    if (ScrollRect* scroll = scrollRect()) scroll->stopMovement();
    selected_ = false;
    currentPanel_ = targetPanel_ = index;
}

void ScrollSnap::goToPanel(int index) {
    const int count = panelCount();
    if (count == 0) return;
    select(std::clamp(index, 0, count - 1));
}

void ScrollSnap::select(int index) {
    if (ScrollRect* scroll = scrollRect()) scroll->stopMovement();
    targetPanel_ = index;
    selected_ = true;
    onPanelSelected_.invoke(index);
}

void ScrollSnap::Start() {
    layoutPanels();
    jumpToPanel(startingPanel_);
}

void ScrollSnap::LateUpdate() {
    const ScrollRect* scroll = scrollRect();
    const RectTransform* view = scroll ? scroll->viewport() : nullptr;
    if (!view) return;
    if (panelCount() != laidOutCount_ || view->width() != laidOutViewWidth_) layoutPanels();

    const bool dragging = scroll->isDragging();
    if (dragging && !wasDragging_) {
        selected_ = false;  // the finger takes over from a glide
        dragStartPanel_ = nearestPanel();
    }
    if (!dragging && wasDragging_) {
        int chosen = nearestPanel();
        const float vx = scroll->velocity().x;
        if (chosen == dragStartPanel_ && std::fabs(vx) > swipeVelocity_) {
            // Content moving left brings the next panel in.
            chosen = std::clamp(chosen + (vx < 0.0f ? 1 : -1), 0, std::max(panelCount() - 1, 0));
        }
        select(chosen);
    }
    wasDragging_ = dragging;
    if (selected_ && !dragging) glide();
}

void ScrollSnap::glide() {
    RectTransform* row = content();
    if (!row) return;
    const float target = contentXFor(targetPanel_);
    const float x = row->anchoredPosition().x;
    const float step = std::min(1.0f, snapSpeed_ * Time::unscaledDeltaTime());
    float next = x + (target - x) * step;
    if (std::fabs(target - next) < 0.5f) next = target;
    row->setAnchoredPosition({next, row->anchoredPosition().y});
    if (next == target) {
        selected_ = false;
        currentPanel_ = targetPanel_;
    }
}

}  // namespace engine
