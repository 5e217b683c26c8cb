#pragma once
// The draws a random facade offers, each read from Source::Stream(): the
// running engine's stream, or a resting one when no engine is alive.
#include "engine/core/RandomStream.h"

namespace lex {

template <class Source>
class RandomDraws {
public:
    // Integer in [a, b): b is excluded. Returns a when b <= a.
    static int Range(int a, int b) { return Source::Stream().Range(a, b); }
    // Float in [a, b]: both ends included.
    static float Range(float a, float b) { return Source::Stream().Range(a, b); }
    // Float in [0, 1].
    static float Value() { return Source::Stream().Value(); }
    static Vec3 InsideUnitSphere() { return Source::Stream().InsideUnitSphere(); }
    static Vec2 InsideUnitCircle() { return Source::Stream().InsideUnitCircle(); }
    static Vec3 OnUnitSphere() { return Source::Stream().OnUnitSphere(); }
    // A uniformly distributed rotation.
    static Quat Rotation() { return Source::Stream().Rotation(); }
    static void Seed(std::uint64_t seed) { Source::Stream().Seed(seed); }
};

}  // namespace lex
