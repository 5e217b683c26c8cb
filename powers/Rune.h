#pragma once
// STAND-IN for the rune base, until the rune framework is built. Contract
// kept for the word round: RuneUnlocked (acquired in this run),
// LockSprite(turnOn) (fades the lock overlay; here it only remembers the
// state) and LockSpriteCheck() (re-judges the overlay; here it counts calls).
#include "engine/core/Component.h"

namespace lex {

class Rune : public Component {
public:
    bool RuneUnlocked = false;

    void LockSprite(bool turnOn) { _lockSpriteOn = turnOn; }
    virtual void LockSpriteCheck() { ++_lockSpriteChecks; }

    bool LockSpriteOn() const { return _lockSpriteOn; }
    int LockSpriteChecks() const { return _lockSpriteChecks; }

private:
    bool _lockSpriteOn = false;
    int _lockSpriteChecks = 0;
};

}  // namespace lex
