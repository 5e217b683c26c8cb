#pragma once
// STAND-IN for the curse manager, until the curses are built. Contract
// kept: FillCurseMeter(), called by every unfound cursed word as it drops;
// here it counts the fills (no meter, no curse cinematic).
#include "engine/core/Component.h"

namespace lex {

class CurseManager : public Component {
public:
    void FillCurseMeter() { ++_fills; }
    int Fills() const { return _fills; }

private:
    int _fills = 0;
};

}  // namespace lex
