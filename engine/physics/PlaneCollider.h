#pragma once
// An endless floor through the object, facing the object's local up (+Y);
// the centre's height lifts it. Always static: on an object with a Rigidbody
// it still stands still (use a flat BoxCollider for a floor that moves).
#include "engine/physics/Collider.h"

namespace lex {

class PlaneCollider final : public Collider {
public:
    explicit PlaneCollider(const Vec3& center = Vec3(0.0f));

private:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;
    Vec3 ShapeOffset(const Vec3&) const override { return Vec3(0.0f); }
    bool StaticOnly() const override { return true; }
};

}  // namespace lex
