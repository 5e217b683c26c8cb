#pragma once
// The extend-time rune: stops the round's countdown for a while, the
// lantern burning blue and still; the rune's aura shows until the countdown
// runs again (the run director ends the stop and calls AuraOff). How long
// grows with its charges.
#include "engine/core/Ref.h"
#include "powers/Rune.h"

#include <string>

namespace lex {

class LanternBehavior;

class RuneExtendTime : public Rune {
public:
    struct Effects {
        Ref<LanternBehavior> lantern;  // empty: the scene's lantern
    };

    RuneExtendTime();
    void SetEffects(Effects effects) { _effects = std::move(effects); }

    // A drop: +2 if r > 0.8, else +1.
    static int DropIncrement(float r);
    // Seconds a use stops the countdown at a level.
    static int SecondsFor(int level);

    void UpgradeRuneRandomly(bool up) override;
    void AdvancedCheck() override;
    void UpdateRuneEffectStrength() override;
    void RoundEndCancel() override;
    std::string Description() const override;

    // The stop has run out: the aura goes.
    void AuraOff() { SetAura(false); }
    bool AuraIsOn() const { return AuraOn(); }
    int TimeExtendedBy() const { return _timeExtendedBy; }

private:
    LanternBehavior* Lantern() const;

    Effects _effects;
    int _timeExtendedBy = 20;
};

}  // namespace lex
