/*
 * Builds the view and projection matrices from the object's transform and the lens fields, anew on
 * each call, and uses them to go between world points and window pixels. Depth is measured along
 * the view axis in both directions, and y is flipped because clip space points up while pixels
 * count down.
 */
#include "engine/core/Camera.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

namespace lex {

Camera* Camera::Main() {
    for (Camera* c : Scenes::Active().FindObjectsOfType<Camera>()) {
        if (c->Enabled()) return c;
    }
    return nullptr;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // The object's scale is left out, so scaling it does not stretch the view.
    return glm::inverse(glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation()));
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(fieldOfView * Math::DEG2RAD, aspect, nearClip, farClip);
}

Mat4 Camera::ProjectionMatrix() const {
    return ProjectionMatrix(static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()));
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix() * view;
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const Vec2 ndc(clip.x / w, clip.y / w);
    // In a 1280 x 720 window, ndc (0.5, 0.5) lands on pixel (960, 180).
    return Vec3((ndc.x * 0.5f + 0.5f) * Screen::Width(), (0.5f - ndc.y * 0.5f) * Screen::Height(), -view.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Ray ray = ScreenPointToRay(Vec2(screen));
    // z is the distance along the view axis, not along the ray.
    const float along = glm::dot(ray.direction, transform().Forward());
    // Off-centre rays must go further to reach the same depth: with along at 0.5, a depth of 5
    // needs a distance of 10.
    const float distance = along > 1e-6f ? screen.z / along : screen.z;
    return transform().Position() + ray.direction * distance;
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const float ndcX = screen.x / Screen::Width() * 2.0f - 1.0f;
    const float ndcY = 1.0f - screen.y / Screen::Height() * 2.0f;
    const Mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    Vec4 nearPoint = inverse * Vec4(ndcX, ndcY, -1.0f, 1.0f);
    Vec4 farPoint = inverse * Vec4(ndcX, ndcY, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.origin = Vec3(nearPoint);
    ray.direction = glm::normalize(Vec3(farPoint - nearPoint));
    return ray;
}

}  // namespace lex
