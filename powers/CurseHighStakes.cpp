/*
 * Keeps ReadyToKill true from the first strike, not from activation, until lifting.
 */
#include "powers/CurseHighStakes.h"

namespace lex {

void CurseHighStakes::UseCurse() {
    Curse::UseCurse();
    ReadyToKill = true;
}

void CurseHighStakes::RemoveCurse() {
    Curse::RemoveCurse();
    ReadyToKill = false;
}

}  // namespace lex
