/*
 * Points the draws at the stream SetCurrent last gave, or at a resting one after null; the pointer
 * is borrowed, so clear it before that stream dies.
 */
#include "engine/core/Random.h"

namespace lex {

namespace {
RandomStream* g_stream = nullptr;
}

std::uint64_t Random::SeedFromEntropy() {
    std::random_device device;
    const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    Seed(seed);
    return seed;
}

RandomStream& Random::Stream() {
    static RandomStream resting;
    return g_stream ? *g_stream : resting;
}

void Random::SetCurrent(RandomStream* stream) { g_stream = stream; }

}  // namespace lex
