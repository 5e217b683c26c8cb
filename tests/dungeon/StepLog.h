/*
 * Stands in for the run's director so that a test can check both sides of a conversation: what
 * dungeon code asks for and how it reacts to the answers. Commands append a short text to one
 * shared list, while queries return public fields and leave no trace in it. A few commands also
 * change a field that a later query reads, so luck, the well's first throw, the heart coin and the
 * run's end carry over from call to call. Tests set the fields before the code under test reads
 * them, and clear the list to look at a single action.
 */
#pragma once
// A run director of the dungeon tests' own making: it writes down every step
// the dungeon asks of the run, in order, and answers what an event reads of
// the run (difficulty, luck, the escape keys) from fields a test sets.
#include "dungeon/DungeonDirector.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace lex::test {

class StepLog : public Component, public DungeonDirector {
public:
    // Grows in call order until a test clears it. Tests compare these texts exactly, so rewording
    // one below breaks their expectations.
    std::vector<std::string> steps;
    bool over = false;
    int internalLevel = 1;
    int externalLevel = 1;
    int luck = 0;
    bool movingRunesLoots = false;
    bool sapphirePassed = false;
    int hallsCompleted = 0;
    bool treasureKeyAvailable = false;
    bool shopKeyAvailable = false;
    bool wellKeyAvailable = false;
    bool shopKeyWanted = false;
    bool wealthCoin = false;
    bool wellVirgin = true;
    bool heartCoin = false;

    // Logs name and number as one text: LevelStatus with 2 becomes "status=2". A property that is
    // neither EventType nor LevelStatus is logged as "heading".
    void SetVictoryProperty(VictoryProperty property, int value) override {
        const char* name = property == VictoryProperty::EventType   ? "event"
                           : property == VictoryProperty::LevelStatus ? "status"
                                                                      : "heading";
        steps.push_back(std::string(name) + "=" + std::to_string(value));
    }
    void SaveVictoryInfo() override { steps.push_back("close cell"); }
    void NextRound() override { steps.push_back("next round"); }
    void EnterEvent() override { steps.push_back("enter event"); }
    void SetEventMusicNextMove() override { steps.push_back("event music"); }
    void SetEscapeDoorNextMove() override { steps.push_back("escape music"); }
    void AutoSave() override { steps.push_back("save"); }
    void DropBothArrows() override { steps.push_back("drop arrows"); }
    bool RunIsOver() const override { return over; }
    int InternalLevel() const override { return internalLevel; }
    int ExternalLevel() const override { return externalLevel; }
    // Leaves no step behind; tests read the total from the luck field.
    void AddLuck(int charges) override { luck += charges; }
    bool IsMovingRunesLoots() const override { return movingRunesLoots; }
    void SapphireCheck() override { steps.push_back("sapphire check"); }
    bool IsSapphireCheckPassed() const override { return sapphirePassed; }
    void GrantReward(const std::string& reward) override { steps.push_back("reward " + reward); }
    void HideUIFinale() override { steps.push_back("hide controls"); }
    void MoveCameraToFinale(GameObject&) override {
        steps.push_back("finale");
        // From here on RunIsOver() answers true, so code that asks after the finale sees a
        // finished run.
        over = true;
    }
    int HallsCompleted() const override { return hallsCompleted; }
    bool TreasureKeyAvailable() const override { return treasureKeyAvailable; }
    int Luck() const override { return luck; }
    // Stops at zero: 2 becomes 1, and 0 stays 0.
    void ConsumeLuck() override { luck = luck > 0 ? luck - 1 : 0; }
    bool ShopKeyAvailable() const override { return shopKeyAvailable; }
    bool WellKeyAvailable() const override { return wellKeyAvailable; }
    bool GetShopKeyStatus() const override { return shopKeyWanted; }
    bool GetWealthSkillCoinState() const override { return wealthCoin; }
    bool WellVirgin() const override { return wellVirgin; }
    void SetWellVirgin(bool virgin) override { wellVirgin = virgin; }
    bool PlayerHasHeartCoin() const override { return heartCoin; }
    void RewardCoin(int coinNumber) override {
        steps.push_back("skill coin " + std::to_string(coinNumber));
        // Coin 1 is the one PlayerHasHeartCoin() reports; other numbers are only logged.
        if (coinNumber == 1) heartCoin = true;
    }

    // How many times a step was asked for.
    int Count(const std::string& step) const {
        int n = 0;
        for (const std::string& s : steps) n += s == step ? 1 : 0;
        return n;
    }
};

}  // namespace lex::test
