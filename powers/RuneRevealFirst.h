#pragma once
// STAND-IN for the reveal-first rune, until the rune abilities are built.
// Contract kept: it is a Rune, and RevealFX(charTransform) plays its effect
// at a letter slot a hidden word has just soft-revealed (here: counted).
#include "powers/Rune.h"

namespace lex {

class Transform;

class RuneRevealFirst : public Rune {
public:
    void RevealFX(Transform&) { ++_revealEffects; }
    int RevealEffects() const { return _revealEffects; }

private:
    int _revealEffects = 0;
};

}  // namespace lex
