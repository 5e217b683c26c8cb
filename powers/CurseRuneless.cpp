/*
 * Passes each strike and the lifting on to the rune manager; without one only the common effects
 * happen.
 */
#include "powers/CurseRuneless.h"

#include "powers/RuneManager.h"

namespace lex {

void CurseRuneless::UseCurse() {
    Curse::UseCurse();
    if (RuneManager* runes = Runes()) runes->DisallowRunes(true);
}

void CurseRuneless::RemoveCurse() {
    if (RuneManager* runes = Runes()) runes->DisallowRunes(false);
    Curse::RemoveCurse();
}

}  // namespace lex
