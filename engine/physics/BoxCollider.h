#pragma once
// A box: plates, tiles, crates, and floors or desks as big flat boxes.
#include "engine/physics/Collider.h"

namespace lex {

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(const Vec3& size = Vec3(1.0f), const Vec3& center = Vec3(0.0f));

    // Full edge lengths in local units.
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size);

private:
    std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;

    Vec3 _size;
};

}  // namespace lex
