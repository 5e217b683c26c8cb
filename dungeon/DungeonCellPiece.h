#pragma once
// One cell of the dungeon's chain. Plain cells (a word round each) and turn
// cells (an event at the end of a hall) are both made from templates that
// carry it. A turn cell builds its event chunk, or its escape-door chunk, as
// a child and hands the chunk's event handler the cell's event.
#include "dungeon/TurnEventName.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace lex {

class GameObject;
class Transform;
class TurnEventHandler;

class DungeonCellPiece : public Component {
public:
    // Scene-set values.
    struct Setup {
        Template eventChunkTemplate;   // built on a turn cell for every event but the escape door
        Template escapeDoorTemplate;   // built on a turn cell whose event is the escape door
        Ref<GameObject> playerDeskOrigin;  // where the desk stands on this cell
        bool left = false;             // the continue arrow stands on the cell's left side
    };

    explicit DungeonCellPiece(Setup setup);

    // Makes this cell a turn cell with event eventIndex; followingEvent is the
    // next turn cell's event (the continue arrow's icon); noSpawn: the cell
    // lies behind the desk at load.
    void SetTurnEvent(int eventIndex, int followingEvent, bool noSpawn);
    // The desk has arrived on this event cell: the event starts.
    void PlayerArrived();
    // Where the desk stands on this cell (the cell's own transform when unset).
    Transform& GetDeskOrigin() const;
    // The event handler of a turn cell; null for plain cells and passed escape doors.
    TurnEventHandler* Handler() const { return _turnEventHandler.Get(); }

    TurnEventName EventName = TurnEventName::None;
    int Heading = 0;  // the hall's direction: -1, 0 or +1
    bool Left = false;

private:
    // Builds chunk under the cell and returns its handler; null (and a log line) when it has none.
    TurnEventHandler* BuildChunk(const Template& chunk);

    Setup _setup;
    Ref<TurnEventHandler> _turnEventHandler;
};

}  // namespace lex
