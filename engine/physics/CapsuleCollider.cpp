/*
 * Holds a capsule's radius, full height and axis, and turns them into one of Bullet's three
 * capsule shapes. Each setter stores its value and calls ShapeChanged, while BuildShape applies
 * the world scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeLimits.h"

#include <cmath>

namespace lex {

CapsuleCollider::CapsuleCollider(float radius, float height, Axis direction, const Vec3& center)
    : Collider(center), _radius(std::fabs(radius)), _height(std::fabs(height)), _direction(direction) {}

// A rejected value returns before ShapeChanged, so the body is not marked for nothing; a negative
// one loses its sign.
void CapsuleCollider::SetRadius(float radius) {
    if (!std::isfinite(radius)) {
        Log::Warning("CapsuleCollider on '{}': radius is not a number; kept the old one", gameObject().Name());
        return;
    }
    _radius = std::fabs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height)) {
        Log::Warning("CapsuleCollider on '{}': height is not a number; kept the old one", gameObject().Name());
        return;
    }
    _height = std::fabs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
    _direction = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vec3& scale) const {
    const int along = static_cast<int>(_direction);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // The round section cannot become an ellipse, so the larger of the two cross scales sets
        // the radius.
        if (i != along) across = std::max(across, scale[i]);
    }
    const float radius = std::max(_radius * across, shape::MIN_EXTENT);
    // Bullet's height is the straight part between the two half balls.
    const float straight = std::max(_height * scale[along] - 2.0f * radius, 0.0f);
    switch (_direction) {
        case Axis::X: return std::make_unique<btCapsuleShapeX>(radius, straight);
        case Axis::Z: return std::make_unique<btCapsuleShapeZ>(radius, straight);
        case Axis::Y: break;
    }
    return std::make_unique<btCapsuleShape>(radius, straight);
}

}  // namespace lex
