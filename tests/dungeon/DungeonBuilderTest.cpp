// The layout placing halls of a known plan with the tests' small templates:
// where each cell stands and which way it looks, its heading and template,
// its decorations and event, and the order the desk is given them.
#include "dungeon/DungeonPlan.h"
#include "engine/core/InputInjector.h"
#include "engine/core/Key.h"
#include "presentation/ColorConsistency.h"
#include "tests/core/LogLines.h"
#include "tests/dungeon/DungeonFixture.h"

#include <string>

namespace lex {
namespace {

using test::PlanRecord;

class DungeonBuilderTest : public test::DungeonTest {
protected:
    static int Decorations(const DungeonCellPiece& cell) {
        const Transform* anchor = cell.transform().Find("Anchor0");
        return anchor ? anchor->ChildCount() : -1;
    }
    static bool Has(const DungeonCellPiece& cell, const std::string& child) {
        return cell.transform().Find(child) != nullptr;
    }
};

// Straight, then right (+1), straight, then left (-1).
GameData FourHalls() {
    return PlanRecord({1, 2, 6, 3, 5, 4}, {2, 3, 2, 2, 2, 2}, {0, 1, 0, -1, 0, 0}, 4);
}

TEST_F(DungeonBuilderTest, HallsRunAlongThePlanFromTheStart) {
    Build(FourHalls());
    ASSERT_TRUE(builder->IsBuilt());
    struct Expect {
        const char* name;
        Vec3 at;
        int heading;
        TurnEventName event;
    };
    const Expect cells[] = {
        {"Plain0", {0, 0, 6}, 0, TurnEventName::None},         {"Plain1", {0, 0, 12}, 0, TurnEventName::None},
        {"RightTurn", {0, 0, 18}, 0, TurnEventName::FreeChest},  // straight on, the next hall turns to +1
        {"Plain2", {6, 0, 18}, 1, TurnEventName::None},        {"Plain3", {12, 0, 18}, 1, TurnEventName::None},
        {"Plain0", {18, 0, 18}, 1, TurnEventName::None},       {"LeftTurn", {24, 0, 18}, 1, TurnEventName::LockedChest},
        {"Plain1", {24, 0, 24}, 0, TurnEventName::None},       {"Plain2", {24, 0, 30}, 0, TurnEventName::None},
        {"LeftTurn", {24, 0, 36}, 0, TurnEventName::Escape},   // straight on, the next hall turns to -1
        {"Plain3", {18, 0, 36}, -1, TurnEventName::None},      {"Plain0", {12, 0, 36}, -1, TurnEventName::None},
        {"RightTurn", {6, 0, 36}, -1, TurnEventName::Shop},
    };
    ASSERT_EQ(mover->DestinationCount(), 1 + static_cast<int>(std::size(cells)));
    EXPECT_EQ(mover->CellAt(0)->gameObject().Name(), "Home");
    for (std::size_t i = 0; i < std::size(cells); ++i) {
        const Expect& e = cells[i];
        DungeonCellPiece& cell = Cell(static_cast<int>(i) + 1);
        EXPECT_EQ(cell.gameObject().Name(), e.name) << i;
        EXPECT_LT(glm::length(cell.transform().Position() - e.at), 1e-4f) << i;
        // The cell's own +Z runs along its hall.
        EXPECT_LT(glm::length(cell.transform().TransformDirection(Vec3(0, 0, 1)) - DungeonBuilder::DirectionVector(e.heading)),
                  1e-4f)
            << i;
        EXPECT_EQ(cell.Heading, e.heading) << i;
        EXPECT_EQ(cell.EventName, e.event) << i;
    }
    EXPECT_EQ(builder->CellBuilderIndex(), 13);
    EXPECT_EQ(builder->DecoIndex(), 9);
    EXPECT_EQ(builder->CurrentBuildIndex(), 4);
}

TEST_F(DungeonBuilderTest, ALookLevelPicksItsOwnTemplatesForCellsPlacedAfterIt) {
    builder->SetDifficulty(9);
    Build(FourHalls());
    const int level1[] = {1, 3, 5, 7};
    EXPECT_EQ(Cell(1).gameObject().Name(), "Plain" + std::to_string(level1[0]));
    EXPECT_EQ(Cell(2).gameObject().Name(), "Plain" + std::to_string(level1[1]));
    EXPECT_EQ(Cell(4).gameObject().Name(), "Plain" + std::to_string(level1[2]));
    builder->SetDifficulty(17);
    builder->IncrementIndexBuild();
    // Bag entries 2 and 3 at level 3: 7 and 11; the placed cells keep theirs.
    const int count = mover->DestinationCount();
    EXPECT_EQ(Cell(count - 3).gameObject().Name(), "Plain7");
    EXPECT_EQ(Cell(count - 2).gameObject().Name(), "Plain11");
    EXPECT_EQ(Cell(1).gameObject().Name(), "Plain1");
}

TEST_F(DungeonBuilderTest, ANewRunDrawsItsPlanAndSeedsAndPlacesTwoHalls) {
    GameData fresh;  // a new run's record: no plan, the bag all zeros
    Build(fresh);
    const DungeonPlan& plan = builder->Plan();
    ASSERT_EQ(plan.FiveBagMega().size(), 159u);
    EXPECT_EQ(builder->MaxBuildIndex(), 2);
    EXPECT_NE(plan.DecoFourBag()[0], 0);
    const int plain = plan.FixedHallLengths()[0] + plan.FixedHallLengths()[1];
    EXPECT_EQ(mover->DestinationCount(), 1 + plain + 2);
    // Every plain cell drew a seed, kept for the save, and is decorated.
    EXPECT_EQ(plan.DecoHallSeeds().size(), static_cast<std::size_t>(plain));
    EXPECT_EQ(Decorations(Cell(1)), 1);
    EXPECT_EQ(Cell(3).EventName, TurnEventName::FreeChest);
    // The desk was put on the start cell.
    EXPECT_EQ(mover->MoveIndex(), 0);
}

// A run loaded with the desk some way in: what lies behind it is bare.
TEST_F(DungeonBuilderTest, CellsBehindTheDeskAtLoadKeepNoDecorationsOrEventObjects) {
    struct Case {
        int moveIndex;
        bool escapeRebuilt;   // the escape door at destination 6
        bool chestSpawned;    // the free chest at destination 3
        int bareCells;        // plain cells at the start left undecorated
    };
    const Case cases[] = {{0, true, true, 0}, {4, true, false, 2}, {6, true, false, 4}, {7, false, false, 4}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        GameData record = PlanRecord({1, 6, 2, 3}, {2, 2, 2, 2}, {0, 1, 0, -1}, 3, c.moveIndex);
        record.DecoHallSeeds = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
        Build(record);
        engine().StepSeconds(TurnEventHandler::SPAWN_DELAY + 0.1f);
        const std::string what = "desk at " + std::to_string(c.moveIndex);
        const int plainIndexes[] = {1, 2, 4, 5, 7, 8};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(Decorations(Cell(plainIndexes[i])), i < c.bareCells ? 0 : 1) << what << ", plain " << i;
        }
        DungeonCellPiece& chestCell = Cell(3);
        ASSERT_NE(chestCell.Handler(), nullptr) << what;
        EXPECT_EQ(chestCell.Handler()->_noSpawn, !c.chestSpawned) << what;
        EXPECT_EQ(chestCell.Handler()->Chest(0) != nullptr, c.chestSpawned) << what;
        // Its arrow is placed all the same.
        EXPECT_NE(chestCell.Handler()->Arrow(), nullptr) << what;
        DungeonCellPiece& door = Cell(6);
        EXPECT_EQ(door.EventName, TurnEventName::Escape) << what;
        EXPECT_EQ(Has(door, "EscapeDoorChunk"), c.escapeRebuilt) << what;
        EXPECT_EQ(door.Handler() != nullptr, c.escapeRebuilt) << what;
        // The seeds are the stored ones: none drawn, none lost.
        EXPECT_EQ(builder->Plan().DecoHallSeeds().size(), 6u) << what;
        EXPECT_EQ(mover->MoveIndex(), c.moveIndex) << what;
        EXPECT_LT(glm::length(mover->transform().Position() - Cell(c.moveIndex).transform().Position()), 1e-4f) << what;
    }
}

// An old-format plan cannot be read: a fresh one is drawn and as many halls
// placed as the old file had, every cell decorated.
TEST_F(DungeonBuilderTest, ALegacyPlanIsReplacedAndAsManyHallsArePlaced) {
    GameData record = PlanRecord(std::vector<int>(DungeonPlan::LEGACY_PLAN_SIZE, 2), {2, 2, 2}, {0, 1, 0}, 9, 4);
    test::LogLines log;
    Build(record);
    EXPECT_EQ(log.Count("looks like we got ourselves a legacy file"), 1);
    EXPECT_EQ(builder->Plan().FiveBagMega().size(), 159u);
    EXPECT_EQ(builder->MaxBuildIndex(), 3);
    EXPECT_EQ(Cell(3).EventName, TurnEventName::FreeChest);
    for (int i = 1; i < mover->DestinationCount(); ++i) {
        if (Cell(i).EventName == TurnEventName::None) EXPECT_EQ(Decorations(Cell(i)), 1) << i;
    }
}

TEST_F(DungeonBuilderTest, EveryEventArrowRegistersWithTheBuilderAndShowsTheNextEvent) {
    Build(FourHalls());
    ASSERT_EQ(builder->ContinueButtons.size(), 4u);
    const int next[] = {2, 6, 3, 5};
    for (std::size_t i = 0; i < 4; ++i) {
        const ContinueButton* arrow = builder->ContinueButtons[i].Get();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->ShownEvent(), next[i]) << i;
    }
    EXPECT_EQ(builder->ContinueButtons[1]->EventHandler(), Cell(7).Handler());
}

TEST_F(DungeonBuilderTest, TheExtensionStepPlacesTheNextHallAndTheDeveloperKeyDoesToo) {
    Build(FourHalls());
    const int before = mover->DestinationCount();
    builder->IncrementIndexBuild();
    EXPECT_EQ(builder->MaxBuildIndex(), 5);
    EXPECT_EQ(builder->CurrentBuildIndex(), 5);
    EXPECT_EQ(mover->DestinationCount(), before + 3);
    EXPECT_EQ(Cell(before + 2).EventName, TurnEventName::Sacrifice);
    engine().Inject().Tap(Key::F11);
    engine().StepFrames(3);
    // The plan holds no hall 5 (it reads one entry past the hall): nothing is placed.
    EXPECT_EQ(mover->DestinationCount(), before + 3);
    EXPECT_EQ(builder->MaxBuildIndex(), 6);
}

TEST_F(DungeonBuilderTest, TheLookFollowsTheDifficulty) {
    auto* look = scene().FindObjectOfType<RenderSettings>();
    auto* depth = scene().FindObjectOfType<ParticleEffect>();
    builder->SetDifficulty(10);
    EXPECT_FLOAT_EQ(look->fog.density, 10 * 0.0005f + 0.0025f);
    EXPECT_FLOAT_EQ(depth->GetFloat("FXIntensity"), 0.5f);
    EXPECT_EQ(builder->DungeonLevel(), 1);
    builder->SetDifficulty(24);
    EXPECT_LT(glm::length(look->fog.color - ColorConsistency::FogEnd), 1e-5f);
    EXPECT_FLOAT_EQ(depth->GetFloat("FXIntensity"), 1.2f);
    EXPECT_EQ(builder->InternalDifficulty(), 24);
}

TEST_F(DungeonBuilderTest, TheSavedPlanIsThePlanLoadedWithItsSeeds) {
    GameData record = FourHalls();
    Build(record);
    GameData saved;
    builder->SaveData(saved);
    EXPECT_EQ(saved.FiveBagMega, record.FiveBagMega);
    EXPECT_EQ(saved.HallLengths, record.HallLengths);
    EXPECT_EQ(saved.HallDirections, record.HallDirections);
    EXPECT_EQ(saved.MaxBuildIndex, 4);
    EXPECT_EQ(saved.DecoFourBag, record.DecoFourBag);
    EXPECT_EQ(saved.DecoHallSeeds.size(), 9u);
}

}  // namespace
}  // namespace lex
