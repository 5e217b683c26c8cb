/*
 * Adds a random raise of the goal to the common strike.
 */
#include "powers/CurseIncreaseGoal.h"

#include "engine/core/Random.h"
#include "powers/CurseDirector.h"

namespace lex {

void CurseIncreaseGoal::UseCurse() {
    Curse::UseCurse();
    // Range leaves out its upper bound, so a top of 15 needs 16 here.
    const int amount = Random::Range(MIN_INCREASE, MAX_INCREASE + 1);
    if (CurseDirector* director = Director()) director->IncreaseGoal(amount);
}

}  // namespace lex
