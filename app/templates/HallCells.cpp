#include "app/templates/HallCells.h"

#include "app/templates/Chests.h"
#include "app/templates/Decorations.h"
#include "app/templates/EscapeDoor.h"
#include "app/templates/HallLooks.h"
#include "app/templates/Lights.h"
#include "app/templates/LootItems.h"
#include "app/templates/Sacpad.h"
#include "app/templates/SceneKit.h"
#include "app/templates/Shop.h"
#include "app/templates/TurnEvents.h"
#include "app/templates/Well.h"
#include "dungeon/DungeonCellPiece.h"
#include "dungeon/EscapeDoorBehavior.h"
#include "dungeon/HallVariationRandomizer.h"
#include "dungeon/TurnEventHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "presentation/TorchFlicker.h"

#include <array>
#include <cmath>
#include <string>

namespace lex::HallCells {

using HallLooks::Look;
using HallLooks::Once;

namespace {

constexpr float HALF_LENGTH = CELL_LENGTH * 0.5f;
// The stonework's measure: ribs, beams, pillars and walls are this many times
// as thick as in a hall of human size, in keeping with the desk.
constexpr float K = 3.0f;
constexpr float WALL_THICKNESS = 0.5f * K;

// The look level of each table entry; see PlainCellTable.
constexpr std::array<int, PLAIN_CELL_COUNT> ENTRY_LEVEL{0, 0, 0, 1, 0, 1, 1, 3, 2, 1, 2, 2, 2, 3, 3, 3};

using SceneKit::Part;

// A wall or ceiling slab hides what lies wholly behind it, so the halls
// beyond it cost nothing to draw however long the dungeon grows.
GameObject& Occluding(GameObject& slab) {
    if (auto* mesh = slab.GetComponent<MeshRenderer>()) mesh->occluder = true;
    return slab;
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
    case Roof::Vault: return WALL_HEIGHT + 1.6f * K;
    case Roof::Arches: return WALL_HEIGHT + 1.0f * K;
    default: return WALL_HEIGHT;
    }
}

// A stone rib across the hall at z: two pilasters and an arch of three stones.
void Rib(GameObject& root, const Look& look, float z, float top) {
    const Material trim = HallLooks::Trim(look);
    for (float side : {-1.0f, 1.0f}) {
        Part(root, "RibPilaster", Slab("pilaster", Vec3(0.6f * K, WALL_HEIGHT, 0.6f * K)), HallLooks::Trim(look, Vec2(1, 4)),
             Vec3(side * (HALF_WIDTH - 0.3f * K), WALL_HEIGHT * 0.5f, z));
        Part(root, "RibHaunch", Slab("haunch", Vec3(2.2f * K, 0.5f * K, 0.6f * K)), trim,
             Vec3(side * (HALF_WIDTH - 1.1f * K), WALL_HEIGHT + 0.25f * K, z), Vec3(0, 0, side * 35.0f));
    }
    Part(root, "RibKeystone", Slab("keystone", Vec3(HALF_WIDTH * 1.1f, 0.5f * K, 0.6f * K)), trim, Vec3(0, top - 0.25f * K, z));
}

void Roofing(GameObject& root, const Look& look, Roof roof) {
    const Material stone = HallLooks::WallStone(look, Vec2(HALF_WIDTH / 3.0f, CELL_LENGTH / 6.0f));
    const float top = CeilingHeight(roof);
    switch (roof) {
    case Roof::Vault:
        for (float side : {-1.0f, 1.0f}) {
            Part(root, "Vault", Slab("vault", Vec3(HALF_WIDTH * 1.2f, WALL_THICKNESS, CELL_LENGTH), 1.5f * K), stone,
                 Vec3(side * HALF_WIDTH * 0.5f, WALL_HEIGHT + 0.85f * K, 0), Vec3(0, 0, side * 19.0f));
        }
        break;
    case Roof::Beams: {
        Occluding(Part(root, "Ceiling", Slab("ceiling", Vec3(HALF_WIDTH * 2.0f, WALL_THICKNESS, CELL_LENGTH), 1.5f * K), stone,
             Vec3(0, WALL_HEIGHT + WALL_THICKNESS * 0.5f, 0)));
        const Material wood = HallLooks::Wood(look);
        for (float z : {-CELL_LENGTH / 3.0f, 0.0f, CELL_LENGTH / 3.0f}) {
            Part(root, "Beam", Slab("beam", Vec3(HALF_WIDTH * 2.0f, 0.4f * K, 0.4f * K)), wood,
                 Vec3(0, WALL_HEIGHT - 0.2f * K, z));
        }
        break;
    }
    case Roof::Ribs:
        Occluding(Part(root, "Ceiling", Slab("ceiling", Vec3(HALF_WIDTH * 2.0f, WALL_THICKNESS, CELL_LENGTH), 1.5f * K), stone,
             Vec3(0, WALL_HEIGHT + 1.0f * K, 0)));
        for (float z : {-HALF_LENGTH + 0.3f * K, HALF_LENGTH - 0.3f * K}) Rib(root, look, z, WALL_HEIGHT + 1.0f * K);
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
            Part(root, "WallFootMoss", Slab("foot moss", Vec3(0.1f, K, CELL_LENGTH)), moss,
                 Vec3(side * (HALF_WIDTH - 0.04f), 0.5f * K * look.growth, 0))
                .transform()
                .SetLocalScale(Vec3(1, look.growth * 1.4f, 1));
        }
    }
    if (look.level == 3) {
        const Material ember = HallLooks::Glowing(Color(0.9f, 0.2f, 0.05f, 1));
        // Out to the sides and ahead of the desk, where the camera sees the floor.
        const float cracks[5][3] = {{-12.5f, -9.0f, 30}, {13.0f, 4.0f, -50}, {-6.0f, 14.0f, 75}, {7.5f, 12.0f, 10},
                                    {-14.0f, 6.0f, -20}};
        // Each variant has the cracks mirrored another way, so a row of cells does not repeat.
        const float mx = variant % 2 ? -1.0f : 1.0f;
        const float mz = variant >= 2 ? -1.0f : 1.0f;
        for (const auto& c : cracks) {
            Part(root, "EmberCrack", Slab("crack", Vec3(0.06f * K, 0.02f, 1.4f * K)), ember, Vec3(c[0] * mx, 0.01f, c[1] * mz),
                 Vec3(0, c[2] * mx * mz, 0));
        }
    }
}

// Floor, walls and roof; a side wall is left out where a turn opens, and a
// turn cell closes its far end.
void Shell(GameObject& root, const Look& look, Roof roof, int variant, int openSide, bool farWall, bool backWall = false) {
    // The floor stops whatever falls off the desk (words, shards, gold).
    Part(root, "Floor", Once("hall floor", [] { return MeshFactory::Plane(Vec2(HALF_WIDTH * 2.0f, CELL_LENGTH), 24); }),
         HallLooks::FloorStone(look, Vec2(HALF_WIDTH / 2.0f, CELL_LENGTH / 4.0f)), Vec3(0))
        .AddComponent<BoxCollider>(Vec3(HALF_WIDTH * 2.0f, 0.4f, CELL_LENGTH), Vec3(0.0f, -0.2f, 0.0f));
    const float wallHeight = CeilingHeight(roof) + 0.5f;
    const Material stone = HallLooks::WallStone(look, Vec2(CELL_LENGTH / 4.5f, wallHeight / 4.5f));
    const MeshPtr wall = Once("hall wall " + std::to_string(static_cast<int>(roof)), [wallHeight] {
        return MeshFactory::Box(Vec3(CELL_LENGTH, wallHeight, WALL_THICKNESS), 1.5f * K);
    });
    for (int side : {-1, 1}) {
        if (side == openSide) continue;
        Occluding(Part(root, side < 0 ? "LeftWall" : "RightWall", wall, stone,
             Vec3(static_cast<float>(side) * (HALF_WIDTH + WALL_THICKNESS * 0.5f), wallHeight * 0.5f, 0),
             Vec3(0, 90.0f, 0)));
    }
    const MeshPtr end = Once("hall far wall " + std::to_string(static_cast<int>(roof)), [wallHeight] {
        return MeshFactory::Box(Vec3(HALF_WIDTH * 2.0f + 2.0f * WALL_THICKNESS, wallHeight, WALL_THICKNESS), 1.5f * K);
    });
    const Material endStone = HallLooks::WallStone(look, Vec2(HALF_WIDTH * 2.0f / 4.5f, wallHeight / 4.5f));
    if (farWall) Occluding(Part(root, "FarWall", end, endStone, Vec3(0, wallHeight * 0.5f, HALF_LENGTH + WALL_THICKNESS * 0.5f)));
    if (backWall) Occluding(Part(root, "BackWall", end, endStone, Vec3(0, wallHeight * 0.5f, -HALF_LENGTH - WALL_THICKNESS * 0.5f)));
    Roofing(root, look, roof);
    Weathering(root, look, variant, openSide != -1, openSide != 1);
    // What the cell is seen by whatever its decorations bring: a warm light
    // out of sight under the roof.
    GameObject& fill = root.scene().CreateObject("HallLight", &root.transform());
    fill.transform().SetLocalPosition(Vec3(0, WALL_HEIGHT * 0.7f, 0.5f * K));
    Lights::FlickeringLight(fill, look.light, 14.0f * K, look.lightIntensity * 1.1f).flicker = 0.06f;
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
    setup.eventChunkTemplate = EventChunk(left);
    setup.escapeDoorTemplate = EscapeDoorChunk(left);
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
    // Each grows what it holds to the hall's size.
    const float top = roof == Roof::Vault ? WALL_HEIGHT + 0.9f * K : roof == Roof::Arches ? WALL_HEIGHT - 0.3f * K
                                                                                            : WALL_HEIGHT - 0.4f * K;
    const float wallX = HALF_WIDTH - 0.05f;
    const float floorX = HALF_WIDTH - 0.15f * K;
    const float x = HALF_WIDTH / 4.5f, z = CELL_LENGTH / 6.0f;  // the small hall's places, spread to this one
    GameObject& anchors = Child(root, "DecorationAnchors", Vec3(0));
    HallVariationRandomizer::Setup setup;
    setup.slots = SlotLists(look);
    const std::array<std::pair<Vec3, float>, HallVariationRandomizer::SLOT_COUNT> places{{
        {Vec3(-1.9f * x, top - 0.3f * K, -1.6f * z), 0.0f},
        {Vec3(0.0f, top, 0.9f * z), 0.0f},
        {Vec3(1.9f * x, top - 0.3f * K, 1.6f * z), 0.0f},
        {Vec3(-wallX, 0, 0.1f * z), 90.0f},
        {Vec3(wallX, 0, -0.1f * z), -90.0f},
        {Vec3(-floorX, 0, -2.0f * z), 90.0f},
        {Vec3(floorX, 0, -1.8f * z), -90.0f},
        {Vec3(-floorX, 0, 2.0f * z), 90.0f},
        {Vec3(floorX, 0, 2.1f * z), -90.0f},
        {Vec3(-floorX, 0, 0.9f * z), 90.0f},
    }};
    for (std::size_t j = 0; j < places.size(); ++j) {
        GameObject& anchor = Child(anchors, "Slot" + std::to_string(j), places[j].first, places[j].second);
        anchor.transform().SetLocalScale(Vec3(Decorations::SCALE));
        setup.spawnPositions[j] = anchor;
    }
    // A marker the cell's maker sees the anchors by; gone once the cell wakes.
    setup.reference = Part(root, "Reference", Slab("reference", Vec3(0.2f)), HallLooks::Glowing(Color(0, 1, 1, 1)),
                           Vec3(0, 0.1f, 0));
    root.AddComponent<HallVariationRandomizer>(std::move(setup));
}

// The turn cells are of dressed stone whatever the depth: where the events
// are, the hall is built better.
constexpr int TURN_LEVEL = 1;

// A torch on a cell's wall, in the hall's measure.
void CellTorch(GameObject& root, const Look& look, Vec3 at, float intensity) {
    Lights::WallTorch(root.scene(), at, look.light, 10.0f * K, intensity, 0.28f * K, &root.transform());
}

Template Turn(bool left) {
    return Template(left ? "LeftTurnCell" : "RightTurnCell", [left](GameObject& root) {
        const Look& look = HallLooks::ForLevel(TURN_LEVEL);
        CellPiece(root, left);
        const int open = left ? -1 : 1;
        Shell(root, look, Roof::Ribs, 0, open, true);
        // Two pillars frame the way on.
        const Material pillar = HallLooks::Trim(look, Vec2(1, 5));
        for (float z : {-HALF_LENGTH + 0.4f * K, HALF_LENGTH - 0.4f * K}) {
            Part(root, "TurnPillar", Slab("turn pillar", Vec3(0.8f * K, WALL_HEIGHT + 1.0f * K, 0.8f * K)), pillar,
                 Vec3(static_cast<float>(open) * (HALF_WIDTH - 0.1f * K), (WALL_HEIGHT + 1.0f * K) * 0.5f, z));
        }
        for (float side : {-1.0f, 1.0f}) {
            CellTorch(root, look, Vec3(side * 0.55f * HALF_WIDTH, 3.6f * K, HALF_LENGTH - 0.25f * K),
                      look.lightIntensity * 0.9f);
        }
    });
}

// The side of the hall a turn's event stands on: -X on a right turn, +X on a left one.
float EventSideSign(bool left) { return left ? 1.0f : -1.0f; }

// The event's row faces the hall's middle, turned this far towards the event
// camera (which stands behind the spot): more would take the row's end
// towards the desk.
constexpr float ROW_TURN = 15.0f;

}  // namespace

Vec3 EventSpot(bool left) { return Vec3(EventSideSign(left) * EVENT_SIDE, 0.0f, EVENT_AHEAD); }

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

Template StartCell() {
    return Template("StartCell", [](GameObject& root) {
        const Look& look = HallLooks::ForLevel(0);
        CellPiece(root, false);
        Shell(root, look, Roof::Beams, 0, 0, false, true);
        // Far enough ahead on the walls that the camera sees them either side of the slate.
        for (float side : {-1.0f, 1.0f}) {
            CellTorch(root, look, Vec3(side * (HALF_WIDTH - 0.35f * K), 2.6f * K, 0.8f * HALF_LENGTH),
                      look.lightIntensity * 1.2f);
        }
    });
}

Template RightTurn() { return Turn(false); }
Template LeftTurn() { return Turn(true); }

namespace {

// The places on a turn's event side, in the chunk (the cell's frame): a row
// facing the event camera, centred on the event's spot.
struct EventPlaces {
    Ref<GameObject> row;
    std::array<Ref<GameObject>, 3> chests;
    Ref<GameObject> well, sacpad, shopKeeper, fairyLights, tipjar;
    std::vector<Ref<GameObject>> priceTags, wares;
    Ref<GameObject> buttonLeft, buttonRight;
    Ref<GameObject> interactBlocker;
};

constexpr int SHOP_SLOTS = 4;
// How far either side of the spot the arrow and the torches stand, along the row.
constexpr float BUTTON_REACH = 5.0f;

EventPlaces Places(GameObject& root, bool left) {
    EventPlaces at;
    const Vec3 spot = EventSpot(left);
    const float side = EventSideSign(left);
    GameObject& row = Child(root, "EventPlaces", spot, -side * (90.0f + ROW_TURN));
    at.row = row;
    at.chests = {Child(row, "ChestSpawn0", Vec3(-2.4f, 0, 0)), Child(row, "ChestSpawn1", Vec3(2.4f, 0, 0)),
                 Child(row, TurnEvents::FREE_CHEST_PLACE, Vec3(0, 0, 0.3f))};
    at.well = Child(row, "WellSpawn", Vec3(0));
    at.sacpad = Child(row, "SacpadSpawn", Vec3(0, 0, 0.3f));
    at.shopKeeper = Child(row, "ShopKeeperSpawn", Vec3(0, 0, -0.6f));
    at.fairyLights = Child(row, "FairyLightSpawn", Vec3(0, 6.5f, 0.05f));
    at.tipjar = Child(row, "TipjarSpawn", Vec3(-3.6f, 0, 1.3f));
    for (int i = 0; i < SHOP_SLOTS; ++i) {
        const float x = (static_cast<float>(i) - (SHOP_SLOTS - 1) * 0.5f) * Shop::SLOT_SPACING;
        GameObject& ware = Child(row, "WareSpawn" + std::to_string(i), Vec3(x, Shop::COUNTER_TOP, Shop::COUNTER_FRONT - 0.5f));
        ware.transform().SetLocalScale(Vec3(Shop::WARE_SCALE));
        at.wares.emplace_back(ware);
        at.priceTags.emplace_back(Child(row, "PriceTagSpawn" + std::to_string(i),
                                        Vec3(x, Shop::COUNTER_TOP - 0.5f, Shop::COUNTER_FRONT + 0.08f)));
    }
    // The arrow stands beside the event on the side nearer the desk (the
    // viewer's right on a right turn, left on a left one), a torch behind it
    // and another on the event's far side: all in the event camera's view in
    // either window shape, and the pointer's way to the arrow passes no piece
    // of the desk (ahead of the event the scale stands in it). The left spawn
    // is the one a left turn's arrow takes.
    at.buttonLeft = Child(row, "ButtonSpawnLeft", Vec3(-BUTTON_REACH, 0, 0.6f));
    at.buttonRight = Child(row, "ButtonSpawnRight", Vec3(BUTTON_REACH, 0, 0.6f));
    // Shields the event's objects from the pointer until the desk arrives,
    // and again once the event is given up; the arrow stands outside it.
    GameObject& blocker = Child(row, "InteractBlocker", Vec3(0, 3.5f, 0.2f));
    blocker.AddComponent<BoxCollider>(Vec3(2.0f * (BUTTON_REACH - 0.5f), 7.0f, 5.2f));
    at.interactBlocker = blocker;
    return at;
}

// The spot the event stands on: a low dais of dressed stone with a brass
// edge, lit from above by its own lamp.
void Dais(GameObject& row, const Look& look) {
    Part(row, "EventDaisEdge", Slab("event dais edge", Vec3(8.5f, 0.26f, 4.1f)), HallLooks::Brass(), Vec3(0, 0.13f, 0));
    Part(row, "EventDais", Slab("event dais", Vec3(8.2f, 0.3f, 3.8f)), HallLooks::Trim(look, Vec2(4, 1)), Vec3(0, 0.15f, 0));
    GameObject& lamp = Child(row, "EventLight", Vec3(0, 7.5f, 5.5f));  // before the name plates, so they are lit
    auto& light = lamp.AddComponent<Light>();
    light.color = Color(1.0f, 0.72f, 0.45f, 1);
    light.range = 16.0f;
    light.intensity = 2.6f;
}

// The handler with what it places: the arrow and torches, the chests, the
// shop (stall and merchant, fairy lights, wares, price tags, tip jar), the
// well, the sacrifice pad's stand-in, and the door of an escape chunk when
// there is one.
TurnEventHandler& Handler(GameObject& root, const EventPlaces& at, const Ref<GameObject>& escapeDoor = {}) {
    TurnEventHandler::Setup setup;
    setup.buttonTemplate = TurnEvents::EventArrow();
    setup.torchTemplate = TurnEvents::StandingTorch();
    setup.buttonSpawnLeft = at.buttonLeft;
    setup.buttonSpawnRight = at.buttonRight;
    setup.interactBlocker = at.interactBlocker;
    setup.chestTemplate = Chests::Chest();
    setup.chestSpawns = at.chests;
    setup.wellTemplate = Well::Well();
    setup.wellSpawn = at.well;
    setup.sacpadTemplate = Sacpad::Pad();
    setup.sacpadSpawn = at.sacpad;
    setup.shopKeeperTemplate = Shop::Stall();
    setup.shopKeeperSpawn = at.shopKeeper;
    setup.fairyLights = Shop::FairyLights();
    setup.fairyLightSpawn = at.fairyLights;
    setup.tipjarTemplate = Shop::TipJar();
    setup.tipjarSpawn = at.tipjar;
    setup.priceTagTemplate = Shop::PriceTag();
    setup.runeRandomTemplate = LootItems::Item(LootType::RandomRune);
    setup.runeBlessingTemplate = LootItems::Item(LootType::RuneBless);
    setup.keyTemplate = LootItems::Item(LootType::Key);
    setup.escapeKeyTemplate = LootItems::Item(LootType::ShopEK);
    setup.permabuffTemplate = LootItems::Item(LootType::Permabuff);
    setup.lootSpawns = at.wares;
    setup.priceTagSpawns = at.priceTags;
    setup.escapeDoor = escapeDoor;
    return root.AddComponent<TurnEventHandler>(std::move(setup));
}

}  // namespace

Template EventChunk(bool left) {
    return Template("EventChunk", [left](GameObject& root) {
        const EventPlaces at = Places(root, left);
        Dais(*at.row, HallLooks::ForLevel(TURN_LEVEL));
        // The lurker's place, in the dark behind the event.
        GameObject& lurker = Child(*at.row, "LurkerPlace", Vec3(-4.0f, 3.0f, -2.8f));
        root.scene().Instantiate(Shop::Lurker(), &lurker.transform());
        Handler(root, at);
    });
}

Template EscapeDoorChunk(bool left) {
    return Template("EscapeDoorChunk", [left](GameObject& root) {
        const Look& look = HallLooks::ForLevel(TURN_LEVEL);
        const EventPlaces at = Places(root, left);
        // In the wall on the event's side, facing into the hall.
        const float side = EventSideSign(left);
        GameObject& frame = Child(root, "EscapeDoorFrame", Vec3(side * (HALF_WIDTH - 0.2f * K), 0, EVENT_AHEAD),
                                  -side * 90.0f);
        const Material trim = HallLooks::Trim(look);
        Part(frame, "DoorRecess", Slab("door recess", Vec3(2.2f * K, 3.6f * K, 0.05f)),
             SceneKit::Metal(Color(0.02f, 0.015f, 0.012f, 1), 0.0f, 0.0f), Vec3(0, 1.8f * K, -0.15f * K));
        for (float s : {-1.0f, 1.0f}) {
            Part(frame, "DoorJamb", Slab("door jamb", Vec3(0.5f * K, 3.8f * K, 0.5f * K)), trim, Vec3(s * 1.35f * K, 1.9f * K, 0));
            Part(frame, "DoorHinge", Slab("door hinge", Vec3(0.08f * K, 0.3f * K, 0.12f * K)), HallLooks::Iron(),
                 Vec3(s * 1.08f * K, (s < 0 ? 0.9f : 2.7f) * K, 0.05f * K));
        }
        Part(frame, "DoorLintel", Slab("door lintel", Vec3(3.3f * K, 0.6f * K, 0.6f * K)), trim, Vec3(0, 4.0f * K, 0));
        Part(frame, "DoorKeystone", Slab("door keystone", Vec3(0.5f * K, 0.8f * K, 0.66f * K)), trim,
             Vec3(0, 4.1f * K, 0.02f * K));
        Part(frame, "DoorThreshold", Slab("door threshold", Vec3(2.7f * K, 0.12f * K, 0.8f * K)), HallLooks::Iron(),
             Vec3(0, 0.06f * K, 0.1f * K));
        GameObject& door = root.scene().Instantiate(EscapeDoor::Door(left), &frame.transform());
        door.transform().SetLocalPosition(Vec3(0, 0.12f * K, 0));
        // The shield before the event's objects covers the door too, until the desk arrives.
        if (GameObject* blocker = at.interactBlocker.Get()) {
            GameObject& shield = Child(frame, "DoorShield", Vec3(0, EscapeDoor::OPENING_HEIGHT * 0.5f, 1.4f));
            shield.AddComponent<BoxCollider>(Vec3(EscapeDoor::OPENING_WIDTH + 0.4f, EscapeDoor::OPENING_HEIGHT + 0.4f, 0.3f));
            shield.transform().SetParent(&blocker->transform(), true);
        }
        TurnEventHandler& handler = Handler(root, at, Ref<GameObject>(&door));
        if (auto* behavior = door.GetComponent<EscapeDoorBehavior>()) behavior->SetEventHandler(&handler);
    });
}

}  // namespace lex::HallCells
