#pragma once
// What a camera can see: the six planes of its view volume, facing inwards.
// Spheres are tested against it: what lies wholly outside one plane cannot
// show, so it is neither drawn nor lit.
#include "engine/core/Math.h"

namespace lex {

struct CameraView;

class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Mat4& viewProj);
    static Frustum Of(const CameraView& camera, float aspect);

    // False only when the sphere lies wholly outside the view (a sphere
    // across an edge counts as seen).
    bool Sees(const Vec3& centre, float radius) const;

private:
    Vec4 _planes[6];  // xyz the inward normal, w the offset: inside where dot(n, p) + w >= 0
};

}  // namespace lex
