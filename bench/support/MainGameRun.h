#pragma once
// What the benchmarks of "MainGame" share: a saved run past its opening, so
// a round is dealt within seconds, bringing the round into play, and the
// figures they print.
#include "engine/core/Engine.h"

#include <vector>

namespace lex::BenchSupport {

// Writes the saved run the next "MainGame" plays: past its opening and intro.
void SaveRunPastItsOpening();
// Steps the engine until the round is in play and the fade-in has ended.
bool ReachPlay(Engine& engine);
// The process's CPU time so far, in milliseconds.
double ProcessCpuMs();
double Median(std::vector<double> values);

}  // namespace lex::BenchSupport
