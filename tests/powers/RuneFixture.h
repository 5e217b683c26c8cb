#pragma once
// A rune manager with eight plain runes in the manager's order, and the run
// director's side written down. A plain rune acts on every use that gets
// past the common checks (its kind's check always passes) and gains one
// charge a drop.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "powers/RuneDirector.h"
#include "powers/RuneManager.h"
#include "powers/RuneSacpad.h"
#include "presentation/AnnoyingUIBlockController.h"
#include "tests/core/LogLines.h"
#include "tests/core/TestEngine.h"

#include <vector>

namespace lex::test {

class PlainRune : public Rune {
public:
    PlainRune(RuneName name, int max, bool early, int dropRate, int sacCost = 1, int gain = 2) {
        _runeName = name;
        RuneLevelMax = max;
        IsEarlyGameRune = early;
        DropRate = dropRate;
        _sacCost = sacCost;
        _blessingGain = gain;
    }
    void UpgradeRuneRandomly(bool up) override {
        RuneLevel += 1;
        Rune::UpgradeRuneRandomly(up);
    }
    void AdvancedCheck() override {
        ++effects;
        ActivateRune();
    }
    // As in the second after a use.
    void SetLockedOut(bool out) { _lockedOut = out; }
    int effects = 0;
};

class FakeRuneDirector : public Component, public RuneDirector {
public:
    bool IsRoundOver() const override { return roundOver; }
    bool IsPlayerSafe() const override { return false; }
    bool StopTime(float) override { return true; }
    int ExtraLife() override { return 2; }
    int GetLives() const override { return 2; }
    bool ReduceThreshold(float amount) override {
        if (goalAtMinimum) return false;
        goalReduced += amount;
        return true;
    }
    float GetCurrentGoalThreshold() const override { return 50.0f; }
    void ReduceDifficultyNextRound() override {}
    int GetCurrentWordSize() const override { return 6; }
    void SetReduceDifficultyAvailable(bool) override {}
    void AddRuneTutorialPage(RuneTutorial page) override { pages.push_back(page); }
    void ActivateSuperBonanza(PermaBuffBehavior*) override { ++bonanzaArmed; }
    void ActivateSuperLantern(PermaBuffBehavior*) override { ++lanternArmed; }

    bool roundOver = false;
    std::vector<RuneTutorial> pages;
    int bonanzaArmed = 0, lanternArmed = 0;
    bool goalAtMinimum = false;
    float goalReduced = 0.0f;
};

// The pad's side: it takes the rune's cost, as the real pad does.
class FakePad : public RuneSacpad {
public:
    void SacThisRune(Rune& rune, const ImagePtr&) override {
        rune.SubmitRuneToSac();
        taken.push_back(&rune);
    }
    std::vector<Rune*> taken;
};

class RuneTest : public EngineTest {
protected:
    // Maxima and early flags as the kinds have them; drop rates of our own choosing.
    static constexpr int MAX[RuneManager::RUNE_KINDS] = {30, 15, 10, 10, 10, 10, 10, 5};
    static constexpr bool EARLY[RuneManager::RUNE_KINDS] = {true, true, true, true, true, false, false, false};
    static constexpr int RATE[RuneManager::RUNE_KINDS] = {3, 1, 2, 4, 2, 1, 3, 2};

    void SetUp() override {
        EngineTest::SetUp();
        Log::SetConsoleLevel(LogLevel::Error);
        director = &scene().CreateObject("Director").AddComponent<FakeRuneDirector>();
        notice = &scene().CreateObject("Notice").AddComponent<AnnoyingUIBlockController>();
    }

    // The manager and its runes; maxOverride > 0 gives every rune that maximum.
    void Build(int maxOverride = 0) {
        std::vector<Ref<Rune>> list;
        for (int i = 0; i < RuneManager::RUNE_KINDS; ++i) {
            GameObject& piece = scene().CreateObject("Rune" + std::to_string(i + 1));
            auto& rune = piece.AddComponent<PlainRune>(RuneManager::ORDER[static_cast<std::size_t>(i)],
                                                       maxOverride > 0 ? maxOverride : MAX[i], EARLY[i], RATE[i]);
            runes.push_back(&rune);
            list.emplace_back(&rune);
        }
        RuneManager::Setup setup;
        setup.allRunes = std::move(list);
        setup.annoyingUI = notice;
        manager = &scene().CreateObject("Runes").AddComponent<RuneManager>(std::move(setup));
        engine().StepFrames(1);
    }

    PlainRune& R(int i) { return *runes[static_cast<std::size_t>(i)]; }
    // A round in play: uses are allowed.
    void InPlay() { manager->DisableRunesOutofGamePlay = false; }

    FakeRuneDirector* director = nullptr;
    AnnoyingUIBlockController* notice = nullptr;
    RuneManager* manager = nullptr;
    std::vector<PlainRune*> runes;
};

}  // namespace lex::test
