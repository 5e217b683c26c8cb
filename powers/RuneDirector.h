#pragma once
// What the runes ask of the run director: whether the round is over or its
// goal met, the countdown stop, a life, the goal's reduction, the next
// round's shorter word, and the tutorial pages a rune's first acquisition
// opens, and the two permanent buffs it fires during the round. The
// director (round/GameManager) implements it; a rune looks it up
// in its own scene, so a scene without a run (a preview, a test) has none.
namespace lex {

class Component;
class PermaBuffBehavior;

// The tutorial pages the runes add (the tutorial manager's names for them).
enum class RuneTutorial { Runes, Reveals, LanternScale, Bonanza, CurseBreaker, ReduceDifficulty, Survival };

class RuneDirector {
public:
    virtual ~RuneDirector() = default;

    // The director of the piece's scene; none in a scene without a run.
    static RuneDirector* Of(const Component& piece);

    virtual bool IsRoundOver() const = 0;
    // The round's goal has been reached.
    virtual bool IsPlayerSafe() const = 0;
    // Stops the countdown for t seconds; false when it is stopped already. 0 ends a stop.
    virtual bool StopTime(float t) = 0;
    // The new number of lives, or 0 when none was added (dead, or at the most).
    virtual int ExtraLife() = 0;
    virtual int GetLives() const = 0;
    // Lowers the goal by amount points; false when it is at its lowest.
    virtual bool ReduceThreshold(float amount) = 0;
    virtual float GetCurrentGoalThreshold() const = 0;
    virtual void ReduceDifficultyNextRound() = 0;
    // The coming round's big-word length.
    virtual int GetCurrentWordSize() const = 0;
    virtual void SetReduceDifficultyAvailable(bool available) = 0;
    virtual void AddRuneTutorialPage(RuneTutorial page) = 0;
    // Arms the super bonanza for the rest of the run, the super lantern for this round.
    virtual void ActivateSuperBonanza(PermaBuffBehavior* superBonanza) = 0;
    virtual void ActivateSuperLantern(PermaBuffBehavior* superLantern) = 0;
};

}  // namespace lex
