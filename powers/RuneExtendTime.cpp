/*
 * Stops the run's countdown for a time that grows with the rune's level, showing it by the aura
 * and the lantern's flame. AdvancedCheck starts the stop through the director, and RoundEndCancel
 * ends it early and undoes both signs.
 */
#include "powers/RuneExtendTime.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "powers/LanternBehavior.h"
#include "powers/RuneDirector.h"

#include <fmt/format.h>

namespace lex {

RuneExtendTime::RuneExtendTime() {
    _runeName = RuneName::ExtendTime;
    RuneLevelMax = 10;
    _blessingGain = 2;
    _sacCost = 1;
    IsEarlyGameRune = true;
}

int RuneExtendTime::DropIncrement(float r) { return r > 0.8f ? 2 : 1; }

// The half seconds are cut off: level 3 gives 20 + 4 = 24, level 10 gives 35.
int RuneExtendTime::SecondsFor(int level) { return 20 + static_cast<int>(1.5f * static_cast<float>(level)); }

void RuneExtendTime::UpgradeRuneRandomly(bool up) {
    RuneLevel += DropIncrement(Random::Range(0.0f, 1.0f));
    UpdateRuneEffectStrength();  // from the raised level, before the clamp
    Rune::UpgradeRuneRandomly(up);
}

void RuneExtendTime::UpdateRuneEffectStrength() { _timeExtendedBy = SecondsFor(RuneLevel); }

LanternBehavior* RuneExtendTime::Lantern() const {
    if (LanternBehavior* lantern = _effects.lantern.Get()) return lantern;
    return FindObjectOfType<LanternBehavior>(true);
}

void RuneExtendTime::AdvancedCheck() {
    RuneDirector* director = Director();
    // StopTime both asks and acts, so the rune is activated only once the stop has begun; a stop
    // already running is refused here.
    if (!director || !director->StopTime(static_cast<float>(_timeExtendedBy))) {
        FailCheck();
        Log::Info("It's already Extended Time");
        return;
    }
    ActivateRune();
    SetAura(true);
    LockSprite(true);
    if (LanternBehavior* lantern = Lantern()) lantern->UpdateFlameColor(true);
    Log::Info("ability success!");
}

void RuneExtendTime::RoundEndCancel() {
    Rune::RoundEndCancel();
    // Read before StopTime(0), so that whatever the director does on that call cannot hide that
    // the aura was on.
    const bool stopping = AuraOn();
    if (RuneDirector* director = Director()) director->StopTime(0.0f);
    // Ending the stop early skips the director's own end of it, which would
    // light the flame again and put out the aura.
    if (stopping) {
        SetAura(false);
        if (LanternBehavior* lantern = Lantern()) lantern->UpdateFlameColor(false);
    }
}

std::string RuneExtendTime::Description() const {
    return fmt::format("Stops the lantern's countdown for {} seconds.", _timeExtendedBy);
}

}  // namespace lex
