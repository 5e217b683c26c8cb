#pragma once
// The reveal-first rune: the player picks a word and its next hidden letter
// shows. A use lights every word that still misses a letter with its reveal
// button and switches the pointer to its reveal look; the rune waits (its
// aura on) until the player presses one, or the round ends (the charge is
// spent either way). The word then reveals its letter and calls RevealFX.
#include "engine/core/Template.h"
#include "powers/Rune.h"

#include <string>

namespace lex {

class Transform;

class RuneRevealFirst : public Rune {
public:
    struct Effects {
        Template revealFX;  // the burst on the revealed letter, in the rune's colour
    };

    RuneRevealFirst();
    void SetEffects(Effects effects) { _effects = std::move(effects); }

    // A drop: +3 if r > 0.66, +2 if r > 0.33, else +1.
    static int DropIncrement(float r);

    void UpgradeRuneRandomly(bool up) override;
    void AdvancedCheck() override;
    void LockSpriteCheck() override;
    void RoundEndCancel() override;
    std::string Description() const override;

    // The picked word has shown its letter at charTransform.
    void RevealFX(Transform& charTransform);
    int RevealEffects() const { return _revealEffects; }

private:
    bool AnyCandidate() const;

    Effects _effects;
    int _revealEffects = 0;
};

}  // namespace lex
