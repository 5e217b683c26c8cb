#pragma once
// STAND-IN for the extend-time rune, until the rune abilities are built.
// Contract kept: it is a Rune; AuraOff() (when a freeze of the countdown
// ends) only remembers that the aura is off.
#include "powers/Rune.h"

namespace lex {

class RuneExtendTime : public Rune {
public:
    void AuraOff() { _auraOn = false; }
    void AuraOn() { _auraOn = true; }
    bool AuraIsOn() const { return _auraOn; }

private:
    bool _auraOn = false;
};

}  // namespace lex
