#include "engine/render/Frustum.h"

#include "engine/render/RenderFrame.h"

namespace lex {

Frustum::Frustum(const Mat4& m) {
    // Each plane is the last row of the matrix plus or minus one of the others.
    const auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    for (int axis = 0; axis < 3; ++axis) {
        _planes[axis * 2] = row(3) + row(axis);
        _planes[axis * 2 + 1] = row(3) - row(axis);
    }
    for (Vec4& plane : _planes) {
        const float length = glm::length(Vec3(plane));
        if (length > 0.0f) plane /= length;
    }
}

Frustum Frustum::Of(const CameraView& camera, float aspect) { return Frustum(camera.Projection(aspect) * camera.View()); }

bool Frustum::Sees(const Vec3& centre, float radius) const {
    for (const Vec4& plane : _planes) {
        if (glm::dot(Vec3(plane), centre) + plane.w < -radius) return false;
    }
    return true;
}

}  // namespace lex
