#pragma once
// The shadow a solid box casts from the camera's eye: the box's middle
// rectangle across its thinnest side (which lies inside the solid) and the
// four planes through the eye and the rectangle's edges. A sphere wholly
// inside that volume is hidden behind the box, whatever else is drawn.
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <optional>

namespace lex {

class Occluder {
public:
    // None when the eye is inside the box (or too near it to tell), where
    // the box hides nothing.
    static std::optional<Occluder> Of(const Bounds& box, const Mat4& model, const Vec3& eye, float nearPlane);

    bool Hides(const Vec3& centre, float radius) const;
    // How much of the view it may cover: the rectangle's area over its distance squared.
    float Weight() const { return _weight; }

private:
    Vec4 _planes[5];  // inside (hidden) where dot(n, p) + w > radius for all
    float _weight = 0.0f;
};

}  // namespace lex
