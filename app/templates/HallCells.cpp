#include "app/templates/HallCells.h"

#include "app/templates/Decorations.h"
#include "app/templates/HallLooks.h"
#include "app/templates/Lights.h"
#include "app/templates/SceneKit.h"
#include "dungeon/DungeonCellPiece.h"
#include "dungeon/HallVariationRandomizer.h"
#include "dungeon/TurnEventHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/Light.h"
#include "presentation/TorchFlicker.h"

#include <array>
#include <string>

namespace lex::HallCells {

using HallLooks::Look;
using HallLooks::Once;

namespace {

constexpr float HALF_LENGTH = CELL_LENGTH * 0.5f;
constexpr float WALL_THICKNESS = 0.5f;

// The look level of each table entry; see PlainCellTable.
constexpr std::array<int, PLAIN_CELL_COUNT> ENTRY_LEVEL{0, 0, 0, 1, 0, 1, 1, 3, 2, 1, 2, 2, 2, 3, 3, 3};

GameObject& Part(GameObject& parent, const std::string& name, const MeshPtr& mesh, const Material& material, Vec3 pos,
                 Vec3 euler = Vec3(0.0f)) {
    GameObject& o = SceneKit::Piece(parent.scene(), name, mesh, material, pos, &parent.transform());
    if (euler != Vec3(0.0f)) o.transform().SetLocalEulerAngles(euler);
    return o;
}

MeshPtr Slab(const std::string& name, Vec3 size, float cell = 0.0f) {
    return Once("hall " + name, [size, cell] { return MeshFactory::Box(size, cell); });
}

// How the cell is roofed: a pitched vault, a flat ceiling on wooden beams,
// a flat ceiling on stone ribs, or open arches into the dark.
enum class Roof { Vault, Beams, Ribs, Arches };

constexpr Roof ROOFS[4] = {Roof::Vault, Roof::Beams, Roof::Ribs, Roof::Arches};

float CeilingHeight(Roof roof) {
    switch (roof) {
    case Roof::Vault: return WALL_HEIGHT + 1.6f;
    case Roof::Arches: return WALL_HEIGHT + 1.0f;
    default: return WALL_HEIGHT;
    }
}

// A stone rib across the hall at z: two pilasters and an arch of three stones.
void Rib(GameObject& root, const Look& look, float z, float top) {
    const Material trim = HallLooks::Trim(look);
    for (float side : {-1.0f, 1.0f}) {
        Part(root, "RibPilaster", Slab("pilaster", Vec3(0.6f, WALL_HEIGHT, 0.6f)), HallLooks::Trim(look, Vec2(1, 4)),
             Vec3(side * (HALF_WIDTH - 0.3f), WALL_HEIGHT * 0.5f, z));
        Part(root, "RibHaunch", Slab("haunch", Vec3(2.2f, 0.5f, 0.6f)), trim,
             Vec3(side * (HALF_WIDTH - 1.1f), WALL_HEIGHT + 0.25f, z), Vec3(0, 0, side * 35.0f));
    }
    Part(root, "RibKeystone", Slab("keystone", Vec3(HALF_WIDTH * 1.1f, 0.5f, 0.6f)), trim, Vec3(0, top - 0.25f, z));
}

void Roofing(GameObject& root, const Look& look, Roof roof) {
    const Material stone = HallLooks::WallStone(look, Vec2(HALF_WIDTH / 3.0f, 1.0f));
    const float top = CeilingHeight(roof);
    switch (roof) {
    case Roof::Vault:
        for (float side : {-1.0f, 1.0f}) {
            Part(root, "Vault", Slab("vault", Vec3(HALF_WIDTH * 1.2f, WALL_THICKNESS, CELL_LENGTH), 1.5f), stone,
                 Vec3(side * HALF_WIDTH * 0.5f, WALL_HEIGHT + 0.85f, 0), Vec3(0, 0, side * 19.0f));
        }
        break;
    case Roof::Beams: {
        Part(root, "Ceiling", Slab("ceiling", Vec3(HALF_WIDTH * 2.0f, WALL_THICKNESS, CELL_LENGTH), 1.5f), stone,
             Vec3(0, WALL_HEIGHT + WALL_THICKNESS * 0.5f, 0));
        const Material wood = HallLooks::Wood(look);
        for (float z : {-2.0f, 0.0f, 2.0f}) {
            Part(root, "Beam", Slab("beam", Vec3(HALF_WIDTH * 2.0f, 0.4f, 0.4f)), wood, Vec3(0, WALL_HEIGHT - 0.2f, z));
        }
        break;
    }
    case Roof::Ribs:
        Part(root, "Ceiling", Slab("ceiling", Vec3(HALF_WIDTH * 2.0f, WALL_THICKNESS, CELL_LENGTH), 1.5f), stone,
             Vec3(0, WALL_HEIGHT + 1.0f, 0));
        for (float z : {-HALF_LENGTH + 0.3f, HALF_LENGTH - 0.3f}) Rib(root, look, z, WALL_HEIGHT + 1.0f);
        break;
    case Roof::Arches:
        Rib(root, look, 0.0f, top);
        break;
    }
}

// Moss along the foot of the walls, cracks glowing in the floor: how a look's
// growth and wear show on every cell of it.
void Weathering(GameObject& root, const Look& look, int variant, bool leftWall, bool rightWall) {
    if (look.growth > 0.2f) {
        const Material moss = HallLooks::Moss(look);
        for (float side : {-1.0f, 1.0f}) {
            if ((side < 0 && !leftWall) || (side > 0 && !rightWall)) continue;
            Part(root, "WallFootMoss", Slab("foot moss", Vec3(0.1f, 1.0f, CELL_LENGTH)), moss,
                 Vec3(side * (HALF_WIDTH - 0.04f), 0.5f * look.growth, 0))
                .transform()
                .SetLocalScale(Vec3(1, look.growth * 1.4f, 1));
        }
    }
    if (look.level == 3) {
        const Material ember = HallLooks::Glowing(Color(0.9f, 0.2f, 0.05f, 1));
        const float cracks[3][3] = {{-1.6f, -1.2f, 30}, {1.9f, 0.8f, -50}, {-0.8f, 2.1f, 75}};
        // Each variant has the cracks mirrored another way, so a row of cells does not repeat.
        const float mx = variant % 2 ? -1.0f : 1.0f;
        const float mz = variant >= 2 ? -1.0f : 1.0f;
        for (const auto& c : cracks) {
            Part(root, "EmberCrack", Slab("crack", Vec3(0.06f, 0.02f, 1.4f)), ember, Vec3(c[0] * mx, 0.01f, c[1] * mz),
                 Vec3(0, c[2] * mx * mz, 0));
        }
    }
}

// Floor, walls and roof; a side wall is left out where a turn opens, and a
// turn cell closes its far end.
void Shell(GameObject& root, const Look& look, Roof roof, int variant, int openSide, bool farWall) {
    Part(root, "Floor", Once("hall floor", [] { return MeshFactory::Plane(Vec2(HALF_WIDTH * 2.0f, CELL_LENGTH), 8); }),
         HallLooks::FloorStone(look, Vec2(HALF_WIDTH / 2.0f, CELL_LENGTH / 4.0f)), Vec3(0));
    const float wallHeight = CeilingHeight(roof) + 0.5f;
    const Material stone = HallLooks::WallStone(look, Vec2(CELL_LENGTH / 4.5f, wallHeight / 4.5f));
    const MeshPtr wall = Once("hall wall " + std::to_string(static_cast<int>(roof)), [wallHeight] {
        return MeshFactory::Box(Vec3(CELL_LENGTH, wallHeight, WALL_THICKNESS), 1.5f);
    });
    for (int side : {-1, 1}) {
        if (side == openSide) continue;
        Part(root, side < 0 ? "LeftWall" : "RightWall", wall, stone,
             Vec3(static_cast<float>(side) * (HALF_WIDTH + WALL_THICKNESS * 0.5f), wallHeight * 0.5f, 0),
             Vec3(0, 90.0f, 0));
    }
    if (farWall) {
        Part(root, "FarWall", Once("hall far wall " + std::to_string(static_cast<int>(roof)), [wallHeight] {
                 return MeshFactory::Box(Vec3(HALF_WIDTH * 2.0f + 1.0f, wallHeight, WALL_THICKNESS), 1.5f);
             }),
             stone, Vec3(0, wallHeight * 0.5f, HALF_LENGTH + WALL_THICKNESS * 0.5f));
    }
    Roofing(root, look, roof);
    Weathering(root, look, variant, openSide != -1, openSide != 1);
    // What the cell is seen by whatever its decorations bring: a warm light
    // out of sight under the roof.
    GameObject& fill = root.scene().CreateObject("HallLight", &root.transform());
    fill.transform().SetLocalPosition(Vec3(0, WALL_HEIGHT - 0.8f, 0.5f));
    Lights::FlickeringLight(fill, look.light, 11.0f, look.lightIntensity * 0.6f).flicker = 0.06f;
}

GameObject& Child(GameObject& parent, const std::string& name, Vec3 pos, float yaw = 0.0f) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(pos);
    if (yaw != 0.0f) o.transform().SetLocalEulerAngles(Vec3(0, yaw, 0));
    return o;
}

// The pieces every cell carries: its cell piece and the desk's standing place.
DungeonCellPiece& CellPiece(GameObject& root, bool left) {
    DungeonCellPiece::Setup setup;
    setup.eventChunkTemplate = EventChunk();
    setup.escapeDoorTemplate = EscapeDoorChunk();
    setup.playerDeskOrigin = Child(root, "PlayerDeskOrigin", Vec3(0));
    setup.left = left;
    return root.AddComponent<DungeonCellPiece>(std::move(setup));
}

using Slot = HallVariationRandomizer::SlotList;

// The ten slots' lists for a look: what hangs, what the walls hold, what
// stands about. An empty Template is an empty entry.
std::array<Slot, HallVariationRandomizer::SLOT_COUNT> SlotLists(const Look& look) {
    namespace D = Decorations;
    const Template none;
    Slot ceilingSide, ceilingMiddle, wall, floorLarge, floorSmall;
    switch (look.level) {
    case 0:
        ceilingSide = {D::HangingChain(look, 1.0f), D::HangingChain(look, 1.7f), none, none};
        ceilingMiddle = {D::HangingLamp(look), D::HangingLamp(look), D::HangingChain(look, 1.2f)};
        wall = {D::WallTorch(look), D::WallTorch(look), D::Banner(look), D::Shelf(look), D::Alcove(look)};
        floorLarge = {D::Crates(look), D::Barrel(look), D::Pillar(look), none};
        floorSmall = {none, D::Rubble(look), D::Barrel(look)};
        break;
    case 1:
        ceilingSide = {D::Cobweb(look), D::Cobweb(look), D::HangingChain(look, 1.5f), none};
        ceilingMiddle = {D::HangingLamp(look), D::HangingChain(look, 1.8f), D::Cobweb(look)};
        wall = {D::WallTorch(look), D::WallTorch(look), D::Banner(look), D::Shelf(look), D::Alcove(look),
                D::CarvedRunes(look)};
        floorLarge = {D::Crates(look), D::Barrel(look), D::Bones(look), D::Rubble(look), D::Pillar(look), none};
        floorSmall = {D::MossPatch(look), D::Bones(look), none};
        break;
    case 2:
        ceilingSide = {D::Roots(look), D::Roots(look), D::Cobweb(look), D::HangingChain(look, 2.0f)};
        ceilingMiddle = {D::Roots(look), D::HangingLamp(look), D::HangingChain(look, 2.2f)};
        wall = {D::WallTorch(look), D::WallTorch(look), D::Alcove(look), D::CarvedRunes(look), D::MossPatch(look)};
        floorLarge = {D::Puddle(look), D::MossPatch(look), D::Rubble(look), D::Pillar(look), D::Barrel(look)};
        floorSmall = {D::Puddle(look), D::MossPatch(look), D::Bones(look)};
        break;
    default:
        ceilingSide = {D::HangingChain(look, 2.4f), D::HangingChain(look, 1.6f), D::Cobweb(look), D::Roots(look)};
        ceilingMiddle = {D::HangingChain(look, 2.6f), D::HangingLamp(look), D::Cobweb(look)};
        wall = {D::WallTorch(look), D::WallTorch(look), D::CarvedRunes(look), D::CarvedRunes(look), D::Alcove(look),
                D::Banner(look)};
        floorLarge = {D::Bones(look), D::Rubble(look), D::Rubble(look), D::Pillar(look), D::Crates(look)};
        floorSmall = {D::Bones(look), D::Rubble(look), none};
        break;
    }
    return {ceilingSide, ceilingMiddle, ceilingSide, wall, wall, floorLarge, floorLarge, floorLarge, floorLarge, floorSmall};
}

void PlainCellBuild(GameObject& root, int level, int variant) {
    const Look& look = HallLooks::ForLevel(level);
    const Roof roof = ROOFS[variant & 3];
    CellPiece(root, false);
    Shell(root, look, roof, variant, 0, false);

    // The ten anchors: three under the roof, one on either wall (facing into
    // the hall), five on the floor along the walls, clear of the desk's path.
    const float top = roof == Roof::Vault ? WALL_HEIGHT + 0.9f : roof == Roof::Arches ? WALL_HEIGHT - 0.3f : WALL_HEIGHT - 0.4f;
    const float wallX = HALF_WIDTH - 0.05f;
    const float floorX = HALF_WIDTH - 0.15f;
    GameObject& anchors = Child(root, "DecorationAnchors", Vec3(0));
    HallVariationRandomizer::Setup setup;
    setup.slots = SlotLists(look);
    const std::array<std::pair<Vec3, float>, HallVariationRandomizer::SLOT_COUNT> places{{
        {Vec3(-1.9f, top - 0.3f, -1.6f), 0.0f},
        {Vec3(0.0f, top, 0.9f), 0.0f},
        {Vec3(1.9f, top - 0.3f, 1.6f), 0.0f},
        {Vec3(-wallX, 0, 0.1f), 90.0f},
        {Vec3(wallX, 0, -0.1f), -90.0f},
        {Vec3(-floorX, 0, -2.0f), 90.0f},
        {Vec3(floorX, 0, -1.8f), -90.0f},
        {Vec3(-floorX, 0, 2.0f), 90.0f},
        {Vec3(floorX, 0, 2.1f), -90.0f},
        {Vec3(-floorX, 0, 0.4f), 90.0f},
    }};
    for (std::size_t j = 0; j < places.size(); ++j) {
        setup.spawnPositions[j] = Child(anchors, "Slot" + std::to_string(j), places[j].first, places[j].second);
    }
    // A marker the cell's maker sees the anchors by; gone once the cell wakes.
    setup.reference = Part(root, "Reference", Slab("reference", Vec3(0.2f)), HallLooks::Glowing(Color(0, 1, 1, 1)),
                           Vec3(0, 0.1f, 0));
    root.AddComponent<HallVariationRandomizer>(std::move(setup));
}

// The turn cells are of dressed stone whatever the depth: where the events
// are, the hall is built better.
constexpr int TURN_LEVEL = 1;

Template Turn(bool left) {
    return Template(left ? "LeftTurnCell" : "RightTurnCell", [left](GameObject& root) {
        const Look& look = HallLooks::ForLevel(TURN_LEVEL);
        CellPiece(root, left);
        const int open = left ? -1 : 1;
        Shell(root, look, Roof::Ribs, 0, open, true);
        // Two pillars frame the way on.
        const Material pillar = HallLooks::Trim(look, Vec2(1, 5));
        for (float z : {-HALF_LENGTH + 0.4f, HALF_LENGTH - 0.4f}) {
            Part(root, "TurnPillar", Slab("turn pillar", Vec3(0.8f, WALL_HEIGHT + 1.0f, 0.8f)), pillar,
                 Vec3(static_cast<float>(open) * (HALF_WIDTH - 0.1f), (WALL_HEIGHT + 1.0f) * 0.5f, z));
        }
        for (float side : {-1.0f, 1.0f}) {
            Lights::WallTorch(root.scene(), Vec3(side * 2.6f, 3.6f, HALF_LENGTH - 0.25f), look.light, 10.0f,
                              look.lightIntensity * 0.9f, 0.28f, &root.transform());
        }
    });
}

}  // namespace

std::vector<Template> PlainCellTable() {
    std::vector<Template> table;
    std::array<int, HallLooks::LEVEL_COUNT> variants{};
    for (int level : ENTRY_LEVEL) table.push_back(PlainCell(level, variants[static_cast<std::size_t>(level)]++));
    return table;
}

int LookLevelOfEntry(int index) {
    return index >= 0 && index < PLAIN_CELL_COUNT ? ENTRY_LEVEL[static_cast<std::size_t>(index)] : 0;
}

Template PlainCell(int level, int variant) {
    return Template("HallCell" + std::to_string(level) + "_" + std::to_string(variant),
                    [level, variant](GameObject& root) { PlainCellBuild(root, level, variant); });
}

Template RightTurn() { return Turn(false); }
Template LeftTurn() { return Turn(true); }

Template EventChunk() {
    return Template("EventChunk", [](GameObject& root) {
        const Look& look = HallLooks::ForLevel(TURN_LEVEL);
        root.AddComponent<TurnEventHandler>();
        GameObject& spot = Child(root, "EventSpot", Vec3(0, 0, 1.7f));
        const Material trim = HallLooks::Trim(look);
        Part(spot, "EventPlinthStep", Slab("plinth step", Vec3(2.2f, 0.25f, 1.6f)), trim, Vec3(0, 0.125f, 0));
        Part(spot, "EventPlinth", Slab("plinth", Vec3(1.7f, 0.9f, 1.2f)), trim, Vec3(0, 0.7f, 0));
        Part(spot, "EventPlinthTop", Slab("plinth top", Vec3(1.9f, 0.12f, 1.4f)), HallLooks::Brass(), Vec3(0, 1.21f, 0));
        // The marker: a brass-ringed stone that glows until the event's own objects stand here.
        Part(spot, "EventMarker", Once("event marker", [] { return MeshFactory::Sphere(0.32f, 4, 2); }),
             HallLooks::Glowing(Color(1.3f, 0.8f, 0.35f, 1)), Vec3(0, 1.75f, 0));
        Part(spot, "EventMarkerRing", Once("event ring", [] { return MeshFactory::Cylinder(0.45f, 0.06f, 16); }),
             HallLooks::Brass(), Vec3(0, 1.32f, 0));
        GameObject& lamp = Child(spot, "EventLight", Vec3(0, 3.0f, -1.2f));
        auto& light = lamp.AddComponent<Light>();
        light.color = Color(1.0f, 0.7f, 0.4f, 1);
        light.range = 6.0f;
        light.intensity = 2.4f;
    });
}

Template EscapeDoorChunk() {
    return Template("EscapeDoorChunk", [](GameObject& root) {
        const Look& look = HallLooks::ForLevel(TURN_LEVEL);
        root.AddComponent<TurnEventHandler>();
        GameObject& frame = Child(root, "EscapeDoorFrame", Vec3(0, 0, HALF_LENGTH - 0.2f));
        const Material trim = HallLooks::Trim(look);
        Part(frame, "DoorRecess", Slab("door recess", Vec3(2.2f, 3.6f, 0.05f)),
             SceneKit::Metal(Color(0.02f, 0.015f, 0.012f, 1), 0.0f, 0.0f), Vec3(0, 1.8f, 0.15f));
        for (float side : {-1.0f, 1.0f}) {
            Part(frame, "DoorJamb", Slab("door jamb", Vec3(0.5f, 3.8f, 0.5f)), trim, Vec3(side * 1.35f, 1.9f, 0));
            Part(frame, "DoorHinge", Slab("door hinge", Vec3(0.08f, 0.3f, 0.12f)), HallLooks::Iron(),
                 Vec3(side * 1.08f, side < 0 ? 0.9f : 2.7f, -0.05f));
        }
        Part(frame, "DoorLintel", Slab("door lintel", Vec3(3.3f, 0.6f, 0.6f)), trim, Vec3(0, 4.0f, 0));
        Part(frame, "DoorKeystone", Slab("door keystone", Vec3(0.5f, 0.8f, 0.66f)), trim, Vec3(0, 4.1f, -0.02f));
        Part(frame, "DoorThreshold", Slab("door threshold", Vec3(2.7f, 0.12f, 0.8f)), HallLooks::Iron(), Vec3(0, 0.06f, -0.1f));
    });
}

}  // namespace lex::HallCells
