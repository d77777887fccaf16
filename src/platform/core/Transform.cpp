/*
 * Stores each transform's local position, Euler angles and scale, and derives world values from
 * them on demand. world() builds a matrix and offset from the parent's and caches them; every
 * change of pose or parent goes through invalidateWorld(), which drops the caches below it. World
 * rotation is instead multiplied up from the Euler angles, so that scale never enters it.
 * Transforms without a parent sit in one root list shared by all scenes, which is why the sibling
 * methods treat roots separately.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Redraw.h"

namespace engine {
namespace {

constexpr float kDegrees = 57.295779513082320876f;
constexpr float kRadians = 0.017453292519943295769f;

// Row-major 3x3 matrix; columns are the images of the unit axes.
struct Mat3 {
    float m[3][3];

    static Mat3 identity() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }
    static Mat3 scale(Vec3 s) { return {{{s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}}}; }

    Mat3 operator*(const Mat3& o) const {
        Mat3 r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        return r;
    }
    Vec3 operator*(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Mat3 transposed() const {
        Mat3 r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
        return r;
    }
    /// The inverse, or the zero matrix when singular (a zero scale collapses the space).
    Mat3 inverse() const {
        // Cofactors of the first row, which give the determinant and are reused in the first
        // column of the result. For a scale of (2, 4, 5), c00 is 20 and the determinant 40, so the
        // first entry becomes 0.5.
        const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
        const float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
        const float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
        const float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
        if (det == 0.0f) return Mat3{};
        const float k = 1.0f / det;
        Mat3 r{};
        r.m[0][0] = c00 * k;
        r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * k;
        r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k;
        r.m[1][0] = c01 * k;
        r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k;
        r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * k;
        r.m[2][0] = c02 * k;
        r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * k;
        r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k;
        return r;
    }
};

// Euler angles apply about Z, then X, then Y: R = Ry * Rx * Rz.
Mat3 rotation(Vec3 degrees) {
    const float x = degrees.x * kRadians, y = degrees.y * kRadians, z = degrees.z * kRadians;
    const float cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y);
    const float cz = std::cos(z), sz = std::sin(z);
    const Mat3 rx{{{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}}};
    const Mat3 ry{{{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}}};
    const Mat3 rz{{{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}}};
    return ry * rx * rz;
}

float wrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the full turn added to become
    // 330; 725 becomes 5.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // Rounding near a full turn: report 0, not 360.
    return wrapped >= 359.9999f ? 0.0f : wrapped;
}

// Reads the angles back from the product in rotation(), where m[1][2] is -sin(x). The result turns
// the same way but may be another triple than the one set: (120, 0, 0) comes back as about (60,
// 180, 180).
Vec3 eulerFrom(const Mat3& r) {
    // Rounding can push the value just past 1, where asin gives NaN.
    const float sx = std::clamp(-r.m[1][2], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(r.m[0][2], r.m[2][2]);
        z = std::atan2(r.m[1][0], r.m[1][1]);
    } else {  // gimbal lock: fold the roll into the yaw
        // With x at 90 degrees only the difference of y and z matters: (90, 50, 20) is reported as
        // (90, 30, 0).
        y = std::atan2(-r.m[2][0], r.m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(x * kDegrees), wrapDegrees(y * kDegrees), wrapDegrees(z * kDegrees)};
}

// Scale is applied first, along the object's own axes, and then the rotation.
Mat3 localLinear(const Transform& t) {
    return rotation(t.localEulerAngles()) * Mat3::scale(t.localScale());
}

Mat3 load(const float (&m)[3][3]) {
    Mat3 r;
    std::memcpy(r.m, m, sizeof r.m);
    return r;
}

void store(const Mat3& from, float (&to)[3][3]) {
    std::memcpy(to, from.m, sizeof from.m);
}

// Each ancestor is multiplied on the left, up to the root. With no scale involved the result is a
// pure rotation, so callers can use its transpose as its inverse.
Mat3 worldRotation(const Transform* t) {
    Mat3 result = Mat3::identity();
    for (const Transform* at = t; at; at = at->parent())
        result = rotation(at->localEulerAngles()) * result;
    return result;
}

// Works per axis: a zero divisor gives the fallback for that axis alone.
Vec3 safeDivide(Vec3 a, Vec3 b, Vec3 fallback) {
    return {b.x != 0.0f ? a.x / b.x : fallback.x, b.y != 0.0f ? a.y / b.y : fallback.y,
            b.z != 0.0f ? a.z / b.z : fallback.z};
}

}  // namespace

// The destructor does not unlink anything: children and parent must have been detached beforehand.
Transform::~Transform() {
    ENGINE_ASSERT(children_.empty() && !parent_, "transform freed while still in the tree");
}

void Transform::setLocalPosition(Vec3 position) {
    localPosition_ = position;
    invalidateWorld();
}
void Transform::setLocalEulerAngles(Vec3 degrees) {
    localEuler_ = degrees;
    invalidateWorld();
}
void Transform::setLocalScale(Vec3 scale) {
    localScale_ = scale;
    invalidateWorld();
}

const Transform::WorldCache& Transform::world() const {
    if (world_.valid) return world_;
    const Mat3 local = localLinear(*this);
    if (parent_) {
        // The parent's cache is filled first, so a valid cache implies valid caches in all
        // ancestors. With an unrotated parent at x = 10 and scale 2, a local x of 3 gives 2 * 3 +
        // 10 = 16.
        const WorldCache& up = parent_->world();
        const Mat3 upLinear = load(up.linear);
        store(upLinear * local, world_.linear);
        world_.offset = upLinear * localPosition_ + up.offset;
    } else {
        store(local, world_.linear);
        world_.offset = localPosition_;
    }
    world_.valid = true;
    // The old inverse belongs to the previous matrix; it is rebuilt only when worldWithInverse()
    // needs it.
    world_.inverseValid = false;
    return world_;
}

const Transform::WorldCache& Transform::worldWithInverse() const {
    world();
    if (!world_.inverseValid) {
        store(load(world_.linear).inverse(), world_.inverse);
        world_.inverseValid = true;
    }
    return world_;
}

void Transform::invalidateWorld() {
    // Marked before the early return, so that a change to an already invalid transform is noted
    // too.
    redraw::mark();
    // An invalid transform has no valid descendants, because filling a child's cache fills its
    // parent's. The walk can therefore stop here.
    if (!world_.valid) return;
    world_.valid = false;
    for (Transform* child : children_) child->invalidateWorld();
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const WorldCache& at = world();
    return load(at.linear) * local + at.offset;
}

// If an axis is scaled to zero, the inverse is the zero matrix and every point maps to the local
// origin.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const WorldCache& at = worldWithInverse();
    return load(at.inverse) * (world - at.offset);
}

Vec3 Transform::position() const {
    return world().offset;
}

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    invalidateWorld();
}

Vec3 Transform::eulerAngles() const {
    return eulerFrom(worldRotation(this));
}

void Transform::setEulerAngles(Vec3 worldDegrees) {
    // World rotation is parent times local, so the parent's inverse is applied on the left: a
    // world yaw of 120 under a parent yaw of 90 is stored as 30. A root keeps the angles exactly
    // as given.
    localEuler_ = parent_ ? eulerFrom(worldRotation(parent_).transposed() * rotation(worldDegrees))
                          : worldDegrees;
    invalidateWorld();
}

// Multiplies the scales axis by axis and ignores rotations between the levels, so it matches the
// true stretch only when the axes line up.
Vec3 Transform::lossyScale() const {
    Vec3 scale = localScale_;
    for (const Transform* at = parent_; at; at = at->parent_) {
        scale = {scale.x * at->localScale_.x, scale.y * at->localScale_.y,
                 scale.z * at->localScale_.z};
    }
    return scale;
}

Transform* Transform::root() {
    Transform* at = this;
    while (at->parent_) at = at->parent_;
    return at;
}

// The walk starts at this transform, so it counts as its own child; setParent relies on that to
// refuse parenting to itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent_) {
        if (at == &ancestor) return true;
    }
    return false;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    GameObject& object = *gameObject();
    // A cycle would leave the walks up the parent chain without an end.
    DATA_FAIL_IF_VOID(parent && parent->isChildOf(*this), "cannot parent '", object.name(),
                      "' under its own subtree");
    DATA_FAIL_IF_VOID(object.isDestroyFlagged(), "'", object.name(),
                      "' is destroyed and cannot be moved");
    // The world pose is read only when it is kept: building UI reparents without it.
    Vec3 worldPosition{};
    Mat3 worldRot = Mat3::identity();
    Vec3 worldScale{};
    if (worldPositionStays) {
        worldPosition = position();
        worldRot = worldRotation(this);
        worldScale = lossyScale();
    }

    // The pose had to be read before this point, as detaching clears the parent and the cached
    // world values.
    detachFromParent();
    attachTo(parent);

    if (worldPositionStays) {
        if (parent_) {
            // The kept world pose is re-expressed under the new parent: a world scale of 6 below a
            // parent scale of 2 becomes 3. On an axis where the parent's scale is zero, the
            // current local scale stays.
            localPosition_ = parent_->inverseTransformPoint(worldPosition);
            localEuler_ = eulerFrom(worldRotation(parent_).transposed() * worldRot);
            localScale_ = safeDivide(worldScale, parent_->lossyScale(), localScale_);
        } else {
            localPosition_ = worldPosition;
            localEuler_ = eulerFrom(worldRot);
            localScale_ = worldScale;
        }
        invalidateWorld();
    }
    // The object takes over its new parent's scene; one that becomes a root keeps the scene it
    // had.
    if (parent_) Lifecycle::setScene(object, parent_->gameObject()->scene().handle);
    onParentChanged(worldPositionStays);
    Lifecycle::refreshSubtree(object);
}

void Transform::attachTo(Transform* parent) {
    invalidateWorld();
    parent_ = parent;
    (parent ? parent->children_ : Lifecycle::world().roots).push_back(this);
}

// Leaves the transform in no list at all until attachTo() adds it to one.
void Transform::detachFromParent() {
    auto& siblings = parent_ ? parent_->children_ : Lifecycle::world().roots;
    std::erase(siblings, this);
    invalidateWorld();
    parent_ = nullptr;
}

Transform* Transform::getChild(int index) const {
    ENGINE_ASSERT(index >= 0 && index < childCount(), "child index out of range");
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Follows the path one level of direct children at a time, taking the first match without
// backtracking: if two children are named "Body" and only the second has "Arm", "Body/Arm" gives
// null. An empty path gives null as well, while "Body/" finds "Body".
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            if (child->gameObject()->name() == name) {
                next = child;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::getSiblingIndex() const {
    if (!parent_) {
        // Among the roots of the same scene.
        int index = 0;
        const int scene = gameObject()->scene().handle;
        // With roots A and C in one scene and B of another between them, C has index 1.
        for (const Transform* root : Lifecycle::world().roots) {
            if (root == this) return index;
            if (root->gameObject()->scene().handle == scene) ++index;
        }
        return index;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::setSiblingIndex(int index) {
    redraw::mark();
    index = std::max(index, 0);
    auto& siblings = parent_ ? parent_->children_ : Lifecycle::world().roots;
    // Removed first, so the index counts among the others and is also the final one: moving A to 2
    // in A B C D gives B C A D.
    std::erase(siblings, this);
    if (parent_) {
        const auto at =
            static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
        siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
        return;
    }
    // Roots of all scenes share one list: count only this scene's roots.
    const int scene = gameObject()->scene().handle;
    int seen = 0;
    auto it = siblings.begin();
    for (; it != siblings.end(); ++it) {
        if ((*it)->gameObject()->scene().handle != scene) continue;
        if (seen == index) break;
        ++seen;
    }
    // The iterator stands on the same-scene root that now holds this index, or at the end when the
    // index is too large.
    siblings.insert(it, this);
}

// The end of the shared root list is also the last place within a root's own scene, so no counting
// is needed.
void Transform::setAsLastSibling() {
    redraw::mark();
    auto& siblings = parent_ ? parent_->children_ : Lifecycle::world().roots;
    std::erase(siblings, this);
    siblings.push_back(this);
}

}  // namespace engine
