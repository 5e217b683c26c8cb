/*
 * Keeps one ordered list of numbers: pulls walk it by index, loads extend it and saves copy it
 * whole.
 */
#include "dungeon/FixedSeedManager.h"

namespace lex {

bool FixedSeedManager::PullNextSeed(float& r) {
    const bool stored = SeedIndex >= 0 && static_cast<std::size_t>(SeedIndex) < FixedSeeds.size();
    r = stored ? FixedSeeds[static_cast<std::size_t>(SeedIndex)] : 0.0f;
    // With two numbers stored, a third pull fails yet leaves the index at 3.
    ++SeedIndex;
    return stored;
}

void FixedSeedManager::LoadData(GameData& data) {
    FixedSeeds.insert(FixedSeeds.end(), data.FixedSeeds.begin(), data.FixedSeeds.end());
}

void FixedSeedManager::SaveData(GameData& data) { data.FixedSeeds = FixedSeeds; }

}  // namespace lex
