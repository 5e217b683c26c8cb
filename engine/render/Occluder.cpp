/*
 * Turns a box into five planes around the space it hides from an eye, then tests spheres against
 * them. Of does the costly work once in world space, or returns nothing when no such volume can be
 * formed; Hides needs at most five dot products.
 */
#include "engine/render/Occluder.h"

#include <algorithm>

namespace lex {

std::optional<Occluder> Occluder::Of(const Bounds& box, const Mat4& model, const Vec3& eye, float nearPlane) {
    const Vec3 size = box.Size();
    const float smallest = std::min({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    if (!(smallest > 0.0f)) return std::nullopt;
    // The eye in the box's own space, kept clear of it by more than the near plane.
    const Vec3 local(glm::inverse(model) * Vec4(eye, 1.0f));
    // Dividing by the smallest scale turns a world distance into the largest it can be along a box
    // axis: near plane 0.1 at scale 0.5 gives 0.401.
    const Vec3 margin(std::max(nearPlane, 0.0f) * 2.0f / smallest + 1e-3f);
    if (glm::all(glm::greaterThan(local, box.min - margin)) && glm::all(glm::lessThan(local, box.max + margin))) {
        return std::nullopt;
    }
    int thin = 0;
    for (int axis = 1; axis < 3; ++axis) {
        if (size[axis] < size[thin]) thin = axis;
    }
    const int u = (thin + 1) % 3, v = (thin + 2) % 3;
    Vec3 corners[4];
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        Vec3 p = box.Center();
        p[u] += signs[i][0] * size[u] * 0.5f;
        p[v] += signs[i][1] * size[v] * 0.5f;
        corners[i] = Vec3(model * Vec4(p, 1.0f));
    }
    const Vec3 middle = (corners[0] + corners[2]) * 0.5f;
    Vec3 normal = glm::cross(corners[1] - corners[0], corners[3] - corners[0]);
    const float area = glm::length(normal);
    if (!(area > 0.0f)) return std::nullopt;
    normal /= area;
    // Facing away from the eye: hidden is beyond the rectangle.
    if (glm::dot(normal, middle - eye) < 0.0f) normal = -normal;
    Occluder made;
    made._planes[0] = Vec4(normal, -glm::dot(normal, middle));
    for (int i = 0; i < 4; ++i) {
        // Zero length means the eye is in line with this edge, so no plane is defined.
        Vec3 side = glm::cross(corners[i] - eye, corners[(i + 1) % 4] - eye);
        const float length = glm::length(side);
        if (!(length > 0.0f)) return std::nullopt;
        side /= length;
        if (glm::dot(side, middle - eye) < 0.0f) side = -side;
        made._planes[i + 1] = Vec4(side, -glm::dot(side, eye));
    }
    const float distance = glm::distance(eye, middle);
    // A 2 by 3 rectangle 10 away weighs 6 / 100 = 0.06.
    made._weight = area / std::max(distance * distance, 1e-6f);
    return made;
}

bool Occluder::Hides(const Vec3& centre, float radius) const {
    for (const Vec4& plane : _planes) {
        // The normals have unit length, so this is a true distance; a sphere just touching a plane
        // counts as visible.
        if (glm::dot(Vec3(plane), centre) + plane.w <= radius) return false;
    }
    return true;
}

}  // namespace lex
