#pragma once
// STAND-IN for the high-stakes curse, until the curses are built. Contract
// kept: ReadyToKill is false, so a missed goal costs one life, never two.
#include "engine/core/Component.h"

namespace lex {

class CurseHighStakes : public Component {
public:
    bool ReadyToKill = false;
};

}  // namespace lex
