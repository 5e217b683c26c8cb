#pragma once
// STAND-IN for a permanent buff on the desk, until the buffs are built.
// Contract kept: a buff knows its kind (BuffType) and is owned once the loot
// manager has made it on the desk; ActivateBuffThisRound() (the round start's
// buff sequence) and ActivateEffectSingle() (the buff shows it acted) count
// and log; IsBusy stays false, so the sequence never waits on it.
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "powers/LootTypes.h"

namespace lex {

class PermaBuffBehavior : public Component {
public:
    PermaBuffBehavior() = default;
    explicit PermaBuffBehavior(PermaBuffType type) : BuffType(type) {}

    PermaBuffType BuffType = PermaBuffType::SuperReveal;
    bool IsBusy = false;

    void ActivateBuffThisRound() {
        ++_rounds;
        Log::Info("Permanent buff {} acts this round", static_cast<int>(BuffType));
    }
    void ActivateEffectSingle() {
        ++_effects;
        Log::Info("A permanent buff acts");
    }
    int Effects() const { return _effects; }
    int RoundsActivated() const { return _rounds; }

private:
    int _effects = 0;
    int _rounds = 0;
};

}  // namespace lex
