/*
 * Makes the room's two stone materials and assembles the slate that hangs behind the board. The
 * stones are tinted procedural textures lit per vertex. Slate adds its frame, face and chains as
 * separate pieces under the given parent, all placed from one point set back from the field.
 */
#include "app/templates/Room.h"

#include "app/templates/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFactory.h"
#include "presentation/ProceduralTextures.h"

namespace lex::Room {

using SceneKit::PerVertex;
using SceneKit::Piece;
using SceneKit::Share;
using SceneKit::Textured;

Material Flagstones(int texels, Vec2 tiling) {
    return PerVertex(Textured(ProceduralTextures::Flagstones(texels, 9), Color(0.8f, 0.75f, 0.7f, 1), tiling, 0.15f));
}

Material StoneWall(int texels, Vec2 tiling) {
    return PerVertex(Textured(ProceduralTextures::StoneWall(texels, 3), Color(0.9f, 0.85f, 0.8f, 1), tiling, 0.1f));
}

void Slate(Scene& scene, Transform& parent, const Vec3& field, Vec2 half, float chainLength) {
    const Material iron = SceneKit::Metal(Color(0.16f, 0.13f, 0.11f, 1), 0.6f, 0.4f);
    const Vec3 back = field - Vec3(0, 0, 0.2f);
    // The frame is slightly larger than the face and 0.05 further back, so it shows as a border:
    // with half.x at 4 it is 8.4 wide against 8.2.
    Piece(scene, "SlateFrame", Share(MeshFactory::RoundedBox(Vec3(half.x * 2.1f, half.y * 2.16f, 0.14f), 0.1f)), iron,
          back - Vec3(0, 0, 0.05f), &parent);
    // A third of the screen: lit per vertex on a fine grid, like the room.
    Piece(scene, "Slate", Share(MeshFactory::RoundedBox(Vec3(half.x * 2.05f, half.y * 2.1f, 0.14f), 0.08f, 2, 0.8f)),
          PerVertex(Textured(ProceduralTextures::Wood(256, 11), Color(0.36f, 0.27f, 0.2f, 1), Vec2(4, 2), 0.25f)), back, &parent);
    const MeshPtr chain = Share(MeshFactory::Cylinder(0.05f, chainLength, 6));
    for (float side : {-1.0f, 1.0f}) {
        // Raised by half its length, so a chain starts at the slate's half height and runs upward.
        Piece(scene, "SlateChain", chain, iron, back + Vec3(side * half.x * 0.9f, half.y + chainLength * 0.5f, -0.05f), &parent);
    }
}

}  // namespace lex::Room
