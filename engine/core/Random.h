#pragma once
// The one shared uniform random source of the game. Seed it from the command
// line or a test; a continued run never relies on the seed (stored draws do).
#include "engine/core/Math.h"

#include <cstdint>
#include <random>

namespace lex {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // Seeds from the system's entropy; returns the seed used so a run can be logged.
    static std::uint64_t SeedFromEntropy();

    // Integer in [a, b): b is excluded. Returns a when b <= a.
    static int Range(int a, int b);
    // Float in [a, b]: both ends included.
    static float Range(float a, float b);
    // Float in [0, 1].
    static float Value();
    static Vec3 InsideUnitSphere();
    static Vec2 InsideUnitCircle();
    static Vec3 OnUnitSphere();
    // A uniformly distributed rotation.
    static Quat Rotation();

    static std::mt19937_64& Engine();
};

}  // namespace lex
