#pragma once
// A shape that collides and is hit by rays. On an object with a Rigidbody it
// is part of that body; without one it is static (it still follows its
// transform when code moves it). Switched off (SetEnabled(false)) or on an
// inactive object it neither collides nor is hit by rays. A collider that is
// not a ray target still collides, but rays pass through it (debris that
// must not catch the pointer).
//
// Sizes are in the object's local units: the object's world scale (its
// parents' included) scales the shape, and a change of scale takes effect at
// the next physics step or ray cast.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <string_view>

class btCollisionShape;

namespace lex {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    // The shape's middle in the object's local space.
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center);

    // Read from the object each time, so retagging takes effect at once.
    const std::string& Tag() const { return gameObject().Tag(); }
    bool CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }

    // The body this collider is part of; null while static or out of the world.
    Rigidbody* AttachedRigidbody() const;

    bool IsRayTarget() const { return _rayTarget; }
    void SetRayTarget(bool target) { _rayTarget = target; }

protected:
    explicit Collider(const Vec3& center);
    // Subclasses call this after a change of size.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;

    void OnEnable() final;
    void OnDisable() final;

    // The shape at the given (positive) world scale, centred on its own origin.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const = 0;
    // Where that shape sits in the body (rotation of the object, no scale).
    virtual Vec3 ShapeOffset(const Vec3& scale) const { return _center * scale; }
    // A shape Bullet cannot move (an endless plane) always makes its own static body.
    virtual bool StaticOnly() const { return false; }

    Vec3 _center;
    bool _rayTarget = true;
    PhysicsWorld* _world = nullptr;
    PhysicsBody* _body = nullptr;
};

}  // namespace lex
