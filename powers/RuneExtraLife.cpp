/*
 * Asks the director for a life and activates the rune only if one was added, keeping the sprite
 * locked while no life could be gained.
 */
#include "powers/RuneExtraLife.h"

#include "engine/core/Log.h"
#include "powers/RuneDirector.h"

namespace lex {

RuneExtraLife::RuneExtraLife() {
    _runeName = RuneName::ExtraLife;
    RuneLevelMax = 5;
    _blessingGain = 1;
    _sacCost = 1;
    IsEarlyGameRune = false;
}

void RuneExtraLife::UpgradeRuneRandomly(bool up) {
    // A fixed 0 instead of a random draw, so chance plays no part in this rune's increment.
    RuneLevel += DropIncrement(0.0f);
    Rune::UpgradeRuneRandomly(up);
}

void RuneExtraLife::AdvancedCheck() {
    // The director adds the life as it answers; below 2 it added none.
    RuneDirector* director = Director();
    // A player with one life gets the answer 2, the smallest success.
    if (!director || director->ExtraLife() < 2) {
        FailCheck();
        Log::Info("You're either dead, or really alive");
        return;
    }
    ActivateRune();
    LockSpriteCheck();
}

void RuneExtraLife::LockSpriteCheck() {
    const RuneDirector* director = Director();
    const int lives = director ? director->GetLives() : 0;
    // Without a director the count is 0, which locks an unlocked rune just as death does.
    if (RuneUnlocked && (lives >= FULL_LIVES || lives == 0)) {
        LockSprite(true);
        return;
    }
    Rune::LockSpriteCheck();
}

std::string RuneExtraLife::Description() const { return "Gives back one lost heart."; }

}  // namespace lex
