/*
 * Keeps a ball's radius in unscaled units and turns it, with the scale handed to BuildShape, into
 * a Bullet sphere; an accepted radius change is announced through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeLimits.h"

#include <cmath>

namespace lex {

SphereCollider::SphereCollider(float radius, const Vec3& center) : Collider(center), _radius(std::fabs(radius)) {}

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius)) {
        Log::Warning("SphereCollider on '{}': radius is not a number; kept the old one", gameObject().Name());
        return;
    }
    _radius = std::fabs(radius);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& scale) const {
    // A sphere has a single radius, so radius 0.5 under scale (1, 3, 2) becomes 1.5.
    const float largest = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(_radius * largest, shape::MIN_EXTENT));
}

}  // namespace lex
