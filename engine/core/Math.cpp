/*
 * Stateless helpers for scalars, angles, rotations and colours. Repeat does the wrapping for the
 * angle helpers and both colour conversions, while LerpAngle and SmoothDampAngle go through
 * DeltaAngle to take the short way round. The vector dampers run the scalar spring once per axis.
 * Euler and EulerAngles rely on the same rotation order, so they must change together.
 */
#include "engine/core/Math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace lex::Math {

float Repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    // Floor rather than fmod keeps negatives in range: Repeat(-30, 360) is -30 + 360 = 330.
    // Rounding can still yield length itself.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    // With length 3, t = 4 stays 4 in the cycle of 6 and folds back to 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The usual closed-form approximation of a critically damped spring.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x): 1 at deltaTime 0, falling towards 0 as the frame gets longer.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = deltaTime > 0.0f ? (result - target) / deltaTime : 0.0f;
    }
    return result;
}

template <class V>
static V SmoothDampVector(const V& current, const V& target, V& velocity, float smoothTime, float deltaTime) {
    V result;
    for (int i = 0; i < V::length(); ++i) {
        result[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime);
    }
    return result;
}

Vec2 SmoothDamp(const Vec2& current, const Vec2& target, Vec2& velocity, float smoothTime, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, deltaTime);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, deltaTime);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Puts the target within half a turn of current, 350 to 10 becoming 350 to 370, so the result
    // can leave [0, 360).
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, deltaTime);
}

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * DEG2RAD, glm::normalize(axis)); }

Quat Euler(const Vec3& d) {
    return AngleAxis(d.y, Vec3(0, 1, 0)) * AngleAxis(d.x, Vec3(1, 0, 0)) * AngleAxis(d.z, Vec3(0, 0, 1));
}

Vec3 EulerAngles(const Quat& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    const Mat4 m = glm::mat4_cast(glm::normalize(q));
    // m[col][row]
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90, y and z turn about the same axis and only their combination
        // survives, so y takes it all: Euler(90, 30, 10) reads back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return Vec3(Repeat(x * RAD2DEG, 360.0f), Repeat(y * RAD2DEG, 360.0f), Repeat(z * RAD2DEG, 360.0f));
}

Quat LookRotation(const Vec3& direction, const Vec3& up) {
    if (glm::length(direction) < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(direction);
    Vec3 u = up;
    // An up nearly parallel to f gives a useless cross product, so another axis steps in: looking
    // straight up uses Z.
    if (std::fabs(glm::dot(f, glm::normalize(up))) > 0.9999f) u = std::fabs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    const Vec3 r = glm::normalize(glm::cross(f, u));
    const Vec3 realUp = glm::cross(r, f);
    // The columns are where the local axes end up; -f in the third makes local -Z point along f.
    glm::mat3 m(r, realUp, -f);
    return glm::quat_cast(m);
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the fabs; the min keeps rounding from pushing acos out
    // of its domain.
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * RAD2DEG;
}

Color HSVToRGB(float h, float s, float v, float alpha) {
    h = Repeat(h, 1.0f) * 6.0f;
    // Rounding in Repeat can make h exactly 6, which % 6 sends back to sector 0, red.
    const int sector = static_cast<int>(std::floor(h)) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return Color(v, t, p, alpha);
        case 1: return Color(q, v, p, alpha);
        case 2: return Color(p, v, t, alpha);
        case 3: return Color(p, q, v, alpha);
        case 4: return Color(t, p, v, alpha);
        default: return Color(v, p, q, alpha);
    }
}

Vec3 RGBToHSV(const Color& c) {
    const float maxC = std::max({c.r, c.g, c.b});
    const float minC = std::min({c.r, c.g, c.b});
    const float delta = maxC - minC;
    float h = 0.0f;
    if (delta > 0.0f) {
        if (maxC == c.r) h = (c.g - c.b) / delta;
        else if (maxC == c.g) h = 2.0f + (c.b - c.r) / delta;
        else h = 4.0f + (c.r - c.g) / delta;
        // Magenta (1, 0, 1) gives h = -1, and wrapping -1/6 gives 5/6.
        h = Repeat(h / 6.0f, 1.0f);
    }
    const float s = maxC > 0.0f ? delta / maxC : 0.0f;
    return Vec3(h, s, maxC);
}

}  // namespace lex::Math
