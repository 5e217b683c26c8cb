#pragma once
// The run's stored random numbers, handed out in the order they were first
// drawn. The shop draws its stock through it: a number already stored is
// handed back, a new one is drawn and stored, so a shop rebuilt after a load
// offers what it offered before. One in the run's scene; saved with the run.
#include "engine/core/Component.h"
#include "persistence/IDataPersistence.h"

#include <vector>

namespace lex {

class FixedSeedManager : public Component, public IDataPersistence {
public:
    void AddSeed(float f) { FixedSeeds.push_back(f); }
    // The next stored number in r, true; past the end r is 0 and false. The
    // index moves on either way, so later pulls stay in step with the shops
    // that pulled before.
    bool PullNextSeed(float& r);

    // Appends the stored numbers to those already held.
    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;

    std::vector<float> FixedSeeds;
    int SeedIndex = 0;  // not saved: every load hands out from the first
};

}  // namespace lex
