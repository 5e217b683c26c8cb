#pragma once
// What the benchmarks of "MainGame" share: a saved run past its opening, so
// a round is dealt within seconds, bringing the round into play, and the
// figures they print.
#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace lex::BenchSupport {

// A launch of "MainGame" through the offscreen driver (LP_NUM_THREADS 2
// unless set), silent, its saves and music cache in the temporary folder
// `folder` (the saved run cleared, the music cache kept warm, as a player's).
LaunchOptions MainGameLaunch(const std::string& folder, LogLevel console);
// Writes the saved run the next "MainGame" plays: past its opening and intro.
void SaveRunPastItsOpening();
// Steps the engine until the round is in play and the fade-in has ended.
bool ReachPlay(Engine& engine);
// The process's CPU time so far, in milliseconds.
double ProcessCpuMs();
double Median(std::vector<double> values);
// The value `share` (0..1) of the way up the sorted values.
double Percentile(std::vector<double> values, double share);

}  // namespace lex::BenchSupport
