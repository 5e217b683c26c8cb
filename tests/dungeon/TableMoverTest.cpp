// The table's moves and the round-end arrows against a director of the
// dungeon's own making: what they ask of the run, in order, with no run
// director (round/) in the scene.
#include "dungeon/ContinueButton.h"
#include "dungeon/DungeonDirector.h"
#include "dungeon/TableMover.h"
#include "engine/core/GameObject.h"
#include "tests/core/TestEngine.h"

#include <string>
#include <vector>

namespace lex {
namespace {

// Writes down every step the dungeon asks for.
class StepLog : public Component, public DungeonDirector {
public:
    std::vector<std::string> steps;
    bool over = false;

    void SetVictoryProperty(VictoryProperty property, int value) override {
        const char* name = property == VictoryProperty::EventType   ? "event"
                           : property == VictoryProperty::LevelStatus ? "status"
                                                                      : "heading";
        steps.push_back(std::string(name) + "=" + std::to_string(value));
    }
    void SaveVictoryInfo() override { steps.push_back("close cell"); }
    void NextRound() override { steps.push_back("next round"); }
    void EnterEvent() override { steps.push_back("enter event"); }
    void SetEventMusicNextMove() override { steps.push_back("event music"); }
    void AutoSave() override { steps.push_back("save"); }
    void DropBothArrows() override { steps.push_back("drop arrows"); }
    bool RunIsOver() const override { return over; }
};

class TableMoverTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director = &scene().CreateObject("Director").AddComponent<StepLog>();
        mover = &scene().CreateObject("Table").AddComponent<TableMover>();
        engine().StepFrames(1);
    }
    // Moves on from the cell the table stands in and lets the arrival happen.
    void Move() {
        mover->TurnMoveNext();
        engine().StepFrames(2);
    }

    StepLog* director = nullptr;
    TableMover* mover = nullptr;
};

TEST_F(TableMoverTest, APlainCellRecordsTheCellLeftThenStartsTheNextRound) {
    Move();
    EXPECT_EQ(director->steps, (std::vector<std::string>{"event=0", "heading=0", "close cell", "next round"}));
    EXPECT_EQ(mover->MoveIndex(), 1);
}

TEST_F(TableMoverTest, TheCellBeforeAnEventAsksForTheEventMusic) {
    for (int i = 0; i < TableMover::EVENT_EVERY - 1; ++i) Move();
    ASSERT_GE(director->steps.size(), 2u);
    EXPECT_EQ(director->steps.back(), "event music");
    EXPECT_EQ(director->steps[director->steps.size() - 2], "next round");
}

TEST_F(TableMoverTest, AnEventCellIsPlayedCompletedLeftAndSaved) {
    for (int i = 0; i < TableMover::EVENT_EVERY; ++i) Move();
    EXPECT_EQ(director->steps.back(), "enter event");
    EXPECT_TRUE(mover->InEvent());
    director->steps.clear();
    engine().StepSeconds(TableMover::EVENT_PAUSE + 0.1f);
    EXPECT_FALSE(mover->InEvent());
    // Recorded as a free chest, completed; then on to a plain cell.
    EXPECT_EQ(director->steps, (std::vector<std::string>{"status=2", "event=1", "heading=0", "close cell", "save",
                                                         "next round"}));
    EXPECT_EQ(mover->MoveIndex(), TableMover::EVENT_EVERY + 1);
}

TEST_F(TableMoverTest, AnEventThatOutlivesTheRunIsNotLeft) {
    for (int i = 0; i < TableMover::EVENT_EVERY; ++i) Move();
    director->over = true;
    director->steps.clear();
    engine().StepSeconds(TableMover::EVENT_PAUSE + 0.1f);
    EXPECT_TRUE(director->steps.empty());
    EXPECT_EQ(mover->MoveIndex(), TableMover::EVENT_EVERY);
}

TEST_F(TableMoverTest, WithoutADirectorTheTableStaysPut) {
    scene().Destroy(director->gameObject());
    engine().StepFrames(1);
    mover->TurnMoveNext();
    engine().StepFrames(2);
    EXPECT_EQ(mover->MoveIndex(), 0);
}

TEST_F(TableMoverTest, ARaisedArrowMovesTheTableAndLowersBothArrows) {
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
