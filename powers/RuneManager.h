#pragma once
// STAND-IN for the rune manager, until the rune framework is built.
// Contract kept: DropRandomRune(), called when a found loot word breaks;
// here it logs and counts the drop (no rune piece moves).
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace lex {

class RuneManager : public Component {
public:
    void DropRandomRune() {
        ++_drops;
        Log::Info("A rune drops from a loot word");
    }
    int Drops() const { return _drops; }

private:
    int _drops = 0;
};

}  // namespace lex
