// The hall cells' templates as the dungeon's builder needs them: sixteen
// distinct plain cells with their ten decoration anchors, and the turns.
#include "app/templates/HallCells.h"
#include "dungeon/DungeonCellPiece.h"
#include "dungeon/DungeonPlan.h"
#include "dungeon/HallVariationRandomizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/core/TestEngine.h"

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

}  // namespace
}  // namespace lex
