/*
 * Switches the director's faster countdown on at each strike and off at lifting, looking the
 * director up each time.
 */
#include "powers/CurseTimeless.h"

#include "powers/CurseDirector.h"

namespace lex {

void CurseTimeless::UseCurse() {
    Curse::UseCurse();
    if (CurseDirector* director = Director()) director->FasterCountdown(true);
}

void CurseTimeless::RemoveCurse() {
    Curse::RemoveCurse();
    if (CurseDirector* director = Director()) director->FasterCountdown(false);
}

}  // namespace lex
