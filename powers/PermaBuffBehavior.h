#pragma once
// STAND-IN for a permanent buff on the desk, until the buffs are built.
// Contract kept: ActivateEffectSingle() (the buff shows it acted) counts
// and logs; no buff is ever owned, so the run director never calls it yet.
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace lex {

class PermaBuffBehavior : public Component {
public:
    void ActivateEffectSingle() {
        ++_effects;
        Log::Info("A permanent buff acts");
    }
    int Effects() const { return _effects; }

private:
    int _effects = 0;
};

}  // namespace lex
