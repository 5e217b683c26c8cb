/*
 * Holds a body's settings, velocities and gathered forces, and passes them to Bullet through the
 * PhysicsBody it has while registered. A setting change marks that body dirty; until the rebuild
 * LiveBody is null and velocities live in the stored copies, which the rebuild puts into Bullet.
 * Forces and accelerations wait for ApplyPendingForces in the next fixed step, while impulses and
 * velocity changes act at once if a live dynamic body exists.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace lex {

using bullet::IsFinite;
using bullet::ToBt;
using bullet::ToVec3;

namespace {

// NaN and infinity become 1; finite values below MIN_MASS, negative ones included, are raised to
// it.
float ValidMass(float mass) { return std::isfinite(mass) ? std::max(mass, Rigidbody::MIN_MASS) : 1.0f; }

float ValidDrag(float drag) { return std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f; }

}  // namespace

Rigidbody::Rigidbody(float mass) : _mass(ValidMass(mass)) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    // Registers only; the Bullet body is built at the world's next sync, so LiveBody stays null
    // until then.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(*this);
    else PhysicsWorld::WarnMissing(gameObject());
}

void Rigidbody::OnDisable() {
    if (_world) _world->Unregister(*this);
    // Forces given while out of the world are not saved up for its return.
    _pendingForce = _pendingTorque = _pendingAngularImpulse = _pendingAngularAcceleration = Vec3(0.0f);
}

// Null tells callers to use the stored fields: no world, not built yet, or a change waiting for
// its rebuild.
btRigidBody* Rigidbody::LiveBody() const { return (_body && !_body->Dirty()) ? _body->Built() : nullptr; }

btRigidBody* Rigidbody::LiveDynamicBody() const {
    btRigidBody* body = LiveBody();
    return (body && !body->isStaticOrKinematicObject()) ? body : nullptr;
}

void Rigidbody::Invalidate() {
    if (_body) _body->MarkDirty();
}

void Rigidbody::SetMass(float mass) {
    if (!(mass >= MIN_MASS)) Log::Warning("Rigidbody on '{}': mass {} is too small; using {}", gameObject().Name(), mass, MIN_MASS);
    _mass = ValidMass(mass);
    Invalidate();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == _isKinematic) return;
    // Must come before the zeroing: MarkDirty copies Bullet's velocity into the stored fields and
    // would undo it. A switch in either direction starts at rest.
    Invalidate();
    _isKinematic = kinematic;
    _velocity = _angularVelocity = Vec3(0.0f);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == _useGravity) return;
    _useGravity = useGravity;
    Invalidate();
}

void Rigidbody::SetDrag(float drag) {
    _drag = ValidDrag(drag);
    Invalidate();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    _angularDrag = ValidDrag(angularDrag);
    Invalidate();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    Invalidate();
}

Vec3 Rigidbody::LinearFactor() const {
    using C = RigidbodyConstraints;
    return Vec3(HasFlag(_constraints, C::FreezePositionX) ? 0.0f : 1.0f,
                HasFlag(_constraints, C::FreezePositionY) ? 0.0f : 1.0f,
                HasFlag(_constraints, C::FreezePositionZ) ? 0.0f : 1.0f);
}

Vec3 Rigidbody::AngularFactor() const {
    using C = RigidbodyConstraints;
    return Vec3(HasFlag(_constraints, C::FreezeRotationX) ? 0.0f : 1.0f,
                HasFlag(_constraints, C::FreezeRotationY) ? 0.0f : 1.0f,
                HasFlag(_constraints, C::FreezeRotationZ) ? 0.0f : 1.0f);
}

// --- velocities ---

Vec3 Rigidbody::Velocity() const {
    if (btRigidBody* body = LiveBody()) return ToVec3(body->getLinearVelocity());
    return _velocity;
}

Vec3 Rigidbody::AngularVelocity() const {
    if (btRigidBody* body = LiveBody()) return ToVec3(body->getAngularVelocity());
    return _angularVelocity;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (!IsFinite(velocity) || _isKinematic) return;
    _velocity = velocity;
    if (btRigidBody* body = LiveDynamicBody()) {
        // The stored copy keeps the full vector; frozen axes are dropped here and in
        // ConfigureDynamic.
        body->setLinearVelocity(ToBt(velocity * LinearFactor()));
        body->activate(true);
    }
}

void Rigidbody::SetAngularVelocity(const Vec3& angularVelocity) {
    if (!IsFinite(angularVelocity) || _isKinematic) return;
    _angularVelocity = angularVelocity;
    if (btRigidBody* body = LiveDynamicBody()) {
        body->setAngularVelocity(ToBt(angularVelocity * AngularFactor()));
        body->activate(true);
    }
}

void Rigidbody::ChangeVelocity(const Vec3& delta) {
    if (btRigidBody* body = LiveDynamicBody()) {
        body->setLinearVelocity(body->getLinearVelocity() + ToBt(delta * LinearFactor()));
        body->activate(true);
    } else {
        // Without a live body the change adds up in the stored velocity, which the next build
        // starts from.
        _velocity += delta * LinearFactor();
    }
}

void Rigidbody::ChangeAngularVelocity(const Vec3& delta) {
    if (btRigidBody* body = LiveDynamicBody()) {
        body->setAngularVelocity(body->getAngularVelocity() + ToBt(delta * AngularFactor()));
        body->activate(true);
    } else {
        _angularVelocity += delta * AngularFactor();
    }
}

// --- forces ---

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!IsFinite(force)) {
        Log::Warning("Rigidbody on '{}': force is not a number; ignored", gameObject().Name());
        return;
    }
    if (_isKinematic) return;
    switch (mode) {
        // Force and Acceleration add up until the next step: an acceleration of 10 at mass 2 adds
        // 20 to the sum. An Impulse of 6 at mass 2 changes the velocity by 3 instead.
        case ForceMode::Force: _pendingForce += force; break;
        case ForceMode::Acceleration: _pendingForce += force * _mass; break;
        case ForceMode::Impulse: ChangeVelocity(force / _mass); break;
        case ForceMode::VelocityChange: ChangeVelocity(force); break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!IsFinite(torque)) {
        Log::Warning("Rigidbody on '{}': torque is not a number; ignored", gameObject().Name());
        return;
    }
    if (_isKinematic) return;
    switch (mode) {
        case ForceMode::Force: _pendingTorque += torque; break;
        // Kept apart from torque because it ignores inertia; ApplyPendingForces multiplies it by
        // dt and adds it to the spin.
        case ForceMode::Acceleration: _pendingAngularAcceleration += torque; break;
        case ForceMode::Impulse:
            // The inertia lives in Bullet; before the body is built the impulse waits for the step.
            if (btRigidBody* body = LiveDynamicBody()) {
                body->applyTorqueImpulse(ToBt(torque));
                body->activate(true);
            } else {
                _pendingAngularImpulse += torque;
            }
            break;
        case ForceMode::VelocityChange: ChangeAngularVelocity(torque); break;
    }
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (!IsFinite(force) || !IsFinite(position)) {
        Log::Warning("Rigidbody on '{}': force or position is not a number; ignored", gameObject().Name());
        return;
    }
    // The mass-free modes become their massed twins, so the turning part is one rule.
    Vec3 push = force;
    // With mass 2, a VelocityChange of 3 becomes an Impulse of 6, and AddForce divides by the mass
    // again to give 3.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) push *= _mass;
    const ForceMode massed = (mode == ForceMode::Force || mode == ForceMode::Acceleration) ? ForceMode::Force : ForceMode::Impulse;
    btRigidBody* body = LiveBody();
    const Vec3 centre = body ? ToVec3(body->getCenterOfMassPosition()) : transform().Position();
    AddForce(push, massed);
    // Arm (1, 0, 0) and push (0, 6, 0) give torque (0, 0, 6); a push through the centre turns
    // nothing.
    AddTorque(glm::cross(position - centre, push), massed);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& origin, float radius, ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !IsFinite(origin)) {
        Log::Warning("Rigidbody on '{}': explosion is not a number; ignored", gameObject().Name());
        return;
    }
    btRigidBody* body = LiveBody();
    const Vec3 away = (body ? ToVec3(body->getCenterOfMassPosition()) : transform().Position()) - origin;
    const float distance = glm::length(away);
    if (radius > 0.0f && distance >= radius) return;
    // Falls off linearly: radius 10 and distance 4 leave 0.6, so a force of 100 pushes with 60. A
    // radius of zero or less means full force at any distance.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // At the very origin there is no direction to push in, so it goes straight up.
    const Vec3 direction = distance > 1e-6f ? away / distance : Vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (force * falloff), mode);
}

// --- kinematic moves and sleep ---

void Rigidbody::MovePosition(const Vec3& position) {
    // Only the transform changes; FollowTransform hands it to Bullet at the next step or ray cast.
    // A kinematic body gets a velocity from the move, a dynamic one is placed there and keeps its
    // own.
    if (IsFinite(position)) transform().SetPosition(position);
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    if (std::isfinite(rotation.w) && IsFinite(Vec3(rotation.x, rotation.y, rotation.z))) transform().SetRotation(rotation);
}

bool Rigidbody::IsSleeping() const {
    // The answer is also false for a body that is kinematic, out of the world or waiting for a
    // rebuild.
    btRigidBody* body = LiveDynamicBody();
    return body && !body->isActive();
}

void Rigidbody::WakeUp() {
    // Nothing is needed while a rebuild waits, since ConfigureDynamic activates the new body.
    if (btRigidBody* body = LiveDynamicBody()) body->activate(true);
}

}  // namespace lex
