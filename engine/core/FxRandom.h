#pragma once
// The random source of looks and sounds: particles, flicker, shards, shakes,
// sound variants and pitches, the music's pick. These draw as often as frames
// come (or as the renderer asks), which differs between a window and a
// headless run, so they must never take draws from the game's Random.
#include "engine/core/RandomDraws.h"

namespace lex {

class FxRandom : public RandomDraws<FxRandom> {
public:
    // The stream the draws read: the running engine's, or a resting one.
    static RandomStream& Stream();
    static void SetCurrent(RandomStream* stream);
};

}  // namespace lex
