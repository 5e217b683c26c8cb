#pragma once
// What the dungeon's pieces ask of the run director: the table's moves step
// the run (the next round, an event cell, the music for the coming move, the
// save on leaving an event) and write the cell they leave into the victory
// record; a round-end arrow lowers both arrows through it; an event reads the
// run's difficulty, adds luck and checks the escape keys. The director
// (round/GameManager) implements it. A piece looks it up in its own scene
// each time it needs it, so it never holds on to a director that has gone.
#include "persistence/SavedRun.h"

#include <string>

namespace lex {

class Component;
class GameObject;

class DungeonDirector {
public:
    virtual ~DungeonDirector() = default;

    // The director of the piece's scene; none in a scene without a run.
    static DungeonDirector* Of(const Component& piece);

    virtual void SetVictoryProperty(VictoryProperty property, int value) = 0;
    // Closes the cell being left into the victory record.
    virtual void SaveVictoryInfo() = 0;
    virtual void NextRound() = 0;
    // The desk has arrived on an event cell (the table mover's current cell).
    virtual void EnterEvent() = 0;
    // The music at the end of the coming round: the event's, or the escape door's.
    virtual void SetEventMusicNextMove() = 0;
    virtual void SetEscapeDoorNextMove() = 0;
    virtual void AutoSave() = 0;
    virtual void DropBothArrows() = 0;
    // The run has ended (the last life is lost, or the escape has begun).
    virtual bool RunIsOver() const = 0;

    // What an event reads and changes of the run.
    virtual int InternalLevel() const = 0;   // the difficulty level, raised at every event cell
    virtual int ExternalLevel() const = 0;   // the chosen difficulty: 1 Easy, 2 Medium, 3 Hard
    virtual void AddLuck(int charges) = 0;
    // The tray and the tiles are sliding (an event arrow ignores clicks meanwhile).
    virtual bool IsMovingRunesLoots() const = 0;
    // Marks the later escape doors as sapphire doors when all three escape keys are held.
    virtual void SapphireCheck() = 0;
    virtual bool IsSapphireCheckPassed() const = 0;
    // The escape door's finale: its rewards ("Emerald", "Amber" in HardCore,
    // "Sapphire"), the controls fading, and the camera's flight through the
    // door to goal (taking goal's facing), which ends the run in victory.
    virtual void GrantReward(const std::string& reward) = 0;
    virtual void HideUIFinale() = 0;
    virtual void MoveCameraToFinale(GameObject& goal) = 0;
    // What a chest's roll reads: the halls completed in the run, and whether
    // the treasure escape key can still be found.
    virtual int HallsCompleted() const = 0;
    virtual bool TreasureKeyAvailable() const = 0;
    // What the shop and the well read and change: the luck charges (a lucky
    // draw spends one), the shop and well escape keys still to be found, the
    // late run's push for the shop key, the wealth skill coin, and whether the
    // player has yet to throw a coin into a well this run.
    virtual int Luck() const = 0;
    virtual void ConsumeLuck() = 0;
    virtual bool ShopKeyAvailable() const = 0;
    virtual bool WellKeyAvailable() const = 0;
    virtual bool GetShopKeyStatus() const = 0;
    virtual bool GetWealthSkillCoinState() const = 0;
    virtual bool WellVirgin() const = 0;
    virtual void SetWellVirgin(bool virgin) = 0;
    // What the sacrifice pad reads and gives: the heart skill coin, and a skill coin.
    virtual bool PlayerHasHeartCoin() const = 0;
    virtual void RewardCoin(int coinNumber) = 0;

    // The easy early game: the first levels of an Easy run, where events give gifts.
    bool EasyEarlyGame() const { return InternalLevel() <= EASY_EARLY_LEVEL && ExternalLevel() == 1; }
    static constexpr int EASY_EARLY_LEVEL = 4;
};

}  // namespace lex
