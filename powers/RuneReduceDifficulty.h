#pragma once
// The reduce-difficulty rune: makes the next round's big word one letter
// shorter. A click on it always refuses; it is used through the desk's easy
// arrow, which rises between rounds while it holds a charge and a shorter
// word is possible (ButtonActivate). When the shorter round starts, the
// run director calls ResetStatus and its effect shows over the easy arrow.
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "powers/Rune.h"

#include <array>
#include <string>

namespace lex {

class RuneReduceDifficulty : public Rune {
public:
    static constexpr int SMALLEST_WORD = 4;

    struct Effects {
        // Where the effect shows, by the previous big word's size 4, 5, 6, 7.
        std::array<Ref<GameObject>, 4> spriteFXSpawns;
        Template activateFX;
    };

    RuneReduceDifficulty();
    void SetEffects(Effects effects) { _effects = std::move(effects); }

    // A drop: always one charge (no draw is taken).
    static int DropIncrement(float) { return 1; }

    void UpgradeRuneRandomly(bool up) override;
    void AdvancedCheck() override { FailCheck(); }
    void UpdateRuneEffectStrength() override;
    void LockSpriteCheck() override;
    void RoundEndCancel() override {}
    std::string Description() const override;

    // The easy arrow was chosen: the next big word is one letter shorter.
    void ButtonActivate();
    // The shorter round has started.
    void ResetStatus(int previousWordSize);

    bool ReduceDifficultyEffectReady = false;

private:
    Effects _effects;
};

}  // namespace lex
