/*
 * Stores a box as non-negative full edge lengths and builds the Bullet shape from them at a given
 * world scale; a new size reaches the body through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeLimits.h"

namespace lex {

BoxCollider::BoxCollider(const Vec3& size, const Vec3& center) : Collider(center), _size(glm::abs(size)) {}

void BoxCollider::SetSize(const Vec3& size) {
    if (!bullet::IsFinite(size)) {
        Log::Warning("BoxCollider on '{}': size is not a number; kept the old one", gameObject().Name());
        return;
    }
    _size = glm::abs(size);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& scale) const {
    // Bullet wants half edges: size (2, 1, 4) at scale 1 gives (1, 0.5, 2), before the MIN_EXTENT
    // floor.
    const Vec3 half = glm::max(_size * scale * 0.5f, Vec3(shape::MIN_EXTENT));
    auto box = std::make_unique<btBoxShape>(bullet::ToBt(half));
    // Bullet keeps its margin inside the box; thin plates need a thinner one.
    box->setMargin(shape::MarginFor(std::min({half.x, half.y, half.z})));
    return box;
}

}  // namespace lex
