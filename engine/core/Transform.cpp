/*
 * Keeps local position, rotation and scale as the stored placement and derives the world matrix
 * from the parent chain when it is asked for. The setters write local values, turning world input
 * into the parent's space first, and then call MarkDirty, which flags the subtree and raises its
 * versions. The next LocalToWorld call rebuilds the matrix and caches it. Parent and child links
 * are raw pointers kept on both sides, so they have to change together.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace lex {

void Transform::MarkDirty() {
    // A clean parent with dirty children cannot happen: dirtiness flows down.
    ++_version;
    if (_dirty) {
        // Already dirty children still need the walk: their versions must rise with each change,
        // or a watcher comparing versions would miss a second move made before the matrix was
        // read.
        for (Transform* child : _children) child->MarkDirty();
        return;
    }
    _dirty = true;
    for (Transform* child : _children) child->MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
    if (_dirty) {
        // Scale applies first, then rotation, then translation: with position (5,0,0), scale 2 and
        // no rotation, local point (1,0,0) becomes (2,0,0) and then (7,0,0).
        Mat4 local = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                     glm::scale(Mat4(1.0f), _localScale);
        // Asking the parent through LocalToWorld cleans the dirty ancestors too, so a clean child
        // never sits under a dirty parent.
        _world = _parent ? _parent->LocalToWorld() * local : local;
        _dirty = false;
    }
    return _world;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

// Unlinks both sides but marks nothing dirty; SetParent does that once the new links are in place.
void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // A cycle would make the loops that climb the parent chain run forever, so such a request is
    // ignored.
    if (parent && (parent == this || parent->IsChildOf(*this))) return;  // no cycles
    // These go through the old parent, so they must be read before the links change.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasActive = _owner->ActiveInHierarchy();
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    if (worldPositionStays) {
        if (parent) {
            _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
            _localPosition = parent->InverseTransformPoint(worldPos);
            const Vec3 ps = parent->LossyScale();
            // Undoes the parent's scale axis by axis: world scale 6 under a parent scale of 2
            // stores 3. An axis the parent scales to zero cannot be undone, and zero avoids the
            // division.
            _localScale = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0.0f, ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                               ps.z != 0 ? worldScale.z / ps.z : 0.0f);
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    // Needed even when the world placement stays, because the cached matrices were built through
    // the old parent.
    MarkDirty();
    _owner->OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

// Searches with backtracking: for "a/b", a first child "a" without a "b" does not end the search,
// and a later sibling "a" is tried too.
Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->gameObject().Name() == head) {
            if (slash == std::string_view::npos) return child;
            if (Transform* found = child->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

// The climb starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts places after the removal: moving A to 2 in [A, B, C, D] gives [B, C, A, D].
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    // Order does not affect the matrix, so only this version rises and nothing is marked dirty.
    ++_version;
}

void Transform::SetAsLastSibling() {
    // ChildCount still includes this transform, so the index is one too high and the clamp turns
    // it into an append.
    if (_parent) SetSiblingIndex(_parent->ChildCount());
}

void Transform::SetLocalPosition(const Vec3& p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& r) {
    _localRotation = glm::normalize(r);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    _localScale = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& r) {
    _localPosition = p;
    _localRotation = glm::normalize(r);
    MarkDirty();
}

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

Quat Transform::Rotation() const {
    Quat r = _localRotation;
    // Multiplies quaternions up the chain instead of reading the matrix, whose axes also carry
    // scale.
    for (const Transform* t = _parent; t; t = t->_parent) r = t->_localRotation * r;
    return glm::normalize(r);
}

Vec3 Transform::LossyScale() const {
    Vec3 s = _localScale;
    for (const Transform* t = _parent; t; t = t->_parent) s *= t->_localScale;
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::SetRotation(const Quat& r) {
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * r) : glm::normalize(r);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& r) {
    // Both calls convert through the parent alone, so neither depends on the other's result.
    SetPosition(p);
    SetRotation(r);
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocal() * Vec4(world, 1.0f)); }
Vec3 Transform::TransformDirection(const Vec3& local) const { return Rotation() * local; }
Vec3 Transform::InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }
// A w of 0 leaves translation out, while the point versions use 1 to include it.
Vec3 Transform::TransformVector(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 0.0f)); }

void Transform::Translate(const Vec3& offset, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    const Quat delta = Math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation(_localRotation * delta);
    else SetRotation(delta * Rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat delta = Math::AngleAxis(degrees, axis);
    // Turns the offset from the pivot: 180 degrees about Y around (2,0,0) takes (5,0,0) to
    // (-1,0,0).
    SetPosition(point + delta * (Position() - point));
    SetRotation(delta * Rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) { SetRotation(Math::LookRotation(target - Position(), up)); }

}  // namespace lex
