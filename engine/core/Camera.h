#pragma once
// A camera: where the player looks from. It looks down its object's -Z.
// Screen points are window pixels with the origin at the top-left.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lex {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, -1.0f};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 200.0f;
    Color backgroundColor{0.02f, 0.015f, 0.012f, 1.0f};

    // The first enabled camera of the active scene (the main view).
    static Camera* Main();

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    Mat4 ProjectionMatrix() const;  // for the current screen size

    // x, y in window pixels, z the distance in front of the camera (negative: behind).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The world point at screen (x, y) and distance z in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Ray ScreenPointToRay(const Vec2& screen) const;
};

}  // namespace lex
