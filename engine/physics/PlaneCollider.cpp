/*
 * Turns the collider's centre height into a Bullet plane.
 */
#include "engine/physics/PlaneCollider.h"

#include "engine/physics/BulletMath.h"

namespace lex {

PlaneCollider::PlaneCollider(const Vec3& center) : Collider(center) {}

std::unique_ptr<btCollisionShape> PlaneCollider::BuildShape(const Vec3& scale) const {
    // Centre y 2 at scale y 3 gives plane constant 6.
    return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), Center().y * scale.y);
}

}  // namespace lex
