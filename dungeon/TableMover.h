#pragma once
// STAND-IN for the desk's movement through the dungeon, until the dungeon
// is built. Contract kept: TurnMoveNext() records the cell being left as
// the real desk will (its event and next heading, then the run director's
// SaveVictoryInfo, through its DungeonDirector side) and moves one cell on; on the next frame a plain cell
// starts the next round (NextRound) and every fifth cell is an event cell:
// EnterEvent, a short pause as if the event were played and completed, an
// autosave on leaving it, then on to the next round. The cell count is saved
// with the run, so event cells fall where they would after a reload.
#include "dungeon/TurnEventName.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "persistence/IDataPersistence.h"

namespace lex {

class DungeonCellPiece;

class TableMover : public Component, public IDataPersistence {
public:
    // Scene-set values. The mover moves and turns the object it is on (the
    // desk's pivot: the desk looks along the pivot's local +Z).
    struct Setup {
        Ref<DungeonCellPiece> homeDestination;  // the cell the run starts on: the first destination
    };

    TableMover() = default;
    explicit TableMover(Setup setup) : _setup(std::move(setup)) {}

    static constexpr int EVENT_EVERY = 5;       // every fifth cell holds an event
    static constexpr float EVENT_PAUSE = 2.5f;  // the stand-in event's length
    static constexpr int EVENT_TYPE = EventValue(TurnEventName::FreeChest);  // every stand-in event is recorded as one
    static constexpr int HEADING = 0;           // the desk goes straight on

    void TurnMoveNext();
    static bool IsEventCell(int index) { return index > 0 && index % EVENT_EVERY == 0; }

    int MoveIndex() const { return _moveIndex; }
    bool InEvent() const { return _inEvent; }

    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;

private:
    Routine ArriveRoutine();
    Routine EventRoutine();

    Setup _setup;
    int _moveIndex = 0;
    bool _inEvent = false;
};

}  // namespace lex
