#pragma once
// The stone the stand-in scenes' room is built of, and the slate the word
// board hangs in front of.
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace lex {

class Scene;
class Transform;

namespace Room {

// The floor's and the walls' stone, texels a side, tiled; lit per vertex,
// as they fill much of the screen on fine grids.
Material Flagstones(int texels, Vec2 tiling);
Material StoneWall(int texels, Vec2 tiling);

// The slate behind the board, centred at field (local to parent) on the
// board's plane: a dark wooden face in an iron frame, reaching `half` each
// way, hung on two chains chainLength long from the dark above.
void Slate(Scene& scene, Transform& parent, const Vec3& field, Vec2 half, float chainLength);

}  // namespace Room
}  // namespace lex
