#pragma once
// What a turn cell's event handler places: the event arrow (a carved wooden
// arrow on a post with a brass-rimmed plate showing the next event's icon),
// the standing torches either side of the event, and the event's objects.
//
// The chests' plain models (the chests, the shop, the well and the
// sacrifice pad have their own templates): a chest with the event's icon and
// name on a cream plate; nothing on it can be used.
#include "dungeon/TurnEventName.h"
#include "engine/core/Template.h"

namespace lex::TurnEvents {

// The arrow's plate and sign, for the pointer: how big they are in the
// arrow's own units (it stands on the floor, its face to its +Z).
inline constexpr float ARROW_HEIGHT = 5.2f;

// The event arrow: its ContinueButton is an event arrow, its picture points
// to its -X (the way on, to the viewer's left when it faces them); the left
// spawn mirrors it.
Template EventArrow();
// A standing torch: an iron pole with a flame at the top and its light.
Template StandingTorch();
// The name of the free chest's place in the event chunk.
inline constexpr const char* FREE_CHEST_PLACE = "ChestSpawn2";
// The plain model of a chest event (FreeChest, LockedChest); an empty
// template for the others.
Template StandIn(TurnEventName event);
// The name on an event's plate ("FREE CHEST" ...); empty for None.
const char* EventTitle(TurnEventName event);

}  // namespace lex::TurnEvents
