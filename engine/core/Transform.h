#pragma once
// Placement of an object: local position, rotation and scale relative to its
// parent, and the world placement that follows from the chain of parents.
#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace lex {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_owner; }

    // --- hierarchy ---
    Transform* Parent() const { return _parent; }
    // worldPositionStays keeps the world placement (re-parenting without a jump);
    // otherwise the local values are kept and the world placement changes.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    // First child with this name; a path "a/b" walks down.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    int SiblingIndex() const;
    // Moves this among its siblings (clamped); the guess row reorders tiles this way.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // --- local placement ---
    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& r);
    void SetLocalScale(const Vec3& s);
    Vec3 LocalEulerAngles() const { return Math::EulerAngles(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Math::Euler(degrees)); }
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& r);

    // --- world placement ---
    Vec3 Position() const;
    Quat Rotation() const;
    // Scale as seen in the world (exact only without skewing rotations in parents).
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& r);
    Vec3 EulerAngles() const { return Math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Math::Euler(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& r);

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;         // rotation only
    Vec3 InverseTransformDirection(const Vec3& world) const;  // rotation only
    Vec3 TransformVector(const Vec3& local) const;            // rotation and scale

    // Forward is -Z (where a camera looks), right +X, up +Y.
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, -1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    void Translate(const Vec3& offset, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

    // Bumped whenever the world placement may have changed (renderer and physics watch it).
    unsigned Version() const { return _version; }

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    void DetachFromParent();

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{0.0f};
    Quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _localScale{1.0f};
    mutable Mat4 _world{1.0f};
    mutable bool _dirty = true;
    unsigned _version = 0;
};

}  // namespace lex
