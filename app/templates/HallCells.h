#pragma once
// The cells of the dungeon's halls: the plain cells a word round is played
// on (four looks, four variants of each, with their ten decoration slots),
// the two turn cells that end a hall, the event chunk a turn cell's event
// stands on and the escape door's frame. A cell is CELL_LENGTH long along
// its local +Z, the way its hall runs; the desk stands at its origin.
#include "engine/core/Template.h"

#include <vector>

namespace lex::HallCells {

inline constexpr float CELL_LENGTH = 6.0f;
inline constexpr float HALF_WIDTH = 4.5f;
inline constexpr float WALL_HEIGHT = 6.0f;
inline constexpr int PLAIN_CELL_COUNT = 16;

// The plain-cell templates in the order the builder indexes them: four-bag
// entry v (1..4) at look level L picks entry v * (L + 1) - 1. The looks
// are laid out so that most of the cells a level picks are its own.
std::vector<Template> PlainCellTable();
// The look level (0..3) of table entry index.
int LookLevelOfEntry(int index);
// The plain cell of a look level and variant (0..3).
Template PlainCell(int level, int variant);

// Turn cells: the hall goes on through an opening on the cell's right
// (local +X) or left (local -X) side; the left one has its arrow on the left.
Template RightTurn();
Template LeftTurn();
// What a turn cell's event stands on: a plinth with a marker, and the handler.
Template EventChunk();
// The escape door's frame against the turn cell's far wall, and the handler.
Template EscapeDoorChunk();

}  // namespace lex::HallCells
