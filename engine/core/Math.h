#pragma once
// Vector types and the small numeric helpers game code leans on.
// Conventions: right-handed, Y up, the camera looks down -Z; angles given to
// game-facing helpers are in degrees.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace lex {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a; values above 1 are allowed (emission)

namespace Math {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
inline Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Smallest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
// Ping-pong of t between 0 and length.
float PingPong(float t, float length);
float Repeat(float t, float length);

// Critically damped spring towards target. velocity is kept by the caller
// between calls; smoothTime is roughly the time to reach the target. There is
// no speed limit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vec2 SmoothDamp(const Vec2& current, const Vec2& target, Vec2& velocity, float smoothTime, float deltaTime);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime);
// Same for an angle in degrees, taking the short way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);

// Rotation from Euler angles in degrees, applied z, then x, then y.
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Euler angles in degrees (each in [0, 360)) that Euler() turns back into q.
Vec3 EulerAngles(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (-Z) looks along direction, with up as close to up as it can be.
Quat LookRotation(const Vec3& direction, const Vec3& up = Vec3(0, 1, 0));
Quat Slerp(const Quat& a, const Quat& b, float t);
// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);

// HSV in [0, 1] each (hue wraps); value may exceed 1 for glowing colours.
Color HSVToRGB(float h, float s, float v, float alpha = 1.0f);
// Returns h, s, v; v is the largest channel, so it exceeds 1 for bright colours.
Vec3 RGBToHSV(const Color& rgb);

}  // namespace Math
}  // namespace lex
