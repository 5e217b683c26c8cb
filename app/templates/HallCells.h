#pragma once
// The cells of the dungeon's halls: the plain cells a word round is played
// on (four looks, four variants of each, with their ten decoration slots),
// the home cell the run starts in, the two turn cells that end a hall, the
// event chunk a turn cell's event stands on and the escape door's frame. A
// cell is CELL_LENGTH long along its local +Z, the way its hall runs; the
// desk stands at its origin, facing +Z.
//
// The cells are sized to the desk (about 22 units wide in a wide window, its
// camera up to 8 behind its middle, the board raised 17 high in the opening)
// and are square, so that the first cell of a hall going on sideways from a
// turn meets the turn's open side without overlapping the hall before it.
#include "engine/core/Math.h"
#include "engine/core/Template.h"

#include <vector>

namespace lex::HallCells {

inline constexpr float HALF_WIDTH = 18.0f;
inline constexpr float CELL_LENGTH = 2.0f * HALF_WIDTH;
inline constexpr float WALL_HEIGHT = 20.0f;
inline constexpr int PLAIN_CELL_COUNT = 16;

// Where a turn cell's event stands, in the cell: EVENT_SIDE across from the
// middle, on the side away from the way on (the viewer's right, -X, on a
// right turn; +X on a left turn), EVENT_AHEAD along the hall. Clear of the
// desk's end in either window shape and of the wall behind it.
inline constexpr float EVENT_SIDE = 14.3f;
inline constexpr float EVENT_AHEAD = 0.0f;
Vec3 EventSpot(bool left);

// The plain-cell templates in the order the builder indexes them: four-bag
// entry v (1..4) at look level L picks entry v * (L + 1) - 1. The looks
// are laid out so that most of the cells a level picks are its own.
std::vector<Template> PlainCellTable();
// The look level (0..3) of table entry index.
int LookLevelOfEntry(int index);
// The plain cell of a look level and variant (0..3).
Template PlainCell(int level, int variant);
// The home cell: the upper halls' stone, closed behind the desk, two torches
// on its walls and no decorations.
Template StartCell();

// Turn cells: the hall goes on through an opening on the cell's +X side
// (RightTurn) or -X side (LeftTurn, whose `Left` is set). Each builds its own
// mirror of the event chunk.
Template RightTurn();
Template LeftTurn();
// What a turn cell's event stands on, for the turn's side: the spot with its
// light, the places the event's objects, arrow and torches are spawned at,
// the shield that keeps the pointer off them until the desk arrives, and the
// handler.
Template EventChunk(bool left);
// The escape door's frame in the wall on the event's side, with the same
// arrow places, shield and handler.
Template EscapeDoorChunk(bool left);

}  // namespace lex::HallCells
