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
#include "platform/ui/SpriteCatalog.h"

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
    std::uint64_t spriteCatalogVersion = 0;      // at the last frame pass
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

/// takesPart for a child of a rectangle that takes part.
bool childTakesPart(const RectTransform& child) {
    return child.gameObject()->activeSelf() && !child.isDestroyFlagged();
}

/// Tells the groups that read the rectangle's layout (its own and the groups above it, up to
/// the first rectangle that lays out nothing) that their calculation must run again.
void markInputsChanged(RectTransform& rect) {
    if (LayoutGroup* own = enabledGroup(rect)) own->markInputsChanged();
    for (RectTransform* at = rect.parentRect(); at; at = at->parentRect()) {
        LayoutGroup* group = enabledGroup(*at);
        if (!group) break;
        group->markInputsChanged();
    }
}

enum class Scope { Changed, Everything };

/// Bottom-up sizes. With Scope::Changed a group whose inputs did not change keeps the sizes
/// it calculated last, and so does everything below it.
void calculate(RectTransform& rect, Axis axis, Scope scope) {
    LayoutGroup* group = enabledGroup(rect);
    if (!group || (scope == Scope::Changed && !group->inputsChanged(axis))) return;
    for (Transform* child : rect.children()) {
        auto* childRect = componentCast<RectTransform>(child);
        if (childRect && childTakesPart(*childRect)) calculate(*childRect, axis, scope);
    }
    group->calculateLayoutInput(axis);
    group->markInputsCalculated(axis);
}

/// The first layout group and size fitter of the rectangle's object (each null when absent or
/// disabled), found in one look at its components.
struct LayoutParts {
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

LayoutParts layoutParts(const RectTransform& rect) {
    LayoutParts parts;
    bool groupSeen = false, fitterSeen = false;
    for (const auto& component : rect.gameObject()->components()) {
        if (component->isDestroyFlagged()) continue;
        if (!groupSeen) {
            if (auto* group = componentCast<LayoutGroup>(component.get())) {
                groupSeen = true;
                if (group->enabled()) parts.group = group;
            }
        }
        if (!fitterSeen) {
            if (auto* fitter = componentCast<ContentSizeFitter>(component.get())) {
                fitterSeen = true;
                if (fitter->enabled()) parts.fitter = fitter;
            }
        }
    }
    return parts;
}

/// Top-down sizes and positions. With Scope::Changed a group whose placement is current is
/// not placed again (what is below it still is looked at).
void apply(RectTransform& rect, Axis axis, Scope scope) {
    const LayoutParts parts = layoutParts(rect);
    if (parts.fitter) parts.fitter->setLayout(axis);
    LayoutGroup* group = parts.group;
    if (!group) return;
    if (scope == Scope::Everything || !group->placementCurrent(axis)) {
        group->setLayout(axis);
        group->notePlaced(axis);
    }
    for (Transform* child : rect.children()) {
        auto* childRect = componentCast<RectTransform>(child);
        if (childRect && childTakesPart(*childRect)) apply(*childRect, axis, scope);
    }
}

void rebuild(RectTransform& root, Scope scope) {
    RebuildState& s = state();
    const RectTransform* outer = s.rebuilding;
    s.rebuilding = &root;
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        calculate(root, axis, scope);
        apply(root, axis, scope);
    }
    s.rebuilding = outer;
}

/// Rebuilds, parents first, the layout roots below `rect` that its own pass does not reach
/// (controllers under a rectangle without a layout group).
void rebuildNestedRoots(RectTransform& rect) {
    const bool laysOutChildren = enabledGroup(rect) != nullptr;
    for (Transform* child : rect.children()) {
        auto* childRect = componentCast<RectTransform>(child);
        if (!childRect || !childTakesPart(*childRect)) continue;
        if (!laysOutChildren && (enabledGroup(*childRect) || enabledFitter(*childRect)))
            rebuild(*childRect, Scope::Everything);
        rebuildNestedRoots(*childRect);
    }
}

enum class Flags { Active, ActiveAndLeaving };

/// FNV-1a over (id, active) of each child, and with Flags::ActiveAndLeaving whether it is
/// being destroyed.
std::uint64_t childSignature(const LayoutGroup& group, Flags flags) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const Transform* child : group.transform()->children()) {
        unsigned state = child->gameObject()->activeSelf() ? 1u : 2u;
        if (flags == Flags::ActiveAndLeaving && child->isDestroyFlagged()) state += 4u;
        hash = (hash ^ child->gameObject()->id().bits()) * 1099511628211ull;
        hash = (hash ^ state) * 1099511628211ull;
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
    markInputsChanged(rect);
    RectTransform* root = layoutRoot(rect);
    if (!root || !takesPart(*root)) return;
    auto& pending = state().pending;
    if (std::find(pending.begin(), pending.end(), ObjRef<RectTransform>(root)) == pending.end())
        pending.emplace_back(root);
}

void LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform& rect) {
    if (!takesPart(rect)) return;
    rebuild(rect, Scope::Everything);
    rebuildNestedRoots(rect);
}

void LayoutRebuilder::rebuildPending() {
    RebuildState& s = state();
    Canvas::fitScreenCanvases();
    // Image sizes come from the catalog, which tells no layout of its changes.
    const std::uint64_t catalog = SpriteCatalog::version();
    const bool catalogChanged = catalog != s.spriteCatalogVersion;
    s.spriteCatalogVersion = catalog;
    for (LayoutGroup* group : s.watched) {
        if (catalogChanged) group->markInputsChanged();
        const std::uint64_t signature = childSignature(*group, Flags::ActiveAndLeaving);
        if (signature == group->childSignature_) continue;
        group->childSignature_ = signature;
        const std::uint64_t listed = childSignature(*group, Flags::Active);
        if (listed != group->listedSignature_) {
            group->listedSignature_ = listed;
            group->markDirty();
        } else if (RectTransform* rect = group->rectTransform()) {
            // Only a destroy flag changed: the child drops out at the next rebuild, as before.
            markInputsChanged(*rect);
        }
    }
    for (int round = 0; !s.pending.empty(); ++round) {
        if (round == kMaxRoundsPerPass) {
            log::error("layout did not settle after ", kMaxRoundsPerPass, " rounds; ",
                       s.pending.size(), " roots left for the next frame");
            return;
        }
        s.working.swap(s.pending);
        for (const ObjRef<RectTransform>& ref : s.working) {
            if (RectTransform* root = ref.get(); root && takesPart(*root))
                rebuild(*root, Scope::Changed);
        }
        s.working.clear();
    }
}

std::size_t LayoutRebuilder::pendingCount() {
    return state().pending.size();
}

void LayoutRebuilder::onRectResized(RectTransform& rect) {
    // What a rectangle's size decides (the sizes of text that wraps, of grids, of children
    // left at their own size) is calculated again.
    markInputsChanged(rect);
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
