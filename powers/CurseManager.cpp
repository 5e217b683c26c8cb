#include "powers/CurseManager.h"

namespace lex {

void CurseManager::UseActiveCurses() {
    // No curse to apply yet: done as soon as asked.
    _managingCurses = false;
}

}  // namespace lex
