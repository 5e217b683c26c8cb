// The desk's moves through a small built dungeon: what they ask of the run,
// in order, where the desk glides and how it turns, what the save stores,
// and the round-end arrows that press it on.
#include "engine/core/Engine.h"
#include "tests/core/LogLines.h"
#include "tests/dungeon/DungeonFixture.h"

#include <string>
#include <vector>

namespace lex {
namespace {

using test::PlanRecord;

// Straight, then right (+1), straight, then left (-1): destinations 1, 2
// plain, 3 the free chest, 4-6 plain, 7 the locked chests, 8, 9 plain, 10
// the escape door, 11, 12 plain, 13 the shop.
GameData FourHalls(int moveIndex = 0) {
    return PlanRecord({1, 2, 6, 3, 5, 4}, {2, 3, 2, 2, 2, 2}, {0, 1, 0, -1, 0, 0}, 4, moveIndex);
}

using TableMoverTest = test::DungeonTest;

TEST_F(TableMoverTest, APlainCellRecordsTheCellLeftThenStartsTheNextRound) {
    Build(FourHalls());
    director->steps.clear();
    Move();
    EXPECT_EQ(director->steps, (std::vector<std::string>{"event=0", "heading=0", "close cell", "next round"}));
    EXPECT_EQ(mover->MoveIndex(), 1);
}

// Arriving on a plain cell chooses the music for the end of its round by
// the cell after it; arriving on an event cell starts the event.
TEST_F(TableMoverTest, TheCellAfterAPlainCellChoosesTheComingMusic) {
    Build(FourHalls());
    const char* const arrivals[] = {"next round",  "event music", "enter event", "next round", "next round",
                                    "event music", "enter event", "next round",  "escape music", "enter event"};
    for (int i = 0; i < 10; ++i) {
        director->steps.clear();
        Move();
        ASSERT_FALSE(director->steps.empty()) << i;
        EXPECT_EQ(director->steps.back(), arrivals[i]) << "arriving on " << i + 1;
    }
    // The cells left are recorded with their events and headings.
    director->steps.clear();
    Move();
    EXPECT_EQ(director->steps[0], "event=6");
    EXPECT_EQ(director->steps[1], "heading=0");
}

TEST_F(TableMoverTest, TheDeskArrivingOnAnEventCellStartsItsEvent) {
    Build(FourHalls());
    for (int i = 0; i < 3; ++i) Move();
    TurnEventHandler* handler = Cell(3).Handler();
    ASSERT_NE(handler, nullptr);
    EXPECT_FALSE(handler->HasStarted());
    engine().StepSeconds(TurnEventHandler::TUTORIAL_DELAY + 0.1f);
    EXPECT_TRUE(handler->HasStarted());
}

// The save an event arrow starts right after its press stores the next cell.
TEST_F(TableMoverTest, TheFirstStepOfAMoveIsTakenInTheFrameOfThePress) {
    Build(FourHalls());
    mover->TurnMoveNext();
    GameData saved;
    mover->SaveData(saved);
    EXPECT_EQ(saved.DungeonMoveIndex, 1);
    EXPECT_LT(glm::length(mover->Destination() - Cell(1).GetDeskOrigin().Position()), 1e-5f);
    EXPECT_EQ(director->Count("next round"), 0);  // the arrival is next frame's
    engine().StepFrames(1);
    EXPECT_EQ(director->Count("next round"), 1);
}

TEST_F(TableMoverTest, TheDeskGlidesAndTurnsOntoTheNextHall) {
    Build(FourHalls());
    for (int i = 0; i < 3; ++i) Move();
    engine().StepSeconds(2.0f);
    EXPECT_FALSE(mover->IsMoving);
    mover->TurnMoveNext();  // onto the first cell of the hall running +X
    engine().StepSeconds(0.1f);
    EXPECT_TRUE(mover->IsMoving);
    const Vec3 mid = mover->transform().Position();
    EXPECT_GT(mid.x, 0.0f);
    EXPECT_LT(mid.x, CELL);
    EXPECT_GT(mover->CurrentAngle(), 0.0f);
    EXPECT_LT(mover->CurrentAngle(), 90.0f);
    engine().StepSeconds(2.5f);
    EXPECT_FALSE(mover->IsMoving);
    EXPECT_LT(glm::length(mover->transform().Position() - Cell(4).GetDeskOrigin().Position()), 1e-3f);
    EXPECT_NEAR(mover->CurrentAngle(), 90.0f, 0.01f);
    // The desk looks along the hall.
    EXPECT_LT(glm::length(mover->transform().TransformDirection(Vec3(0, 0, 1)) - Vec3(1, 0, 0)), 1e-3f);
}

// Once there, the desk is put exactly on its cell and left alone, so what
// it carries is not moved again frame after frame.
TEST_F(TableMoverTest, ADeskAtRestStandsExactlyOnItsCellAndIsNotMovedAgain) {
    Build(FourHalls());
    Move();
    engine().StepSeconds(3.0f);
    EXPECT_EQ(mover->transform().Position(), Cell(1).GetDeskOrigin().Position());
    EXPECT_EQ(mover->CurrentAngle(), 0.0f);
    const unsigned version = mover->transform().Version();
    engine().StepFrames(10);
    EXPECT_EQ(mover->transform().Version(), version);
    mover->TurnMoveNext();
    engine().StepFrames(2);
    EXPECT_NE(mover->transform().Version(), version);
}

TEST_F(TableMoverTest, ALoadedDeskStandsOnItsSavedCellAtOnce) {
    Build(FourHalls(5));
    EXPECT_EQ(mover->MoveIndex(), 5);
    EXPECT_LT(glm::length(mover->transform().Position() - Cell(5).GetDeskOrigin().Position()), 1e-5f);
    EXPECT_FLOAT_EQ(mover->CurrentAngle(), 90.0f);
    EXPECT_FALSE(mover->IsMoving);
    EXPECT_EQ(director->steps, (std::vector<std::string>{"heading=1"}));
    engine().StepFrames(5);
    EXPECT_LT(glm::length(mover->transform().Position() - Cell(5).GetDeskOrigin().Position()), 1e-5f);
}

TEST_F(TableMoverTest, ASavedCellPastTheDungeonPutsTheDeskOnItsLastCell) {
    test::LogLines log;
    Build(FourHalls(40));
    EXPECT_EQ(log.Count("not in the dungeon"), 1);
    EXPECT_EQ(mover->MoveIndex(), mover->DestinationCount() - 1);
}

TEST_F(TableMoverTest, TheDeskDoesNotLeaveTheLastPlacedCell) {
    Build(FourHalls(13));
    director->steps.clear();
    test::LogLines log;
    mover->TurnMoveNext();
    engine().StepFrames(2);
    EXPECT_EQ(log.Count("no cell to move to"), 1);
    EXPECT_TRUE(director->steps.empty());
    EXPECT_EQ(mover->MoveIndex(), 13);
}

TEST_F(TableMoverTest, ARaisedArrowMovesTheTableAndLowersBothArrows) {
    Build(FourHalls());
    director->steps.clear();
    GameObject& arrowObject = scene().CreateObject("Arrow");
    GameObject& model = scene().CreateObject("ArrowModel", &arrowObject.transform());
    ContinueButton::Setup setup;
    setup.model = model;
    ContinueButton& arrow = arrowObject.AddComponent<ContinueButton>(setup);
    engine().StepFrames(1);
    arrow.Interact();  // still down: out of play
    EXPECT_TRUE(director->steps.empty());
    arrow.ArrowRaise(true);
    engine().StepSeconds(ContinueButton::RAISE_TIME + 0.1f);
    ASSERT_TRUE(arrow.IsRaised());
    arrow.Interact();
    engine().StepFrames(2);
    EXPECT_EQ(director->steps,
              (std::vector<std::string>{"event=0", "heading=0", "close cell", "drop arrows", "next round"}));
}

}  // namespace
}  // namespace lex
