#pragma once
// What runs a turn cell's event: it spawns the event's objects, places the
// continue arrow with the next event's icon and starts the event when the
// desk arrives. Carried by the event chunk and the escape-door chunk; the
// cell hands it its event.
//
// STAND-IN until the turn events are built: it keeps what the cell told it
// and counts the calls; it spawns nothing and places no arrow.
#include "dungeon/TurnEventName.h"
#include "engine/core/Component.h"

namespace lex {

class TurnEventHandler : public Component {
public:
    // Spawns the event's objects a little later (unless _noSpawn).
    void DelaySpawnEvent() { ++spawnRequests; }
    // Places the continue arrow on the left or right side with nextEvent's icon.
    void SpawnButtonTemplate(bool left, int nextEvent) {
        arrowOnLeft = left;
        arrowNextEvent = nextEvent;
        ++arrowRequests;
    }
    // The escape door's sapphire, on the escape-door chunk only.
    void SetEscapeDoorSapphire() { sapphireSet = true; }
    // The desk has arrived: the event starts after a short delay.
    void DelayStart() { ++starts; }

    bool _noSpawn = false;
    TurnEventName _eventName = TurnEventName::None;

    // What the stand-in was asked, for the cell's tests.
    int spawnRequests = 0;
    int arrowRequests = 0;
    bool arrowOnLeft = false;
    int arrowNextEvent = -1;
    bool sapphireSet = false;
    int starts = 0;
};

}  // namespace lex
