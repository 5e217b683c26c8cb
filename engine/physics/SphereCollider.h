#pragma once
// A ball. Under a non-uniform scale it takes the largest axis.
#include "engine/physics/Collider.h"

namespace lex {

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, const Vec3& center = Vec3(0.0f));

    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

    float _radius;
};

}  // namespace lex
