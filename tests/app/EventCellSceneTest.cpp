// The run's scene from the desk's first cells to its second event cell, in
// both window shapes, played through the pointer: the round-end arrow moves
// the desk on, an event cell turns the camera to the event's side (the
// layout's pose on a right turn, its mirror on a left one), and the event
// arrow is in view and under the pointer, and leaves the cell.
#include "app/GameApp.h"
#include "app/MainGameLayout.h"
#include "dungeon/ContinueButton.h"
#include "dungeon/DungeonCellPiece.h"
#include "dungeon/TableMover.h"
#include "dungeon/TurnEventHandler.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "round/GameManager.h"
#include "round/HiddenWord.h"
#include "round/HiddenWordManager.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace lex;

namespace {

struct Shape {
    int width, height;
};

class EventCellSceneTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        ::setenv("XDG_DATA_HOME", _temp.Path().c_str(), 1);
        LaunchOptions launch;
        launch.headless = true;
        launch.scene = "MainGame";
        launch.newRun = true;
        launch.seed = 27;
        launch.width = GetParam().width;
        launch.height = GetParam().height;
        launch.saveDir = (_temp.Path() / "save").string();
        _app = std::make_unique<GameApp>(launch);
    }
    Scene& scene() { return _app->GetEngine().ActiveScene(); }
    GameManager* Director() { return scene().FindObjectOfType<GameManager>(); }
    TableMover* Mover() { return scene().FindObjectOfType<TableMover>(); }
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.25f) {
            if (done()) return true;
            _app->GetEngine().StepSeconds(0.25f);
        }
        return done();
    }
    // Clicks the world point through the pointer, as a player would; false
    // when it is not in the window or something else is in the way.
    bool ClickThrough(const Vec3& world, const Transform& target) {
        const Vec3 screen = Camera::Main()->WorldToScreenPoint(world);
        const bool inWindow = screen.z > 0.0f && screen.x >= 0.0f && screen.x <= Screen::Width() && screen.y >= 0.0f &&
                              screen.y <= Screen::Height();
        EXPECT_TRUE(inWindow) << screen.x << ", " << screen.y;
        RaycastHit hit;
        const bool met = Physics::Raycast(Camera::Main()->ScreenPointToRay(Vec2(screen)), hit);
        EXPECT_TRUE(met && hit.gameObject && hit.gameObject->transform().IsChildOf(target))
            << (met && hit.gameObject ? hit.gameObject->Name() : std::string("nothing"));
        if (!inWindow) return false;
        _app->GetEngine().Inject().Click(Vec2(screen));
        _app->GetEngine().StepFrames(_app->GetEngine().Inject().PendingFrames() + 2);
        return true;
    }
    // Finds every word of the round and leaves its cell by the round-end arrow.
    void WinAndMoveOn() {
        ASSERT_TRUE(StepUntil([&] { return Director()->RoundInPlay(); }, 60.0f));
        auto* board = scene().FindObjectOfType<HiddenWordManager>();
        for (HiddenWord* w : board->GetAllHiddenWords()) board->SubmitWord(w->GetMyWord());
        auto* arrow = scene().Find("ContinueArrow")->GetComponent<ContinueButton>();
        ASSERT_TRUE(StepUntil([&] { return arrow->IsRaised() && !arrow->DisableInteract; }, 40.0f));
        const int cell = Mover()->MoveIndex();
        ClickThrough(arrow->ClickPoint(), arrow->transform());
        EXPECT_EQ(Mover()->MoveIndex(), cell + 1);
    }

    test::TempDir _temp;
    std::unique_ptr<GameApp> _app;
};

TEST_P(EventCellSceneTest, TheCameraTurnsToTheEventsSideAndItsArrowLeavesTheCell) {
    const float aspect = static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);
    const MainGameLayout at = MainGameLayout::Plan(aspect);
    ASSERT_TRUE(StepUntil([&] { return Director() && Director()->RoundInPlay(); }, 60.0f));
    std::vector<bool> sides;
    while (sides.size() < 2) {
        const DungeonCellPiece* cell = Mover()->CurrentCell();
        ASSERT_NE(cell, nullptr);
        if (cell->EventName == TurnEventName::None) {
            WinAndMoveOn();
            if (HasFatalFailure()) return;
            continue;
        }
        // On the event cell: the tray has slid and the camera has turned.
        ASSERT_TRUE(StepUntil([&] { return !Director()->BusyMovingRunesLoots && !Mover()->IsMoving; }, 10.0f));
        _app->GetEngine().StepSeconds(2.0f);
        sides.push_back(cell->Left);
        EXPECT_EQ(Director()->EventOnLeft(), cell->Left);
        const float mirror = cell->Left ? -1.0f : 1.0f;
        const Transform& stand = *Camera::Main()->transform().Parent();
        const Vec3 pose(at.poses.eventPos.x * mirror, at.poses.eventPos.y, at.poses.eventPos.z);
        EXPECT_LT(glm::length(stand.LocalPosition() - pose), 0.05f);
        ContinueButton* arrow = cell->Handler() ? cell->Handler()->Arrow() : nullptr;
        ASSERT_NE(arrow, nullptr);
        ASSERT_FALSE(arrow->DisableInteract);
        const int index = Mover()->MoveIndex();
        ASSERT_TRUE(ClickThrough(arrow->ClickPoint(), arrow->transform()));
        // Left undone: the consolation's wait, then on.
        EXPECT_TRUE(arrow->IsLeaving());
        ASSERT_TRUE(StepUntil([&] { return Mover()->MoveIndex() == index + 1; }, 5.0f));
    }
    // The first hall's turn opens the way the second hall goes, and the second
    // hall's turn the other way: the two events stand on opposite sides.
    EXPECT_NE(sides[0], sides[1]);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, EventCellSceneTest, ::testing::Values(Shape{1280, 720}, Shape{720, 1280}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return info.param.width > info.param.height ? "Wide" : "Tall";
                         });

}  // namespace
