#pragma once
// The curse-breaker rune: takes marks off the curse meter and lifts the
// curse from cursed (and dumb-cursed) words, two words for each strength
// point the meter did not take, one every LIFT_GAP seconds. The super-curse
// buff runs the same (CurseBreakerMain) and waits on BusyRemovingCurses.
#include "engine/core/Ref.h"
#include "powers/Rune.h"

#include <string>

namespace lex {

class CurseManager;
class RuneBonanza;

class RuneCurseBreaker : public Rune {
public:
    static constexpr float LIFT_GAP = 0.125f;
    static constexpr int WORDS_PER_ITERATION = 2;

    struct Effects {
        Ref<RuneBonanza> bonanzaRune;  // empty: the scene's
    };

    RuneCurseBreaker();
    void SetEffects(Effects effects) { _effects = std::move(effects); }

    // A drop: +2 if r > 0.85, else +1.
    static int DropIncrement(float r);
    // A use's strength at a level.
    static int IterationsFor(int level);

    void UpgradeRuneRandomly(bool up) override;
    void AdvancedCheck() override;
    void UpdateRuneEffectStrength() override;
    void LockSpriteCheck() override;
    std::string Description() const override;

    void CurseBreakerMain(int iterations);
    // The tutorial's gift: one drop if the rune was never acquired.
    void UpgradeRuneTutorial();

    bool BusyRemovingCurses = false;
    int Iterations() const { return _iterations; }

protected:
    void Awake() override;

private:
    Routine LiftCursesRoutine(int iterations);
    int CurseMeter() const;
    bool NothingCursed() const;

    Effects _effects;
    Ref<CurseManager> _cm;
    int _iterations = 4;
};

}  // namespace lex
