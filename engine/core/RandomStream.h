#pragma once
// One seedable stream of uniform draws. The engine owns two: the game's
// (`Random`) and the look's and sound's (`FxRandom`), so effects that draw
// once a frame never move the draws that decide a run.
#include "engine/core/Math.h"

#include <cstdint>
#include <random>

namespace lex {

class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 0x1e71de1e5ULL) : _engine(seed) {}

    void Seed(std::uint64_t seed) { _engine.seed(seed); }

    // Integer in [a, b): b is excluded. Returns a when b <= a.
    int Range(int a, int b);
    // Float in [a, b]: both ends included.
    float Range(float a, float b);
    // Float in [0, 1].
    float Value();
    Vec3 InsideUnitSphere();
    Vec2 InsideUnitCircle();
    Vec3 OnUnitSphere();
    // A uniformly distributed rotation.
    Quat Rotation();

private:
    std::mt19937_64 _engine;
};

}  // namespace lex
