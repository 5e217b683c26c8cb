#pragma once
// The escape door as it stands in its frame: a heavy door of dark oak boards
// on three iron straps, with a big brass lock of three keyholes, each ringed
// in the gem of the escape key it takes (the treasure key's gold, the well
// key's blue, the shop key's green). Light
// leaks at the door's edges from the glow behind it, and the ambience behind
// it is heard muffled. The lock and the keys dissolve in a lit edge when the
// door is unlocked. Everything is in the frame's space: the doorway's middle
// at the origin's foot, facing +Z into the hall.
#include "engine/core/Template.h"

namespace lex::EscapeDoor {

// The doorway's opening, in units.
inline constexpr float OPENING_WIDTH = 6.6f;
inline constexpr float OPENING_HEIGHT = 11.0f;
inline constexpr const char* DISSOLVE_SHADER = "EscapeDissolve";
inline constexpr const char* SPILL_SHADER = "EscapeDoorSpill";

// The door with its EscapeDoorBehavior (whose event handler the chunk sets),
// hung on the frame's left, or its right: the side away from the event
// camera, so that the open door stands clear of the way through it.
Template Door(bool hingeRight);
// An escape key as it enters the lock: it slides in, then turns (0 the
// treasure key, 1 the well key, 2 the shop key).
Template LockKey(int kind);

}  // namespace lex::EscapeDoor
