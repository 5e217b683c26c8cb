/*
 * Builds one Bullet rigid body from a list of colliders and an optional Rigidbody, and carries
 * pose, forces and velocity between the two sides. Changes only mark the body dirty; PhysicsWorld
 * later calls NeedsRebuild, then either Rebuild or FollowTransform. Within a step the order is
 * ApplyPendingForces, RememberVelocity, the simulation, WritePoseToTransform. The transform
 * version kept in _syncedVersion tells moves made by code from poses written here.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PoseMotionState.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace lex {

using bullet::ToBt;
using bullet::ToVec3;

namespace {

// Bullet keeps (1 - damping)^dt of the speed each step; the game's drag keeps 1 - drag * dt.
float DampingFor(float drag, float dt) {
    // With drag 1 and a 0.02 s step, kept is 0.98, and 1 - 0.98^50 gives a damping of about 0.636.
    // From drag 50 up nothing is kept, so damping is full and pow never sees a zero or negative
    // base.
    const float kept = 1.0f - drag * dt;
    if (kept <= 0.0f) return 1.0f;
    return std::clamp(1.0f - std::pow(kept, 1.0f / dt), 0.0f, 1.0f);
}

bool SameScale(const Vec3& a, const Vec3& b) {
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(a[i] - b[i]) > 1e-5f * std::max(1.0f, std::fabs(a[i]))) return false;
    }
    return true;
}

btVector3 InertiaOf(btCollisionShape& shape, const btCompoundShape* compound, float mass) {
    // An empty body (a Rigidbody without colliders yet) still needs a finite inertia.
    if (compound && compound->getNumChildShapes() == 0) return btVector3(mass, mass, mass) * 0.1f;
    btVector3 inertia(0, 0, 0);
    shape.calculateLocalInertia(mass, inertia);
    return inertia;
}

}  // namespace

PhysicsBody::PhysicsBody(GameObject& object, Rigidbody* rigidbody)
    : _object(&object), _scene(&object.scene()), _rigidbody(rigidbody) {}

PhysicsBody::~PhysicsBody() = default;

void PhysicsBody::AddCollider(Collider& collider) {
    // List order becomes the compound's child order, which ColliderAt relies on; adding the same
    // collider twice keeps one entry.
    if (std::find(_colliders.begin(), _colliders.end(), &collider) == _colliders.end()) _colliders.push_back(&collider);
    MarkDirty();
}

void PhysicsBody::RemoveCollider(Collider& collider) {
    _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), &collider), _colliders.end());
    MarkDirty();
}

void PhysicsBody::MarkDirty() {
    // Saves only on the first mark. After that the Rigidbody's setters write to its stored
    // velocity, and a second save would overwrite them with the old Bullet value.
    if (_dirty) return;
    SaveVelocity();
    _dirty = true;
}

void PhysicsBody::SaveVelocity() {
    if (!_rigidbody || !IsDynamic()) return;
    _rigidbody->_velocity = ToVec3(_body->getLinearVelocity());
    _rigidbody->_angularVelocity = ToVec3(_body->getAngularVelocity());
}

bool PhysicsBody::NeedsRebuild() {
    const Transform& t = _object->transform();
    // An unchanged version skips the scale comparison. Going through MarkDirty keeps the velocity
    // across a scale change.
    if (!_dirty && t.Version() != _syncedVersion && !SameScale(t.LossyScale(), _builtScale)) MarkDirty();
    return _dirty;
}

void PhysicsBody::Rebuild() {
    _body.reset();
    _motion.reset();
    _compound.reset();
    _shapes.clear();

    const Transform& t = _object->transform();
    _builtScale = t.LossyScale();
    btCollisionShape* shape = BuildShapes(glm::abs(_builtScale));
    _motion = std::make_unique<PoseMotionState>(ToBt(t.Position(), t.Rotation()));

    const bool dynamic = _rigidbody && !_rigidbody->IsKinematic();
    // Bullet takes zero mass as immovable, so static and kinematic bodies get 0 and dynamic ones
    // at least MIN_MASS.
    const float mass = dynamic ? std::max(_rigidbody->Mass(), Rigidbody::MIN_MASS) : 0.0f;
    const btVector3 inertia = dynamic ? InertiaOf(*shape, _compound.get(), mass) : btVector3(0, 0, 0);
    btRigidBody::btRigidBodyConstructionInfo info(mass, _motion.get(), shape, inertia);
    _body = std::make_unique<btRigidBody>(info);
    _body->setUserPointer(this);

    if (dynamic) {
        ConfigureDynamic();
    } else if (_rigidbody) {
        // It may sleep while still; moving it wakes it (FollowTransform), and
        // through it what rests on it.
        _body->setCollisionFlags(_body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    _syncedVersion = t.Version();
    _dirty = false;
}

btCollisionShape* PhysicsBody::BuildShapes(const Vec3& scale) {
    std::vector<Vec3> offsets;
    for (Collider* c : _colliders) {
        _shapes.push_back(c->BuildShape(scale));
        offsets.push_back(c->ShapeOffset(scale));
    }
    // One centred shape goes in as it is; anything else becomes a compound.
    if (_shapes.size() == 1 && offsets[0] == Vec3(0.0f)) return _shapes[0].get();
    // Having no colliders also ends here, with an empty compound that InertiaOf handles.
    _compound = std::make_unique<btCompoundShape>(true, static_cast<int>(_shapes.size()));
    for (std::size_t i = 0; i < _shapes.size(); ++i) {
        _compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(offsets[i])), _shapes[i].get());
    }
    return _compound.get();
}

void PhysicsBody::ConfigureDynamic() {
    const Rigidbody& rb = *_rigidbody;
    _body->setDamping(DampingFor(rb.Drag(), Clock::FIXED_DELTA), DampingFor(rb.AngularDrag(), Clock::FIXED_DELTA));
    _body->setLinearFactor(ToBt(rb.LinearFactor()));
    _body->setAngularFactor(ToBt(rb.AngularFactor()));
    if (!rb.UseGravity()) {
        // Adding a body to the Bullet world gives it world gravity unless this flag is present, so
        // it has to be set before the add.
        _body->setFlags(_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        _body->setGravity(btVector3(0, 0, 0));
    }
    // The velocity saved by MarkDirty comes back here with frozen axes zeroed: (3, 4, 0) with Y
    // frozen starts as (3, 0, 0).
    _body->setLinearVelocity(ToBt(rb._velocity * rb.LinearFactor()));
    _body->setAngularVelocity(ToBt(rb._angularVelocity * rb.AngularFactor()));
    _body->activate(true);
}

bool PhysicsBody::FollowTransform() {
    const Transform& t = _object->transform();
    if (!_body || t.Version() == _syncedVersion) return false;
    _syncedVersion = t.Version();
    const btTransform pose = ToBt(t.Position(), t.Rotation());
    _motion->SetPose(pose);
    _body->setWorldTransform(pose);
    // A kinematic body keeps its last pose as the start of the move, so Bullet
    // sees its velocity; anything else is placed without any motion.
    if (!IsKinematic()) _body->setInterpolationWorldTransform(pose);
    _body->activate(true);  // static bodies ignore this
    return true;
}

void PhysicsBody::WritePoseToTransform() {
    if (!IsDynamic() || !_body->isActive()) return;
    const btTransform& pose = _body->getWorldTransform();
    Transform& t = _object->transform();
    t.SetPositionAndRotation(ToVec3(pose.getOrigin()), bullet::ToQuat(pose.getRotation()));
    // Without this the next FollowTransform would take the simulated pose for a move by code and
    // place the body again.
    _syncedVersion = t.Version();
}

void PhysicsBody::ApplyPendingForces(float dt) {
    if (!_rigidbody) return;
    Rigidbody& rb = *_rigidbody;
    const Vec3 force = rb._pendingForce, torque = rb._pendingTorque;
    const Vec3 angularImpulse = rb._pendingAngularImpulse, angularAcceleration = rb._pendingAngularAcceleration;
    // Cleared before the dynamic check, so forces left on a body that turned kinematic don't wait
    // for it to turn back.
    rb._pendingForce = rb._pendingTorque = rb._pendingAngularImpulse = rb._pendingAngularAcceleration = Vec3(0.0f);
    if (!IsDynamic()) return;
    const Vec3 zero(0.0f);
    // Leaving early matters: the activate below would otherwise keep every dynamic body awake.
    if (force == zero && torque == zero && angularImpulse == zero && angularAcceleration == zero) return;
    // Bullet clears its own force sums after every step, so these act for this step only.
    _body->applyCentralForce(ToBt(force));
    _body->applyTorque(ToBt(torque));
    _body->applyTorqueImpulse(ToBt(angularImpulse));
    // Angular acceleration skips the inertia and goes straight into the velocity: 10 over 0.02 s
    // adds 0.2.
    _body->setAngularVelocity(_body->getAngularVelocity() + ToBt(angularAcceleration * dt) * _body->getAngularFactor());
    _body->activate(true);
}

void PhysicsBody::RememberVelocity() {
    if (!IsDynamic()) return;
    _linearBeforeStep = ToVec3(_body->getLinearVelocity());
    _angularBeforeStep = ToVec3(_body->getAngularVelocity());
}

Vec3 PhysicsBody::VelocityAt(const Vec3& point) const {
    // Kinematic bodies are built with zero mass and so carry Bullet's static flag too; the second
    // test lets them through.
    if (!_body || (_body->isStaticObject() && !_body->isKinematicObject())) return Vec3(0.0f);
    // Kinematic bodies get their velocity from the move during the step; dynamic
    // ones are read from before the step, before the contact stopped them.
    const bool dynamic = IsDynamic();
    const Vec3 linear = dynamic ? _linearBeforeStep : ToVec3(_body->getLinearVelocity());
    const Vec3 angular = dynamic ? _angularBeforeStep : ToVec3(_body->getAngularVelocity());
    const Vec3 arm = point - ToVec3(_body->getCenterOfMassPosition());
    // Spin adds speed away from the centre: angular (0, 0, 2) at arm (1, 0, 0) adds (0, 2, 0).
    return linear + glm::cross(angular, arm);
}

Collider* PhysicsBody::ColliderAt(int childIndex) const {
    if (_colliders.empty()) return nullptr;
    // A single shape used without a compound has no child index; that case and an index out of
    // range give the first collider.
    if (!_compound || childIndex < 0 || childIndex >= static_cast<int>(_colliders.size())) return _colliders.front();
    return _colliders[static_cast<std::size_t>(childIndex)];
}

}  // namespace lex
