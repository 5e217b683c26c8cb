/*
 * Turns one 64-bit Mersenne Twister into uniform numbers, points and rotations. They all advance
 * the same engine, so the order of calls decides what each one gets.
 */
#include "engine/core/RandomStream.h"

namespace lex {

int RandomStream::Range(int a, int b) {
    if (b <= a) return a;
    // The distribution includes both ends, so b - 1 keeps b out.
    std::uniform_int_distribution<int> dist(a, b - 1);
    return dist(_engine);
}

float RandomStream::Value() {
    // 24 random bits over 2^24 - 1 reach 1.0 exactly, so both ends are included.
    const std::uint64_t bits = _engine() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float RandomStream::Range(float a, float b) { return a + (b - a) * Value(); }

Vec3 RandomStream::InsideUnitSphere() {
    // Redraws from the enclosing cube until a point lands in the ball, which keeps the density
    // even but makes the number of draws vary.
    for (;;) {
        const Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec2 RandomStream::InsideUnitCircle() {
    for (;;) {
        const Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 RandomStream::OnUnitSphere() {
    for (;;) {
        const Vec3 p = InsideUnitSphere();
        const float len = glm::length(p);
        // Points too near the centre are redrawn, since dividing by a tiny length gives a poor
        // direction.
        if (len > 1e-4f) return p / len;
    }
}

Quat RandomStream::Rotation() {
    // Shoemake's uniform quaternion.
    const float u1 = Value(), u2 = Value() * 2.0f * Math::PI, u3 = Value() * 2.0f * Math::PI;
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(Quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace lex
