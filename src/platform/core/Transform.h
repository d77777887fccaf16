#pragma once
// The position of an object in the parent-child tree: local position, Euler rotation (degrees,
// applied Z then X then Y) and scale relative to the parent, and the world values derived from
// the chain of parents on demand and cached until this transform or an ancestor changes. Children
// keep their sibling order, which drawing and the UI follow. A RectTransform derives from this
// class and is notified of parent changes.

#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 position);
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale);

    Vec3 position() const;
    void setPosition(Vec3 world);
    /// World rotation as Euler angles, each in [0, 360).
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 worldDegrees);
    /// The product of the scales up the chain (exact without rotated, non-uniform parents).
    Vec3 lossyScale() const;

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    Transform* root();
    /// Moves under `parent` (null: to the root of the object's scene), as the last child.
    /// With worldPositionStays the world position, rotation and scale are kept, otherwise the
    /// local values. Refuses (logs, changes nothing) a parent inside this subtree.
    void setParent(Transform* parent, bool worldPositionStays = true);
    bool isChildOf(const Transform& ancestor) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    /// Null (with an assert) when the index is out of range.
    Transform* getChild(int index) const;
    std::span<Transform* const> children() const { return children_; }
    /// A direct child by name, or a "/"-separated path of names below this transform.
    Transform* find(std::string_view path) const;

    int getSiblingIndex() const;
    /// Clamped to the parent's children (or the scene's roots).
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

protected:
    /// Called after the parent changed; derived transforms refresh their derived state here.
    /// `worldPositionStays` says whether the world values were kept or the local ones.
    virtual void onParentChanged(bool /*worldPositionStays*/) {}

private:
    friend class Lifecycle;
    friend class GameObject;
    void attachTo(Transform* parent);
    void detachFromParent();

    /// world point = linear * local point + offset; the inverse is made when first asked for.
    struct WorldCache {
        float linear[3][3];
        float inverse[3][3];
        Vec3 offset;
        bool valid = false;
        bool inverseValid = false;
    };
    const WorldCache& world() const;
    const WorldCache& worldWithInverse() const;
    /// This transform and its subtree recompute their world values when next read. A stale
    /// transform's descendants are all stale, so the walk stops at one already marked.
    void invalidateWorld();

    mutable WorldCache world_{};
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_ = Vec3::one();
    Transform* parent_ = nullptr;       // tree links, kept consistent by attach and detach
    std::vector<Transform*> children_;  // sibling order
};

}  // namespace engine
