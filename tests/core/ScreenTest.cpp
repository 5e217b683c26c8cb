// The screen's size and safe area belong to the engine that runs: what one
// engine (or test) sets never reaches the next.
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "tests/core/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>

using namespace lex;

namespace {

// The folder is passed by reference and belongs to the caller, who must keep it alive longer than
// the engine that saves into it.
std::unique_ptr<Engine> MakeEngine(const test::TempDir& temp, int width, int height) {
    EngineOptions options;
    options.seed = 1;
    options.saveDir = temp.Path() / "save";
    options.dataDir = LEX_TEST_DATA_DIR;
    options.width = width;
    options.height = height;
    return std::make_unique<Engine>(options);
}

TEST(ScreenTest, ASafeAreaAndASizeStayWithTheirEngine) {
    test::TempDir temp;
    {
        // The inner scope destroys this engine before the second is made, so the two never
        // overlap.
        auto first = MakeEngine(temp, 800, 600);
        EXPECT_EQ(Screen::SafeArea(), Vec4(0, 0, 800, 600));
        // The area is x, y, width and height: margins of 40 and 10 on each side of 800 by 600
        // leave 720 by 580.
        Screen::SetSafeArea(Vec4(40, 10, 720, 580));
        // A new size leaves an area that was set explicitly as it is.
        Screen::Set(1024, 768);
        EXPECT_EQ(Screen::SafeArea(), Vec4(40, 10, 720, 580));
        EXPECT_EQ(Screen::Width(), 1024);
    }
    auto second = MakeEngine(temp, 640, 480);
    EXPECT_EQ(Screen::Width(), 640);
    EXPECT_EQ(Screen::Height(), 480);
    EXPECT_EQ(Screen::SafeArea(), Vec4(0, 0, 640, 480));
}

TEST(ScreenTest, ASafeAreaCanBeClearedAndTheWholeScreenFollowsItsSize) {
    test::TempDir temp;
    auto engine = MakeEngine(temp, 800, 600);
    Screen::SetSafeArea(Vec4(40, 10, 720, 580));
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::SafeArea(), Vec4(0, 0, 800, 600));
    // With no area set, the safe area is worked out from the current size.
    Screen::Set(1920, 1080);
    EXPECT_EQ(Screen::SafeArea(), Vec4(0, 0, 1920, 1080));
    Screen::Set(0, -5);  // a minimised window still divides safely
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
}

}  // namespace
