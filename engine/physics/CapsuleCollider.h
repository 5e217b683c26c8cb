/*
 * Describes a capsule by unscaled sizes and an axis, from which the private BuildShape override
 * makes the physics shape.
 */
#pragma once
// A capsule along one local axis; height counts the rounded ends.
#include "engine/physics/Collider.h"

namespace lex {

class CapsuleCollider final : public Collider {
public:
    // The values serve as vector indices (X 0, Y 1, Z 2) in BuildShape, so their order matters.
    enum class Axis { X, Y, Z };

    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Axis direction = Axis::Y,
                             const Vec3& center = Vec3(0.0f));

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    Axis Direction() const { return _direction; }
    void SetDirection(Axis direction);

private:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

    // The constructor and SetRadius drop the sign, as is done for the height.
    float _radius;
    float _height;
    Axis _direction;
};

}  // namespace lex
