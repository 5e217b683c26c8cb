// The guess-entry demo scene as a player meets it: drawn through the
// offscreen GL driver, typed at and clicked.
#include "app/GameApp.h"
#include "app/GuessDemoDirector.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/scene/RenderModule.h"
#include "engine/ui/RectTransform.h"
#include "round/InputField.h"
#include "round/KeyTile.h"
#include "tests/core/ImageProbe.h"
#include "tests/core/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace lex;

namespace {

using test::Luminance;

// The parameter is the window's width and height in pixels.
class GuessDemoTest : public ::testing::TestWithParam<Vec2> {
protected:
    // The picture needs the renderer; play alone runs faster headless.
    virtual bool Headless() const { return false; }

    // Headless() is asked here and not in a constructor, where the derived fixture's override
    // would not be reached yet.
    void SetUp() override {
        LaunchOptions launch;
        launch.headless = Headless();
        launch.scene = "GuessDemo";
        launch.seed = 3;
        launch.width = static_cast<int>(GetParam().x);
        launch.height = static_cast<int>(GetParam().y);
        launch.saveDir = (_temp.Path() / "save").string();
        app = std::make_unique<GameApp>(launch);
        // The skip leaves SetUp at once, so director and row stay null, and the test body does not
        // run.
        if (!app->Ready()) GTEST_SKIP() << "no GL window could be opened here";
        // Lets the deal finish before the scene is searched and the tiles are measured.
        Step(2.5f);
        director = app->GetEngine().ActiveScene().FindObjectOfType<GuessDemoDirector>();
        row = app->GetEngine().ActiveScene().FindObjectOfType<InputField>();
    }
    // The app goes before the temporary folder that holds its saves. The director and row pointers
    // belong to its scene and must not be used after this.
    void TearDown() override { app.reset(); }
    // Fixed frames, so the deal's fades take the same time on any machine.
    void Step(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) app->GetEngine().Frame(1.0f / 60.0f);
    }
    // Needs the renderer, so only tests of the fixture that is not headless may call it.
    Image Picture() { return app->GetEngine().GetModule<RenderModule>()->GetRenderer().ReadPixels(); }

    test::TempDir _temp;
    std::unique_ptr<GameApp> app;
    GuessDemoDirector* director = nullptr;
    InputField* row = nullptr;
};

TEST_P(GuessDemoTest, TheRowIsDealtAtTheBottomAndReadable) {
    ASSERT_TRUE(director && row);
    ASSERT_EQ(row->CharacterTiles().size(), director->BigWord().size());
    const Image picture = Picture();
    ASSERT_EQ(picture.width, Screen::Width());
    for (const Ref<KeyTile>& tile : row->CharacterTiles()) {
        const UiRect r = tile->GetComponent<RectTransform>()->ScreenRect();
        SCOPED_TRACE(tile->GetChar());
        // Screen y grows downward: in a window 720 high, a tile's top edge must lie below 432.
        EXPECT_GT(r.y, Screen::Height() * 0.6f);
        EXPECT_LE(r.y + r.height, static_cast<float>(Screen::Height()));
        EXPECT_GE(r.width, 40.0f);  // a finger's width on a phone-like window
        // A light face with a dark letter in its middle.
        EXPECT_GT(Luminance(picture, {r.x + r.width * 0.12f, r.y + r.height * 0.12f}), 0.6f);
    }
}

// Inherits the setup and steps but not the picture test, which belongs to the base fixture.
class GuessDemoPlayTest : public GuessDemoTest {
protected:
    bool Headless() const override { return true; }
};

TEST_P(GuessDemoPlayTest, TypedAndClickedGuessesReachTheBoardAndTheArrowDealsTheNextWord) {
    ASSERT_TRUE(director && row);
    ASSERT_EQ(director->BigWord(), "CANDLE");
    // Typed in lower case and submitted by the line break; the director hears it in capitals.
    app->GetEngine().Inject().Type("lance\n");
    Step(0.5f);
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(director->Heard().empty());
    EXPECT_EQ(director->Heard().back(), "LANCE");

    // C, L, A and N were all used by LANCE, so this also proves that a submitted guess gives its
    // tiles back. A tile still marked used would be passed over and the submission would come out
    // short.
    for (char c : std::string("CLAN")) {
        for (const Ref<KeyTile>& tile : row->CharacterTiles()) {
            if (tile->GetChar() != c || tile->IsUsed) continue;
            app->GetEngine().Inject().Click(tile->GetComponent<RectTransform>()->ScreenCenter());
            // The click must be handled before the next letter is looked for, since the search
            // relies on IsUsed.
            Step(0.1f);
            break;
        }
    }
    // Checked before the line break, while the letters still stand in the row.
    EXPECT_EQ(row->Submission(), "CLAN");
    app->GetEngine().Inject().Type("\n");
    Step(0.2f);
    EXPECT_EQ(director->Heard().back(), "CLAN");

    // The arrow on the desk, clicked through the pointer.
    GameObject* arrow = app->GetEngine().ActiveScene().Find("NextWordArrow");
    ASSERT_NE(arrow, nullptr);
    // The player must see the arrow to click it, in either window shape.
    const Vec3 at = Camera::Main()->WorldToScreenPoint(arrow->transform().Position());
    // A point behind the camera can still project to x and y inside the window, so depth is
    // checked first.
    ASSERT_GT(at.z, 0.0f) << "the arrow is behind the camera";
    ASSERT_TRUE(at.x >= 0 && at.x <= Screen::Width() && at.y >= 0 && at.y <= Screen::Height())
        << "the arrow is out of this window's view, at " << at.x << ", " << at.y;
    app->GetEngine().Inject().Click(Vec2(at));
    // Time for the arrow to act and for the next word to be dealt.
    Step(4.0f);
    EXPECT_EQ(director->BigWord(), "LANTERN");
    // The row is dealt anew: seven tiles for LANTERN after six for CANDLE.
    EXPECT_EQ(row->CharacterTiles().size(), 7u);
}

const auto WINDOWS = ::testing::Values(Vec2(1280, 720), Vec2(720, 1280));
// Names the cases by shape: 1280 by 720 is Wide, 720 by 1280 is Tall.
const auto WINDOW_NAME = [](const auto& info) { return info.param.x > info.param.y ? "Wide" : "Tall"; };
INSTANTIATE_TEST_SUITE_P(Windows, GuessDemoTest, WINDOWS, WINDOW_NAME);
// Parameters are not inherited along with a fixture, so the derived one needs its own line.
INSTANTIATE_TEST_SUITE_P(Windows, GuessDemoPlayTest, WINDOWS, WINDOW_NAME);

}  // namespace
