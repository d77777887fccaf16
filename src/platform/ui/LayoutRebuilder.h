#pragma once
// The layout rebuild. Marking a rectangle finds its layout root (the outermost ancestor
// reached through parents that lay out their children, or the rectangle itself when it
// controls its own size) and queues it; once a frame, at step 12, every queued root is rebuilt
// in one pass: minimum, preferred and flexible sizes bottom-up, then sizes and positions
// top-down, horizontal before vertical; a group is calculated again only when something it
// reads may have changed (a mark below it, a resize, a child list or sprite catalog change),
// else it keeps its sizes. A frame with nothing queued does no layout work and
// allocates nothing. Layout groups are also re-checked each frame for children that were
// added, removed, reordered, shown or hidden, which mark them without being told.

#include <cstddef>

namespace engine {

class RectTransform;
class LayoutGroup;

class LayoutRebuilder {
public:
    /// Queues the rectangle's layout root for this frame's rebuild (nothing when no layout
    /// component governs it).
    static void markLayoutForRebuild(RectTransform& rect);
    /// Rebuilds the layout of the rectangle's subtree at once: nested groups, fitters and
    /// what they hold, as the frame pass would.
    static void forceRebuildLayoutImmediate(RectTransform& rect);
    /// The frame pass: size the screen-space canvases, re-check the groups, rebuild what is
    /// queued. Tests may call it between frames.
    static void rebuildPending();
    static std::size_t pendingCount();

    // Used by the UI components themselves.
    static void onRectResized(RectTransform& rect);
    static void watch(LayoutGroup& group);
    static void unwatch(LayoutGroup& group);
    static void acquireFrameService();
    static void releaseFrameService();
};

}  // namespace engine
