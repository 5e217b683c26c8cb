#include "engine/core/Random.h"

namespace lex {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(0x1e71de1e5ULL);
    return engine;
}

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

std::uint64_t Random::SeedFromEntropy() {
    std::random_device device;
    const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    Seed(seed);
    return seed;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<int> dist(a, b - 1);
    return dist(Engine());
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reach 1.0 exactly, so both ends are included.
    const std::uint64_t bits = Engine()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        const Vec3 p = InsideUnitSphere();
        const float len = glm::length(p);
        if (len > 1e-4f) return p / len;
    }
}

Quat Random::Rotation() {
    // Shoemake's uniform quaternion.
    const float u1 = Value(), u2 = Value() * 2.0f * Math::PI, u3 = Value() * 2.0f * Math::PI;
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(Quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace lex
