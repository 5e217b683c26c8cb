// The showcase scene as a player sees it, drawn through the offscreen GL driver.
#include "app/GameApp.h"
#include "bench/showcase/ShowcaseScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/scene/RenderModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "testkit/ImageProbe.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace lex;

namespace {

using test::Luminance;

// Each test gets a fresh app and scene, so clicks and physics from one can't reach another. The
// fixed seed makes runs repeatable where the engine draws on it.
class ShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        LaunchOptions launch;
        launch.scene = SCENE_SHOWCASE;
        launch.seed = 5;
        launch.saveDir = (_temp.Path() / "save").string();
        app = std::make_unique<GameApp>(launch, RegisterShowcaseScene);
        // The skip returns from SetUp at once, so no frame is stepped and the test body doesn't
        // run.
        if (!app->Ready()) GTEST_SKIP() << "no GL window could be opened here";
        // Picture reads back what has been drawn, so some frames must pass before a test looks at
        // it.
        app->GetEngine().StepFrames(3);
    }
    void TearDown() override { app.reset(); }
    Image Picture() { return app->GetEngine().GetModule<RenderModule>()->GetRenderer().ReadPixels(); }
    // Declared before the app so that it is destroyed after it: the save folder outlives its user.
    test::TempDir _temp;
    std::unique_ptr<GameApp> app;
};

}  // namespace

TEST_F(ShowcaseTest, ThePlatesShowWhereTheCameraSeesThem) {
    const Image picture = Picture();
    ASSERT_EQ(picture.width, Screen::Width());
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    Scene& scene = app->GetEngine().ActiveScene();
    int plates = 0;
    for (GameObject* row : scene.RootObjects()) {
        if (row->Name() != "LetterRow") continue;
        for (Transform* plate : row->transform().Children()) {
            const Vec3 screen = camera->WorldToScreenPoint(plate->Position());
            // A point behind the camera can also project onto the screen, so the depth is checked
            // before its pixel is trusted.
            ASSERT_GT(screen.z, 0.0f);
            // The light stone plates stand out of the dim room; the wall high above them does not.
            const Vec2 edge = Vec2(screen) + Vec2(0, -Screen::Height() * 0.018f);  // the plate's upper rim, clear of the letter
            EXPECT_GT(Luminance(picture, edge), 0.25f) << plate->gameObject().Name();
            ++plates;
        }
    }
    // One plate for each letter of LEXIDELVE. The count also fails the test if the row is missing,
    // when the loop would otherwise check nothing.
    EXPECT_EQ(plates, 9);
    EXPECT_LT(Luminance(picture, Vec2(Screen::Width() * 0.95f, Screen::Height() * 0.05f)), 0.2f);
}

TEST_F(ShowcaseTest, TheBellButtonTakesAClickAndRings) {
    Scene& scene = app->GetEngine().ActiveScene();
    GameObject* button = scene.Find("BellButton");
    ASSERT_NE(button, nullptr);
    // The label covers the button's centre too, so this click also proves that the text doesn't
    // block the button.
    const Vec2 centre = button->GetComponent<RectTransform>()->ScreenCenter();
    app->GetEngine().Inject().Click(centre);
    app->GetEngine().StepFrames(4);
    auto* label = button->transform().Find("Label")->gameObject().GetComponent<UiText>();
    EXPECT_NE(label->text.find("Rung"), std::string::npos);
    // The sound must still be playing after the four frames stepped since the click.
    EXPECT_TRUE(button->GetComponent<AudioSource>()->IsPlaying());
}
