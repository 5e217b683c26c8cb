#pragma once
// The reduce-goal rune: lowers the round's goal on the scale by some points
// (more with more charges), with a burst at the goal mark. It refuses once
// the goal is met or at its lowest.
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "powers/Rune.h"

#include <string>

namespace lex {

class RuneReduceThresh : public Rune {
public:
    static constexpr float LOWEST_GOAL = 20.0f;  // the overlay shows at or below this

    struct Effects {
        Template visualFX;         // the use's burst, in the rune's colour
        Ref<GameObject> vfxSpawn;  // where it shows
    };

    RuneReduceThresh();
    void SetEffects(Effects effects) { _effects = std::move(effects); }

    // A drop: +2 if r > 0.8, else +1.
    static int DropIncrement(float r);
    // Goal points a use takes off at a level.
    static int ReductionFor(int level);

    void UpgradeRuneRandomly(bool up) override;
    void AdvancedCheck() override;
    void UpdateRuneEffectStrength() override;
    void LockSpriteCheck() override;
    std::string Description() const override;

    int ReductionAmount() const { return _reductionAmount; }

private:
    Effects _effects;
    int _reductionAmount = 5;  // until first computed
};

}  // namespace lex
