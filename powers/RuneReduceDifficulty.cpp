/*
 * Spending a charge here raises a pending flag and asks the director for an easier next round, and
 * ResetStatus lowers the flag again with a burst of effects. Drops feed the level, and the
 * director is told whether it is other than zero. The sprite lock follows the director's state
 * alone, without the base class check that the sibling runes fall back on.
 */
#include "powers/RuneReduceDifficulty.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "powers/RuneBurst.h"
#include "powers/RuneDirector.h"

#include <algorithm>

namespace lex {

RuneReduceDifficulty::RuneReduceDifficulty() {
    _runeName = RuneName::ReduceDiff;
    RuneLevelMax = 10;
    _blessingGain = 1;
    _sacCost = 1;
    IsEarlyGameRune = false;
}

void RuneReduceDifficulty::UpgradeRuneRandomly(bool up) {
    RuneLevel += DropIncrement(0.0f);
    UpdateRuneEffectStrength();
    Rune::UpgradeRuneRandomly(up);
}

void RuneReduceDifficulty::UpdateRuneEffectStrength() {
    if (RuneDirector* director = Director()) director->SetReduceDifficultyAvailable(RuneLevel != 0);
}

void RuneReduceDifficulty::ButtonActivate() {
    // The arrow rose for a charge: no check stands between it and the effect.
    ReduceDifficultyEffectReady = true;
    ActivateRune();
    if (RuneDirector* director = Director()) director->ReduceDifficultyNextRound();
}

void RuneReduceDifficulty::ResetStatus(int previousWordSize) {
    ReduceDifficultyEffectReady = false;
    // Word lengths count up from SMALLEST_WORD into the spawn list: with three spawns, one letter
    // more gives entry 1, and four letters more is held at entry 2.
    const int entry = std::clamp(previousWordSize - SMALLEST_WORD, 0, static_cast<int>(_effects.spriteFXSpawns.size()) - 1);
    if (const GameObject* spawn = _effects.spriteFXSpawns[static_cast<std::size_t>(entry)].Get()) {
        RuneBurst::At(scene(), _effects.activateFX, spawn->transform(), _colorMain);
    }
}

// Usable only between rounds, and only while a shorter word is possible.
void RuneReduceDifficulty::LockSpriteCheck() {
    if (!RuneUnlocked) return;
    const RuneDirector* director = Director();
    const bool open = director && director->IsRoundOver() && director->GetCurrentWordSize() >= SMALLEST_WORD + 1;
    LockSprite(!open);
}

std::string RuneReduceDifficulty::Description() const {
    return "Take the green arrow between rounds: the next big word is one letter shorter.";
}

}  // namespace lex
