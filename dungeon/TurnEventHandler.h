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
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include <array>

namespace lex {

class GameObject;

class TurnEventHandler : public Component {
public:
    static constexpr int CHEST_SPAWNS = 3;  // 0 and 1: the two locked chests; 2: the free chest

    // Scene-set values, on the chunk's template. Spawned objects are built as
    // children of their spawn point, keeping their own local placement.
    struct Setup {
        Template buttonTemplate;            // the event arrow (a ContinueButton with isEventButton)
        Template torchTemplate;             // stands beside the arrow on both sides
        Ref<GameObject> buttonSpawnLeft;    // the chunk's local -X side
        Ref<GameObject> buttonSpawnRight;   // the chunk's local +X side
        // Shields the event's objects from the pointer until the desk has
        // arrived; active on the template.
        Ref<GameObject> interactBlocker;
        Template chestTemplate;
        std::array<Ref<GameObject>, CHEST_SPAWNS> chestSpawns;
        Template wellTemplate;
        Ref<GameObject> wellSpawn;
        Template sacpadTemplate;
        Ref<GameObject> sacpadSpawn;
        // The shop: the merchant (and his stall), the fairy lights over it and
        // the tip jar a patron is offered.
        Template shopKeeperTemplate;
        Ref<GameObject> shopKeeperSpawn;
        Template fairyLights;
        Ref<GameObject> fairyLightSpawn;
        Template tipjarTemplate;
        Ref<GameObject> tipjarSpawn;
        // The escape door of the escape-door chunk (empty on the event chunk).
        Ref<GameObject> escapeDoor;
    };

    TurnEventHandler() = default;
    explicit TurnEventHandler(Setup setup) : _setup(std::move(setup)) {}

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

private:
    Setup _setup;
};

}  // namespace lex
