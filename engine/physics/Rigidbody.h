#pragma once
// A body that the physics world moves (dynamic) or that moves with its
// object (kinematic). It uses the colliders on its own object as its shape.
//
// Dynamic: gravity, forces and contacts move it; after each physics step its
// world position and rotation are written to the object's transform (the
// object keeps its parent). Moving the transform from code teleports it.
// Kinematic: it follows its transform (and its parents' scale), pushes
// dynamic bodies out of its way and is not pushed back. Switch either way at
// any time with SetKinematic; the velocity starts from zero after a switch.
//
// Forces (ForceMode):
//   Force          newtons. A force given in one frame acts for exactly one
//                  physics step (0.02 s) at the next step, then is cleared:
//                  dv = F / mass * 0.02. Give it every FixedUpdate to push steadily.
//   Acceleration   like Force, but without the mass: dv = a * 0.02.
//   Impulse        newton-seconds, applied at once (momentum): dv = J / mass.
//   VelocityChange applied at once, without the mass: dv = the value.
// Torques read the same with the inertia in place of the mass.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;

namespace lex {

class PhysicsBody;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes on which the physics may not move or turn the body.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

class Rigidbody final : public Component {
public:
    static constexpr float MIN_MASS = 1e-4f;

    explicit Rigidbody(float mass = 1.0f);
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // Linear and angular damping per second: each step keeps (1 - drag * 0.02) of the speed.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    // World space, metres (radians for the angular one) per second.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& angularVelocity);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: pushes and turns the body.
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    // A blast at a world point: pushes the body straight away from it with
    // force * (1 - distance / radius), distance measured to the body's centre;
    // nothing beyond the radius, the whole force everywhere when radius is 0.
    // A body right on the point is pushed up.
    void AddExplosionForce(float force, const Vec3& origin, float radius, ForceMode mode = ForceMode::Force);

    // For kinematic bodies: where the body goes at the next step (sets the transform).
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // A dynamic body at rest is put to sleep by the world until something touches or pushes it.
    bool IsSleeping() const;
    void WakeUp();

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;

    void OnEnable() final;
    void OnDisable() final;
    // The Bullet body when it is built and current; otherwise the stored values below count.
    btRigidBody* LiveBody() const;
    btRigidBody* LiveDynamicBody() const;
    void Invalidate();
    void ChangeVelocity(const Vec3& delta);
    void ChangeAngularVelocity(const Vec3& delta);
    Vec3 LinearFactor() const;
    Vec3 AngularFactor() const;

    float _mass;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;

    // Held while the body is not in the world (or is being rebuilt).
    Vec3 _velocity{0.0f};
    Vec3 _angularVelocity{0.0f};
    // Applied at the next physics step, then cleared.
    Vec3 _pendingForce{0.0f};
    Vec3 _pendingTorque{0.0f};
    Vec3 _pendingAngularImpulse{0.0f};
    Vec3 _pendingAngularAcceleration{0.0f};

    PhysicsWorld* _world = nullptr;
    PhysicsBody* _body = nullptr;
};

}  // namespace lex
