/*
 * Ties a collider's enabled state to the physics world: enabling registers it and disabling
 * unregisters it, while changes of centre or size mark its body dirty.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace lex {

Collider::Collider(const Vec3& center) : _center(center) {}

Collider::~Collider() = default;

void Collider::SetCenter(const Vec3& center) {
    if (!bullet::IsFinite(center)) {
        Log::Warning("Collider on '{}': centre is not a number; kept the old one", gameObject().Name());
        return;
    }
    _center = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const { return _body ? _body->Owner() : nullptr; }

void Collider::ShapeChanged() {
    // Without a body there is nothing to mark; the stored values wait for the next build.
    if (_body) _body->MarkDirty();
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(*this);
    else PhysicsWorld::WarnMissing(gameObject());
}

void Collider::OnDisable() {
    // Uses the stored world, since Current() may be a different one by now.
    if (_world) _world->Unregister(*this);
}

}  // namespace lex
