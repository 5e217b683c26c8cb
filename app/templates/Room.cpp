#include "app/templates/Room.h"

#include "app/templates/Lights.h"
#include "app/templates/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PlaneCollider.h"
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

void Chamber(Scene& scene, float span, float backZ, float halfWidth, float wallHeight) {
    // One repeat of the stone covers about 250 pixels at either window size,
    // so 256 texels a side are all the screen can show.
    Piece(scene, "Floor", Share(MeshFactory::Plane(Vec2(span), 20)), Flagstones(256, Vec2(span / 4.0f)),
          Vec3(0, 0, backZ + span * 0.5f))
        .AddComponent<PlaneCollider>();
    const MeshPtr wall = Share(MeshFactory::Box(Vec3(span, wallHeight, 0.5f), 2.5f));
    const Material stone = StoneWall(256, Vec2(span / 4.5f, wallHeight / 4.5f));
    Piece(scene, "BackWall", wall, stone, Vec3(0, wallHeight * 0.5f, backZ));
    for (float side : {-1.0f, 1.0f}) {
        Piece(scene, side < 0 ? "LeftWall" : "RightWall", wall, stone,
              Vec3(side * halfWidth, wallHeight * 0.5f, backZ + span * 0.5f))
            .transform()
            .SetLocalEulerAngles(Vec3(0, -side * 90.0f, 0));
    }
}

void Slate(Scene& scene, const Vec3& field, Vec2 half, float chainLength) {
    const Material iron = SceneKit::Metal(Color(0.16f, 0.13f, 0.11f, 1), 0.6f, 0.4f);
    const Vec3 back = field - Vec3(0, 0, 0.2f);
    Piece(scene, "SlateFrame", Share(MeshFactory::RoundedBox(Vec3(half.x * 2.1f, half.y * 2.16f, 0.14f), 0.1f)), iron,
          back - Vec3(0, 0, 0.05f));
    // A third of the screen: lit per vertex on a fine grid, like the room.
    Piece(scene, "Slate", Share(MeshFactory::RoundedBox(Vec3(half.x * 2.05f, half.y * 2.1f, 0.14f), 0.08f, 2, 0.8f)),
          PerVertex(Textured(ProceduralTextures::Wood(256, 11), Color(0.36f, 0.27f, 0.2f, 1), Vec2(4, 2), 0.25f)), back);
    const MeshPtr chain = Share(MeshFactory::Cylinder(0.05f, chainLength, 6));
    for (float side : {-1.0f, 1.0f}) {
        Piece(scene, "SlateChain", chain, iron, back + Vec3(side * half.x * 0.9f, half.y + chainLength * 0.5f, -0.05f));
    }
}

void EventSpot(Scene& scene, const Vec3& spot) {
    const Material stone = Textured(ProceduralTextures::StoneWall(256, 7), Color(0.75f, 0.7f, 0.66f, 1), Vec2(1), 0.1f);
    Piece(scene, "EventPlinth", Share(MeshFactory::Box(Vec3(2.4f, 1.3f, 2.0f))), stone, spot + Vec3(0, 0.65f, 0));
    GameObject& chest = Piece(scene, "EventChest", Share(MeshFactory::RoundedBox(Vec3(1.5f, 0.9f, 1.0f), 0.06f)),
                              Textured(ProceduralTextures::Wood(128, 21), Color(0.8f, 0.6f, 0.45f, 1), Vec2(1), 0.3f),
                              spot + Vec3(0, 1.3f + 0.45f * 1.5f, 0));
    chest.transform().SetLocalEulerAngles(Vec3(0, 35, 0));
    chest.transform().SetLocalScale(Vec3(1.5f));
    Material brass;
    brass.SetColor("_Color", Color(0.75f, 0.55f, 0.25f, 1));
    brass.SetFloat("_Metallic", 0.7f);
    for (float x : {-0.45f, 0.45f}) {
        Piece(scene, "ChestBand", Share(MeshFactory::Box(Vec3(0.1f, 0.94f, 1.04f))), brass, Vec3(x, 0, 0),
              &chest.transform());
    }
    Lights::Lamp(scene, "EventLight", spot + Vec3(-2.0f, 3.5f, 2.0f), Lights::TORCH_LIGHT, 9.0f, 2.4f);
}

}  // namespace lex::Room
