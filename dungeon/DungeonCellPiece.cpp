/*
 * Gives a dungeon cell its event. SetTurnEvent picks a chunk, builds it as a child and passes the
 * event to the handler found in it; PlayerArrived later starts that handler. A cell without a
 * handler can still give the desk its place, and an arrival there only logs a warning.
 */
#include "dungeon/DungeonCellPiece.h"

#include "dungeon/TurnEventHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace lex {

DungeonCellPiece::DungeonCellPiece(Setup setup) : Left(setup.left), _setup(std::move(setup)) {}

Transform& DungeonCellPiece::GetDeskOrigin() const {
    GameObject* origin = _setup.playerDeskOrigin.Get();
    return origin ? origin->transform() : transform();
}

TurnEventHandler* DungeonCellPiece::BuildChunk(const Template& chunk) {
    if (!chunk) {
        Log::Warning("Turn cell '{}' has no chunk for event {}", gameObject().Name(), EventValue(EventName));
        return nullptr;
    }
    // Built under the cell, keeping the chunk's own place on it.
    GameObject& built = scene().Instantiate(chunk, &transform());
    auto* handler = built.GetComponentInChildren<TurnEventHandler>(true);
    if (!handler) Log::Warning("The chunk '{}' on turn cell '{}' has no event handler", chunk.Name(), gameObject().Name());
    return handler;
}

void DungeonCellPiece::SetTurnEvent(int eventIndex, int followingEvent, bool noSpawn) {
    EventName = static_cast<TurnEventName>(eventIndex);
    // Cleared first, so a passed escape door or a chunk without a handler leaves Handler() null.
    _turnEventHandler.Reset();
    TurnEventHandler* handler = nullptr;
    if (EventName == TurnEventName::Escape) {
        // A door the desk has already passed is not rebuilt: no handler, no arrow.
        if (noSpawn) return;
        handler = BuildChunk(_setup.escapeDoorTemplate);
        if (handler) handler->SetEscapeDoorSapphire();
        noSpawn = false;
    } else {
        // Built even when the cell lies behind the desk; the handler then learns of it through
        // _noSpawn.
        handler = BuildChunk(_setup.eventChunkTemplate);
    }
    _turnEventHandler.Reset(handler);
    if (!handler) return;
    // This flag and the event name are set before the routine starts, so DelaySpawnEvent finds
    // them whenever it first runs.
    handler->_noSpawn = noSpawn;
    handler->_eventName = EventName;
    handler->StartRoutine(handler->DelaySpawnEvent());
    handler->SpawnButtonTemplate(Left, followingEvent);
}

void DungeonCellPiece::PlayerArrived() {
    if (TurnEventHandler* handler = _turnEventHandler.Get()) {
        handler->StartEvent();
    } else {
        Log::Warning("The desk arrived on cell '{}', which has no event", gameObject().Name());
    }
}

}  // namespace lex
