/*
 * Runs the common strike, then asks the director, if there is one, to assign a death word.
 */
#include "powers/CurseDeathWord.h"

#include "engine/core/Log.h"
#include "powers/CurseDirector.h"

namespace lex {

void CurseDeathWord::UseCurse() {
    Curse::UseCurse();
    Log::Info("DW Via Curse!");
    if (CurseDirector* director = Director()) director->AssignDeathWord();
}

}  // namespace lex
