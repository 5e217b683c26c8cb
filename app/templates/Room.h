#pragma once
// The dungeon room the scenes stand in: flagstones and rough stone walls,
// the slate the word board hangs in front of, and the event's plinth with
// its chest.
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace lex {

class Scene;

namespace Room {

// The floor's and the walls' stone, texels a side, tiled; lit per vertex,
// as they fill much of the screen on fine grids.
Material Flagstones(int texels, Vec2 tiling);
Material StoneWall(int texels, Vec2 tiling);

// A floor span wide, with the back wall at backZ and a wall either side
// halfWidth from the middle, wallHeight tall. The floor stops what falls.
void Chamber(Scene& scene, float span, float backZ, float halfWidth, float wallHeight);
// The slate behind the board, centred at field on the board's plane: a dark
// wooden face in an iron frame, reaching `half` each way, hung on two chains
// chainLength long from the dark above.
void Slate(Scene& scene, const Vec3& field, Vec2 half, float chainLength);
// A stone plinth with a chest on it at spot (on the floor), lit by its own lamp.
void EventSpot(Scene& scene, const Vec3& spot);

}  // namespace Room
}  // namespace lex
