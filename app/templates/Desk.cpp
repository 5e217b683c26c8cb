/*
 * Builds the desk's objects out of SceneKit pieces and hands references to them back to the
 * caller. DeskRig makes the pivot and, under it, the turned frame; Table goes under a frame; the
 * rack and the arrows go under the table's transform, so whatever moves the pivot carries them
 * all. Positions given to TileRack and RoundEndArrow are therefore in the table's space, and their
 * scale is applied on the holder above the meshes.
 */
#include "app/templates/Desk.h"

#include "app/templates/SceneKit.h"
#include "dungeon/ContinueButton.h"
#include "dungeon/TableMover.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/WorldText.h"
#include "powers/RuneReduceDifficulty.h"
#include "presentation/ProceduralTextures.h"

namespace lex::Desk {

namespace {

using SceneKit::Piece;
using SceneKit::Share;
using SceneKit::Textured;

// A prop's holder on the table, placed, turned and sized.
GameObject& Holder(Scene& scene, const std::string& name, Transform& table, const Vec3& position, float yaw, float scale) {
    GameObject& root = scene.CreateObject(name, &table);
    root.transform().SetLocalPosition(position);
    root.transform().SetLocalEulerAngles(Vec3(0, yaw, 0));
    root.transform().SetLocalScale(Vec3(scale));
    return root;
}

// A letter painted on a piece: world text at a local pose.
void Letter(Scene& scene, GameObject& piece, const std::string& name, char letter, const Vec3& position,
            const Vec3& euler, float scale, const Color& ink) {
    GameObject& mark = scene.CreateObject(name, &piece.transform());
    mark.transform().SetLocalPosition(position);
    mark.transform().SetLocalEulerAngles(euler);
    auto& text = mark.AddComponent<WorldText>();
    text.SetText(std::string(1, letter));
    // The size is multiplied by the scale set below: a rack letter comes to 0.5 * 0.36 = 0.18 in
    // the tile's units, within a tile 0.24 wide.
    text.SetSize(Vec2(0.5f));
    text.SetColor(ink);
    mark.transform().SetLocalScale(Vec3(scale));
}

Mesh ArrowMesh() {
    const Mesh shaft = MeshFactory::Box(Vec3(0.2f, 0.12f, 0.5f));
    const Mesh head = MeshFactory::Box(Vec3(0.18f, 0.12f, 0.38f));
    // Pointing away from the player, into the dungeon.
    const Mat4 shaftAt = glm::translate(Mat4(1.0f), Vec3(0, 0, 0.16f));
    // The two head bars meet at the tip: turned by 40 degrees, each runs from about x = 0.22 out
    // at z = 0 to near x = 0 at z = -0.29. The shaft covers z = -0.09 to 0.41 behind them, so the
    // arrow points along -Z.
    const Mat4 left = glm::translate(Mat4(1.0f), Vec3(-0.1f, 0, -0.14f)) * glm::mat4_cast(Math::Euler(0, -40, 0));
    const Mat4 right = glm::translate(Mat4(1.0f), Vec3(0.1f, 0, -0.14f)) * glm::mat4_cast(Math::Euler(0, 40, 0));
    return MeshFactory::Combine({{&shaft, shaftAt}, {&head, left}, {&head, right}});
}

}  // namespace

Rig DeskRig(Scene& scene, const Ref<DungeonCellPiece>& home) {
    GameObject& pivot = scene.CreateObject("Desk");
    auto& mover = pivot.AddComponent<TableMover>(TableMover::Setup{home});
    GameObject& frame = scene.CreateObject("DeskFrame", &pivot.transform());
    // The half turn makes the frame's -Z the pivot's +Z: a point at (1, 0, -2) in the frame lies
    // at (-1, 0, 2) in the pivot.
    frame.transform().SetLocalEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    return Rig{pivot, frame, mover};
}

GameObject& Table(Scene& scene, Transform& frame, const Vec3& centre, const Vec3& size, float legHeight) {
    // The table object stays at the frame's origin and only the desk top is moved to `centre`, so
    // things put under the table are placed from the frame's origin, not from the middle of the
    // wood.
    GameObject& table = scene.CreateObject("Table", &frame);
    const ImagePtr wood = ProceduralTextures::Wood(256, 5);
    Material top = Textured(wood, Color(1.0f), Vec2(size.x / 4.0f, size.z / 4.0f), 0.35f);
    GameObject& desk = Piece(scene, "DeskTop", Share(MeshFactory::RoundedBox(size, 0.08f, 2, 1.0f)), SceneKit::PerVertex(top),
                             centre, &table.transform());
    desk.AddComponent<BoxCollider>(size);  // untagged: the pointer stops on it and does nothing
    const MeshPtr leg = Share(MeshFactory::Box(Vec3(0.4f, legHeight, 0.4f)));
    const Material legWood = Textured(wood, Color(0.7f, 0.6f, 0.55f, 1), Vec2(1, 2), 0.2f);
    // Legs are 0.4 thick, so with their middles 0.4 inside the edge they stand 0.2 in from it. A
    // top less than 1.2 wide or deep would make them overlap.
    const Vec2 corner(size.x * 0.5f - 0.4f, size.z * 0.5f - 0.4f);
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            // Measured from the top's middle: with a top 0.4 thick and legs 3 tall the leg's
            // middle is at -1.7, which puts its upper end at -0.2, the underside of the wood.
            Piece(scene, "Leg", leg, legWood, Vec3(x * corner.x, -(size.y + legHeight) * 0.5f, z * corner.y),
                  &desk.transform());
        }
    }
    return table;
}

Rack TileRack(Scene& scene, Transform& table, const Vec3& position, float yaw, float scale) {
    Rack rack;
    GameObject& root = Holder(scene, "TileRack", table, position, yaw, scale);
    rack.root = root;
    const Material wood = Textured(ProceduralTextures::Wood(128, 41), Color(0.6f, 0.45f, 0.32f, 1), Vec2(1), 0.3f);
    Piece(scene, "RackBase", Share(MeshFactory::Box(Vec3(1.6f, 0.08f, 0.34f))), wood, Vec3(0, 0.04f, 0), &root.transform());
    Piece(scene, "RackBack", Share(MeshFactory::Box(Vec3(1.6f, 0.18f, 0.05f))), wood, Vec3(0, 0.13f, -0.14f),
          &root.transform());
    Material ivory;
    ivory.SetColor("_Color", Color(0.92f, 0.86f, 0.72f, 1));
    ivory.SetFloat("_Smoothness", 0.5f);
    const MeshPtr tile = Share(MeshFactory::RoundedBox(Vec3(0.24f, 0.26f, 0.05f), 0.02f));
    const std::string letters = "DELVE";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // Five tiles stand at x = -0.56 to 0.56 with gaps of 0.04, inside a base that ends at 0.8;
        // a sixth at 0.84 would hang over it.
        GameObject& t = Piece(scene, "RackTile", tile, ivory, Vec3(-0.56f + 0.28f * static_cast<float>(i), 0.21f, -0.07f),
                              &root.transform());
        t.transform().SetLocalEulerAngles(Vec3(-14, 0, 0));
        // The tile's front face is at z = 0.025, so 0.03 keeps the ink just clear of it.
        Letter(scene, t, "Letter", letters[i], Vec3(0, 0, 0.03f), Vec3(0.0f), 0.36f, Color(0.18f, 0.11f, 0.07f, 1));
        rack.tiles.emplace_back(t);
    }
    return rack;
}

ContinueButton& RoundEndArrow(Scene& scene, Transform& table, const std::string& name, const Vec3& position, float scale,
                              bool easy, const Ref<RuneReduceDifficulty>& rune) {
    GameObject& arrow = scene.CreateObject(name, &table);
    arrow.transform().SetLocalPosition(position);
    arrow.transform().SetLocalScale(Vec3(scale));
    Material metal = Textured(nullptr, easy ? Color(0.45f, 0.75f, 0.6f, 1) : Color(0.85f, 0.6f, 0.25f, 1), Vec2(1), 0.6f);
    metal.SetFloat("_Metallic", 0.5f);
    GameObject& model = Piece(scene, name + "Model", Share(ArrowMesh()), metal, Vec3(0), &arrow.transform());
    // Tag and collider sit on the model, not on the arrow's root, so the area that can be hit goes
    // wherever the model goes.
    model.SetTag(TAG_INTERACT);
    model.AddComponent<BoxCollider>(Vec3(0.5f, 0.3f, 0.8f));
    ContinueButton::Setup setup;
    setup.model = model;
    setup.arrowDownDistance = ARROW_DOWN;
    setup.isEasyArrow = easy;
    setup.renderer = model.GetComponent<MeshRenderer>();
    setup.reduceDifficultyRune = rune;
    return arrow.AddComponent<ContinueButton>(setup);
}

}  // namespace lex::Desk
