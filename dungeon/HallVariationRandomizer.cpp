/*
 * Turns one seed into a cell's decorations: the list lengths and the seed give one index per slot,
 * and each chosen template is built under its slot's anchor. The Randomize methods differ in where
 * the seed comes from and whether it is kept for GetFixedSeed.
 */
#include "dungeon/HallVariationRandomizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace lex {

void HallVariationRandomizer::Awake() {
    // The marker only shows the cell's maker where the anchors are.
    if (GameObject* marker = _setup.reference.Get()) scene().Destroy(*marker);
}

HallDecorationChoice::Choices HallVariationRandomizer::ChoicesFor(float seed) const {
    HallDecorationChoice::Lengths lengths{};
    for (int j = 0; j < SLOT_COUNT; ++j) lengths[j] = static_cast<int>(_setup.slots[j].size());
    return HallDecorationChoice::Choose(seed, lengths);
}

// Nothing placed earlier is removed, so a second call adds its decorations to the first's.
void HallVariationRandomizer::DeserializeSeed(float seed) {
    const HallDecorationChoice::Choices choices = ChoicesFor(seed);
    for (int j = 0; j < SLOT_COUNT; ++j) {
        const SlotList& list = _setup.slots[j];
        if (list.empty()) continue;
        const Template& entry = list[choices[j]];
        // Tested before the anchor, so an empty entry needs no anchor and gives no warning.
        if (!entry) continue;
        GameObject* anchor = _setup.spawnPositions[j].Get();
        if (!anchor) {
            Log::Warning("Hall cell '{}' has no anchor for decoration slot {}", gameObject().Name(), j);
            continue;
        }
        GameObject& placed = scene().Instantiate(entry, &anchor->transform());
        placed.transform().SetLocalPosition(Vec3(0.0f));
    }
}

void HallVariationRandomizer::RandomizeHall() {
    _randomSeed = Random::Value();
    DeserializeSeed(_randomSeed);
}

void HallVariationRandomizer::RandomizeHall(float fixedSeed) {
    _randomSeed = fixedSeed;
    DeserializeSeed(fixedSeed);
}

// Leaves _randomSeed alone, so GetFixedSeed still returns the seed kept before.
void HallVariationRandomizer::RandomizeUsingSeed(float f) { DeserializeSeed(f); }

}  // namespace lex
