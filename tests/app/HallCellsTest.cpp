// The hall cells' templates as the dungeon's builder needs them: sixteen
// distinct plain cells with their ten decoration anchors, and the turns; and
// as the desk needs them: room for the desk, its camera and the event in
// either window shape, and a floor under everything that falls.
#include "app/MainGameLayout.h"
#include "app/templates/HallCells.h"
#include "dungeon/DungeonCellPiece.h"
#include "dungeon/DungeonPlan.h"
#include "dungeon/HallVariationRandomizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/scene/MeshRenderer.h"
#include "tests/core/TestEngine.h"

#include <algorithm>
#include <set>
#include <string>

namespace lex {
namespace {

using HallCellsTest = test::EngineTest;

TEST_F(HallCellsTest, EveryPlainCellHasTheCellPieceAndTenAnchors) {
    for (const Template& recipe : HallCells::PlainCellTable()) {
        GameObject& cell = scene().Instantiate(recipe);
        auto* piece = cell.GetComponent<DungeonCellPiece>();
        ASSERT_NE(piece, nullptr) << recipe.Name();
        EXPECT_FALSE(piece->Left) << recipe.Name();
        EXPECT_TRUE(piece->GetDeskOrigin().IsChildOf(cell.transform())) << recipe.Name();
        auto* deco = cell.GetComponent<HallVariationRandomizer>();
        ASSERT_NE(deco, nullptr) << recipe.Name();
        std::set<const GameObject*> anchors;
        for (const Ref<GameObject>& anchor : deco->GetSetup().spawnPositions) {
            ASSERT_TRUE(anchor) << recipe.Name();
            EXPECT_TRUE(anchor->transform().IsChildOf(cell.transform())) << recipe.Name();
            anchors.insert(anchor.Get());
        }
        EXPECT_EQ(anchors.size(), 10u) << recipe.Name();
        int lists = 0;
        for (const auto& list : deco->GetSetup().slots) lists += list.empty() ? 0 : 1;
        EXPECT_EQ(lists, 10) << recipe.Name() << ": every slot has something to choose from";
    }
}

TEST_F(HallCellsTest, TheTableHoldsSixteenDistinctCellsAndEachLevelMostlyPicksItsOwn) {
    const std::vector<Template> table = HallCells::PlainCellTable();
    ASSERT_EQ(table.size(), 16u);
    std::set<std::string> names;
    for (const Template& t : table) names.insert(t.Name());
    EXPECT_EQ(names.size(), 16u);
    for (int level = 0; level < 4; ++level) {
        std::set<int> picked;
        int own = 0;
        for (int v = 1; v <= 4; ++v) {
            const int index = DungeonPlan::HallTemplateIndex(v, level);
            ASSERT_LT(index, 16);
            picked.insert(index);
            own += HallCells::LookLevelOfEntry(index) == level ? 1 : 0;
        }
        EXPECT_EQ(picked.size(), 4u) << level;
        EXPECT_GE(own, 2) << "level " << level;
    }
}

TEST_F(HallCellsTest, OnlyTheLeftTurnHasItsArrowOnTheLeft) {
    for (bool left : {false, true}) {
        GameObject& cell = scene().Instantiate(left ? HallCells::LeftTurn() : HallCells::RightTurn());
        auto* piece = cell.GetComponent<DungeonCellPiece>();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->Left, left);
        EXPECT_EQ(cell.GetComponent<HallVariationRandomizer>(), nullptr);
        // The way on is open on the turn's side; the other wall stands.
        EXPECT_EQ(cell.transform().Find(left ? "LeftWall" : "RightWall"), nullptr);
        EXPECT_NE(cell.transform().Find(left ? "RightWall" : "LeftWall"), nullptr);
    }
}

// A cell's wall pieces as world boxes (x and z only).
struct Footprint {
    Vec2 lo, hi;
    std::string name;
};
std::vector<Footprint> Walls(GameObject& cell) {
    std::vector<Footprint> walls;
    for (MeshRenderer* r : cell.GetComponentsInChildren<MeshRenderer>()) {
        const std::string& name = r->gameObject().Name();
        if (name.find("Wall") == std::string::npos || !r->mesh) continue;
        const Bounds local = r->mesh->ComputeBounds();
        Vec2 lo(1e9f), hi(-1e9f);
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p((corner & 1) ? local.max.x : local.min.x, (corner & 2) ? local.max.y : local.min.y,
                         (corner & 4) ? local.max.z : local.min.z);
            const Vec3 w = Vec3(r->transform().LocalToWorld() * Vec4(p, 1.0f));
            lo = glm::min(lo, Vec2(w.x, w.z));
            hi = glm::max(hi, Vec2(w.x, w.z));
        }
        walls.push_back({lo, hi, name});
    }
    return walls;
}

// A hall turning off a turn cell: the hall before it, the turn and the first
// cell of the hall after it, placed as the builder places them. No wall of one
// cell stands inside another cell (which a cell longer or shorter than it is
// wide would do where the halls meet).
TEST_F(HallCellsTest, TheHallsMeetingAtATurnKeepOutOfEachOther) {
    const float step = HallCells::CELL_LENGTH;
    for (bool left : {false, true}) {
        const float side = left ? -1.0f : 1.0f;  // the way on
        std::vector<GameObject*> cells{
            &scene().Instantiate(HallCells::PlainCell(0, 0), Vec3(0, 0, -step), Quat(1, 0, 0, 0)),
            &scene().Instantiate(left ? HallCells::LeftTurn() : HallCells::RightTurn(), Vec3(0), Quat(1, 0, 0, 0)),
            &scene().Instantiate(HallCells::PlainCell(0, 1), Vec3(side * step, 0, 0), Math::Euler(0, side * 90.0f, 0)),
        };
        for (GameObject* cell : cells) {
            const Vec3 c = cell->transform().Position();
            for (GameObject* other : cells) {
                if (other == cell) continue;
                for (const Footprint& wall : Walls(*other)) {
                    const float inX = std::min(wall.hi.x, c.x + HallCells::HALF_WIDTH) - std::max(wall.lo.x, c.x - HallCells::HALF_WIDTH);
                    const float inZ = std::min(wall.hi.y, c.z + HallCells::HALF_WIDTH) - std::max(wall.lo.y, c.z - HallCells::HALF_WIDTH);
                    EXPECT_FALSE(inX > 0.05f && inZ > 0.05f)
                        << (left ? "left: " : "right: ") << other->Name() << "'s " << wall.name << " inside " << cell->Name();
                }
            }
        }
        for (GameObject* cell : cells) scene().Destroy(*cell);
        engine().StepFrames(1);
    }
}

// Straight down from anywhere inside a cell, even its corners, a ray meets its floor.
TEST_F(HallCellsTest, EveryCellHasAFloorThatStopsWhatFalls) {
    engine().AddModule(std::make_unique<PhysicsWorld>());
    std::vector<Template> cells = HallCells::PlainCellTable();
    cells.push_back(HallCells::StartCell());
    cells.push_back(HallCells::RightTurn());
    cells.push_back(HallCells::LeftTurn());
    float x = 0.0f;
    for (const Template& recipe : cells) {
        scene().Instantiate(recipe, Vec3(x, 0, 0), Quat(1, 0, 0, 0));
        x += 3.0f * HallCells::CELL_LENGTH;
    }
    engine().StepFrames(1);
    x = 0.0f;
    const float reach = HallCells::HALF_WIDTH - 0.3f, along = HallCells::CELL_LENGTH * 0.5f - 0.3f;
    for (const Template& recipe : cells) {
        for (const Vec2 at : {Vec2(0.0f), Vec2(reach, along), Vec2(-reach, -along), Vec2(reach, -along), Vec2(-reach, along)}) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(Ray{Vec3(x + at.x, 0.5f, at.y), Vec3(0, -1, 0)}, 2.0f, hit)) << recipe.Name();
            EXPECT_EQ(hit.gameObject->Name(), "Floor") << recipe.Name();
        }
        x += 3.0f * HallCells::CELL_LENGTH;
    }
}

// The desk, its camera in every pose and the raised board fit in a cell, and
// the event's dais (what its objects stand on) is clear of the desk's end and
// of the wall behind it, on either turn, in a wide and a tall window. The
// layout looks along -Z with +X to the viewer's right; in the cell that is -X
// and +Z ahead.
TEST_F(HallCellsTest, TheDeskItsCameraAndTheEventFitACellInBothWindowShapes) {
    constexpr float BOARD_RAISE = 8.0f;  // the opening lifts the board this far
    for (bool left : {false, true}) {
        GameObject& chunk = scene().Instantiate(HallCells::EventChunk(left));
        Footprint dais{Vec2(1e9f), Vec2(-1e9f), "EventDais"};
        for (MeshRenderer* r : chunk.GetComponentsInChildren<MeshRenderer>()) {
            if (r->gameObject().Name().rfind("EventDais", 0) != 0) continue;
            const Bounds local = r->mesh->ComputeBounds();
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 p((corner & 1) ? local.max.x : local.min.x, 0.0f, (corner & 4) ? local.max.z : local.min.z);
                const Vec3 w = Vec3(r->transform().LocalToWorld() * Vec4(p, 1.0f));
                dais.lo = glm::min(dais.lo, Vec2(w.x, w.z));
                dais.hi = glm::max(dais.hi, Vec2(w.x, w.z));
            }
        }
        ASSERT_LT(dais.lo.x, dais.hi.x) << left;
        const float inner = left ? dais.lo.x : -dais.hi.x, outer = left ? dais.hi.x : -dais.lo.x;
        EXPECT_LT(outer, HallCells::HALF_WIDTH) << left << ": the event clears the wall";
        for (float aspect : {16.0f / 9.0f, 9.0f / 16.0f}) {
            const MainGameLayout at = MainGameLayout::Plan(aspect);
            EXPECT_GT(inner, at.deskSize.x * 0.5f + 0.3f) << left << " " << aspect << ": the event clears the desk";
        }
        scene().Destroy(chunk);
    }
    for (float aspect : {16.0f / 9.0f, 9.0f / 16.0f}) {
        const MainGameLayout at = MainGameLayout::Plan(aspect);
        const auto inCell = [](Vec3 layout) { return Vec3(-layout.x, layout.y, -layout.z); };
        for (const Vec3 eye : {at.poses.originPos, at.poses.eventPos, at.poses.zoomPos}) {
            const Vec3 c = inCell(eye);
            EXPECT_LT(std::fabs(c.x), HallCells::HALF_WIDTH - 1.0f) << aspect;
            EXPECT_LT(std::fabs(c.z), HallCells::CELL_LENGTH * 0.5f - 1.0f) << aspect;
            EXPECT_LT(c.y, HallCells::WALL_HEIGHT - 1.0f) << aspect;
        }
        EXPECT_LT(at.deskSize.x * 0.5f, HallCells::HALF_WIDTH - 2.0f) << aspect;
        EXPECT_LT(at.field.y + at.half.y + BOARD_RAISE, HallCells::WALL_HEIGHT) << aspect;
        // The layout's event spot is the right turn's, seen from the desk.
        const Vec3 spot = HallCells::EventSpot(false);
        EXPECT_NEAR(inCell(at.eventSpot).x, spot.x, 1e-4f);
        EXPECT_NEAR(inCell(at.eventSpot).z, spot.z, 1e-4f);
    }
    // The left turn's spot is the mirror.
    EXPECT_EQ(HallCells::EventSpot(true), Vec3(-HallCells::EventSpot(false).x, 0.0f, HallCells::EventSpot(false).z));
}

}  // namespace
}  // namespace lex
