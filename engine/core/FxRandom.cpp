/*
 * Draws go to the stream last set, held by plain pointer and not owned; with none set, a single
 * fixed-seed stream answers.
 */
#include "engine/core/FxRandom.h"

namespace lex {

namespace {
RandomStream* g_stream = nullptr;
}

RandomStream& FxRandom::Stream() {
    static RandomStream resting(0xf1c7e2b5ULL);
    return g_stream ? *g_stream : resting;
}

void FxRandom::SetCurrent(RandomStream* stream) { g_stream = stream; }

}  // namespace lex
