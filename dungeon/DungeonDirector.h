#pragma once
// What the dungeon's pieces ask of the run director: the table's moves step
// the run (the next round, an event cell, the music for the coming move, the
// save on leaving an event) and write the cell they leave into the victory
// record; a round-end arrow lowers both arrows through it. The director
// (round/GameManager) implements it. A piece looks it up in its own scene
// each time it needs it, so it never holds on to a director that has gone.
#include "persistence/SavedRun.h"

namespace lex {

class Component;

class DungeonDirector {
public:
    virtual ~DungeonDirector() = default;

    // The director of the piece's scene; none in a scene without a run.
    static DungeonDirector* Of(const Component& piece);

    virtual void SetVictoryProperty(VictoryProperty property, int value) = 0;
    // Closes the cell being left into the victory record.
    virtual void SaveVictoryInfo() = 0;
    virtual void NextRound() = 0;
    virtual void EnterEvent() = 0;
    virtual void SetEventMusicNextMove() = 0;
    virtual void AutoSave() = 0;
    virtual void DropBothArrows() = 0;
    // The run has ended (the last life is lost, or the escape has begun).
    virtual bool RunIsOver() const = 0;
};

}  // namespace lex
