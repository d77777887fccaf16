#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"

namespace engine {
namespace {

// Rebuilds that resize rectangles outside the root being rebuilt queue further roots; this
// many rounds in one pass means a feedback loop between layouts, which is cut off.
constexpr int kMaxRoundsPerPass = 8;

struct RebuildState {
    std::vector<ObjRef<RectTransform>> pending;
    std::vector<ObjRef<RectTransform>> working;  // the round being rebuilt; kept for capacity
    std::vector<LayoutGroup*> watched;           // enabled groups, enable order
    const RectTransform* rebuilding = nullptr;   // the root whose pass is running
    int serviceUsers = 0;
    Engine::ServiceId serviceId = 0;
};

RebuildState& state() {
    static RebuildState instance;
    return instance;
}

LayoutGroup* enabledGroup(const RectTransform& rect) {
    LayoutGroup* group = rect.gameObject()->getComponent<LayoutGroup>();
    return group && group->enabled() ? group : nullptr;
}

ContentSizeFitter* enabledFitter(const RectTransform& rect) {
    ContentSizeFitter* fitter = rect.gameObject()->getComponent<ContentSizeFitter>();
    return fitter && fitter->enabled() ? fitter : nullptr;
}

/// The outermost rectangle whose layout decides this one's, or null when none does.
RectTransform* layoutRoot(RectTransform& rect) {
    RectTransform* root = enabledGroup(rect) || enabledFitter(rect) ? &rect : nullptr;
    for (RectTransform* at = rect.parentRect(); at && enabledGroup(*at); at = at->parentRect())
        root = at;
    return root;
}

bool takesPart(const RectTransform& rect) {
    return rect.gameObject()->activeInHierarchy() && !rect.isDestroyFlagged();
}

void calculate(RectTransform& rect, Axis axis) {
    LayoutGroup* group = enabledGroup(rect);
    if (!group) return;
    for (Transform* child : rect.children()) {
        auto* childRect = componentCast<RectTransform>(child);
        if (childRect && takesPart(*childRect)) calculate(*childRect, axis);
    }
    group->calculateLayoutInput(axis);
}

void apply(RectTransform& rect, Axis axis) {
    if (ContentSizeFitter* fitter = enabledFitter(rect)) fitter->setLayout(axis);
    LayoutGroup* group = enabledGroup(rect);
    if (!group) return;
    group->setLayout(axis);
    for (Transform* child : rect.children()) {
        auto* childRect = componentCast<RectTransform>(child);
        if (childRect && takesPart(*childRect)) apply(*childRect, axis);
    }
}

void rebuild(RectTransform& root) {
    RebuildState& s = state();
    const RectTransform* outer = s.rebuilding;
    s.rebuilding = &root;
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        calculate(root, axis);
        apply(root, axis);
    }
    s.rebuilding = outer;
}

/// Rebuilds, parents first, the layout roots below `rect` that its own pass does not reach
/// (controllers under a rectangle without a layout group).
void rebuildNestedRoots(RectTransform& rect) {
    const bool laysOutChildren = enabledGroup(rect) != nullptr;
    for (Transform* child : rect.children()) {
        auto* childRect = componentCast<RectTransform>(child);
        if (!childRect || !takesPart(*childRect)) continue;
        if (!laysOutChildren && (enabledGroup(*childRect) || enabledFitter(*childRect)))
            rebuild(*childRect);
        rebuildNestedRoots(*childRect);
    }
}

std::uint64_t childSignature(const LayoutGroup& group) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over (id, active) of each child
    for (const Transform* child : group.transform()->children()) {
        hash = (hash ^ child->gameObject()->id().bits()) * 1099511628211ull;
        hash = (hash ^ (child->gameObject()->activeSelf() ? 1u : 2u)) * 1099511628211ull;
    }
    return hash;
}

/// Whether the pass from `root` visits `rect`: every rectangle on the way down lays out its
/// children.
bool reachedByPass(RectTransform& rect, const RectTransform& root) {
    for (RectTransform* at = &rect; at != &root; at = at->parentRect()) {
        RectTransform* parent = at->parentRect();
        if (!parent || !enabledGroup(*parent)) return false;
    }
    return true;
}

void frameService() {
    LayoutRebuilder::rebuildPending();
}

}  // namespace

void LayoutRebuilder::markLayoutForRebuild(RectTransform& rect) {
    RectTransform* root = layoutRoot(rect);
    if (!root || !takesPart(*root)) return;
    auto& pending = state().pending;
    if (std::find(pending.begin(), pending.end(), ObjRef<RectTransform>(root)) == pending.end())
        pending.emplace_back(root);
}

void LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform& rect) {
    if (!takesPart(rect)) return;
    rebuild(rect);
    rebuildNestedRoots(rect);
}

void LayoutRebuilder::rebuildPending() {
    RebuildState& s = state();
    Canvas::fitScreenCanvases();
    for (LayoutGroup* group : s.watched) {
        const std::uint64_t signature = childSignature(*group);
        if (signature == group->childSignature_) continue;
        group->childSignature_ = signature;
        group->markDirty();
    }
    for (int round = 0; !s.pending.empty(); ++round) {
        if (round == kMaxRoundsPerPass) {
            log::error("layout did not settle after ", kMaxRoundsPerPass, " rounds; ",
                       s.pending.size(), " roots left for the next frame");
            return;
        }
        s.working.swap(s.pending);
        for (const ObjRef<RectTransform>& ref : s.working) {
            if (RectTransform* root = ref.get(); root && takesPart(*root)) rebuild(*root);
        }
        s.working.clear();
    }
}

std::size_t LayoutRebuilder::pendingCount() {
    return state().pending.size();
}

void LayoutRebuilder::onRectResized(RectTransform& rect) {
    // The running pass sizes whatever it reaches below its root; only the rest is queued.
    const RectTransform* current = state().rebuilding;
    if (current && reachedByPass(rect, *current)) return;
    markLayoutForRebuild(rect);
}

void LayoutRebuilder::watch(LayoutGroup& group) {
    auto& watched = state().watched;
    if (std::find(watched.begin(), watched.end(), &group) == watched.end())
        watched.push_back(&group);
}

void LayoutRebuilder::unwatch(LayoutGroup& group) {
    std::erase(state().watched, &group);
}

void LayoutRebuilder::acquireFrameService() {
    RebuildState& s = state();
    if (s.serviceUsers++ == 0)
        s.serviceId = Engine::addService(FramePhase::LayoutAndDraw, "ui layout", frameService);
}

void LayoutRebuilder::releaseFrameService() {
    RebuildState& s = state();
    if (--s.serviceUsers > 0) return;
    Engine::removeService(s.serviceId);
    s.serviceId = 0;
    s.pending.clear();
}

}  // namespace engine
