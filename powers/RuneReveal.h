#pragma once
// The reveal rune: soft-reveals random letters across the board, one every
// REVEAL_TIME seconds, each with a burst. How many grows with its charges.
// The super-reveal buff runs the same reveal (PartialRevealMain) and waits
// on BusyRevealing.
#include "engine/core/Template.h"
#include "powers/Rune.h"

#include <string>

namespace lex {

class RuneReveal : public Rune {
public:
    static constexpr float REVEAL_TIME = 0.125f;

    struct Effects {
        Template revealFX;  // the burst on each revealed letter
    };

    RuneReveal();
    void SetEffects(Effects effects) { _effects = std::move(effects); }

    // A drop: +2 if r > 0.66, else +1.
    static int DropIncrement(float r);
    // Letters a use reveals at a level.
    static int LettersFor(int level, int baseLetters);

    void UpgradeRuneRandomly(bool up) override;
    void AdvancedCheck() override;
    void UpdateRuneEffectStrength() override;
    void LockSpriteCheck() override;
    std::string Description() const override;

    void PartialRevealMain(int numLetters);

    bool BusyRevealing = false;
    int BaseLettersRevealed() const { return _baseLettersRevealed; }
    void SetBaseLettersRevealed(int letters) { _baseLettersRevealed = letters; }
    int LettersRevealed() const { return _lettersRevealed; }

private:
    Routine RevealRoutine(int numLetters);
    bool AnyLetterHidden() const;

    Effects _effects;
    int _baseLettersRevealed = 8;
    int _lettersRevealed = 8;
};

}  // namespace lex
