#pragma once
// The game's shared uniform random source: every draw that decides a run
// (words, the board's kinds, the dungeon, loot, the deal) comes from here, so
// a seed repeats a run's boards whatever the frame rate. Looks and sounds
// draw from FxRandom instead. Seed it from the command line or a test; a
// continued run never relies on the seed (stored draws do).
#include "engine/core/RandomDraws.h"

namespace lex {

class Random : public RandomDraws<Random> {
public:
    // Seeds from the system's entropy; returns the seed used so a run can be logged.
    static std::uint64_t SeedFromEntropy();

    // The stream the draws read: the running engine's, or a resting one.
    static RandomStream& Stream();
    static void SetCurrent(RandomStream* stream);
};

}  // namespace lex
