// The camera controller: the field of view fitted to the screen once and
// stored, the guess row's heights, and the fades of the full-screen overlay.
#include "engine/core/Screen.h"
#include "engine/platform/PrefStore.h"
#include "presentation/CameraController.h"
#include "round/GameManager.h"
#include "tests/core/TestEngine.h"

using namespace lex;

namespace {

// Drives a CameraController frame by frame and checks its two jobs: fitting the field of view to
// the screen's shape, and fading an overlay image between black, clear and white. Controller
// builds the camera, overlay and game manager and steps one frame, so the screen size and the
// stored field of view must be set before it is called. Fades are then timed by stepping the
// engine's clock.
class CameraTest : public test::EngineTest {
protected:
    // The screen size is static, so it is put back; otherwise a phone-shaped screen would carry
    // over into the next test.
    void TearDown() override {
        Screen::Set(1280, 720);
        EngineTest::TearDown();
    }

    // Each call adds a new set of objects and points the members at it, so camera, overlay and
    // gameManager refer to the latest call only.
    CameraController& Controller(bool ignoreFOVAdjust = false) {
        GameObject& eye = scene().CreateObject("Camera");
        camera = &eye.AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
        overlay = &scene().CreateObject("Overlay").AddComponent<UiImage>();
        overlay->color = Color(0.0f, 0.0f, 0.0f, 1.0f);
        CameraController& controller =
            eye.AddComponent<CameraController>(CameraController::Setup{ignoreFOVAdjust, camera, overlay});
        // The director hands the camera its row as it wakes.
        GameManager::Setup run = GameManager::Passive();
        run.cameraController = controller;
        gameManager = &scene().CreateObject("GameManager").AddComponent<GameManager>(run);
        engine().StepFrames(1);
        return controller;
    }

    Camera* camera = nullptr;
    UiImage* overlay = nullptr;
    GameManager* gameManager = nullptr;
};

void ExpectColor(const Color& actual, const Color& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
}

struct FitCase {
    int width, height;
    float fov;
    float rowHeight;  // the guess row's resting height
};

TEST_F(CameraTest, TheFieldOfViewFitsTheScreenOnFirstStart) {
    // The view is held between 75 and 90 degrees: 2560 / 1280 = 2 lies past the wide bound and
    // gives 75, while 1280 / 1024 = 1.25 lies past the narrow one and gives 90.
    const FitCase cases[] = {
        {2560, 1280, 75.0f, 215.0f},        // 2:1, wider than 16:9
        {1280, 1024, 90.0f, 330.0f},        // 5:4, narrower than 4:3
        {1920, 1080, 75.0074f, 215.044f},    // 16:9 sits just inside the bounds
        {1024, 768, 89.9888f, 329.896f},     // and so does 4:3
        {720, 1280, 90.0f, 330.0f},         // a phone held upright
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // Each controller stores the view it fitted, and a stored view wins over the screen.
        // Without the delete, the 5:4 case would keep the 75 left by the 2:1 case.
        Prefs::DeleteKey(CameraController::FOV_PREF);
        Screen::Set(c.width, c.height);
        Controller();
        EXPECT_NEAR(Prefs::GetFloat(CameraController::FOV_PREF), c.fov, 1e-3f);
        EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-3f);
        EXPECT_NEAR(gameManager->InputFieldDefPos().y, c.rowHeight, 0.01f);
    }
}

TEST_F(CameraTest, ALaterStartKeepsTheStoredFieldOfView) {
    Prefs::SetFloat(CameraController::FOV_PREF, 82.0f);
    Screen::Set(2560, 1280);
    Controller();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 82.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(CameraController::FOV_PREF), 82.0f);
    // The row's range follows the screen (2:1: the low range), its place the stored view.
    EXPECT_FLOAT_EQ(gameManager->InputFieldLowPos(), 215.0f);
    EXPECT_FLOAT_EQ(gameManager->InputFieldHighPos(), 260.0f);
    // 82 lies (82 - 75) / 15 = 7/15 of the way from 75 to 90, so the row stands 45 * 7/15 = 21
    // above the low end, at 236.
    EXPECT_NEAR(gameManager->InputFieldDefPos().y, 215.0f + 45.0f * 7.0f / 15.0f, 1e-3f);
}

TEST_F(CameraTest, ASceneCanSkipTheFitting) {
    Prefs::DeleteKey(CameraController::FOV_PREF);
    Controller(true);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_FALSE(Prefs::HasKey(CameraController::FOV_PREF));
}

struct FadeCase {
    int state;
    Color from, to;
};

TEST_F(CameraTest, EachExposureStateFadesAfterAHalfSecondPause) {
    const Color black(0, 0, 0, 1), clear(0, 0, 0, 0), white(1, 1, 1, 1);
    const FadeCase cases[] = {{0, black, clear}, {1, clear, black}, {2, clear, white}, {3, white, black}};
    CameraController& controller = Controller(true);
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.state);
        overlay->color = Color(0.5f);  // untouched until the pause is over
        controller.SetCameraExposure(c.state, 2.0f);
        EXPECT_TRUE(controller.BusyFading());
        engine().StepSeconds(0.45f);
        ExpectColor(overlay->color, Color(0.5f));
        // The clock now stands at 1.5 s: half a second of pause and one of the two seconds of
        // fade, so the colour is midway. The loose tolerance leaves room for whole frames.
        engine().StepSeconds(0.05f + 1.0f);
        ExpectColor(overlay->color, (c.from + c.to) * 0.5f, 0.02f);
        engine().StepSeconds(1.02f);
        ExpectColor(overlay->color, c.to);
        engine().StepFrames(2);
        EXPECT_FALSE(controller.BusyFading());
    }
}

TEST_F(CameraTest, ASceneFadesInOnceAndLaterFadeInsBlockNothing) {
    CameraController& controller = Controller(true);
    controller.SetCameraExposure(CameraController::FADE_IN, 1.0f);
    engine().StepSeconds(1.6f);
    ExpectColor(overlay->color, Color(0, 0, 0, 0));
    EXPECT_TRUE(controller.IsAlreadyFadedIn());

    // A quarter alpha is a mark no finished fade leaves, so finding it again proves the second
    // fade-in wrote nothing.
    overlay->color = Color(0.0f, 0.0f, 0.0f, 0.25f);
    controller.SetCameraExposure(CameraController::FADE_IN, 1.0f);
    EXPECT_FALSE(controller.BusyFading());
    engine().StepSeconds(1.6f);
    ExpectColor(overlay->color, Color(0, 0, 0, 0.25f));

    // A death: black 4.5 s after the call, not before.
    controller.SetCameraExposure(CameraController::TO_BLACK, 4.0f);
    engine().StepSeconds(4.4f);
    EXPECT_LT(overlay->color.a, 1.0f);
    engine().StepSeconds(0.12f);
    ExpectColor(overlay->color, Color(0, 0, 0, 1));
}

TEST_F(CameraTest, ANewFadeReplacesOneUnderWayAndUnknownStatesDoNothing) {
    CameraController& controller = Controller(true);
    controller.SetCameraExposure(CameraController::TO_WHITE, 5.0f);
    engine().StepSeconds(2.0f);
    // The white fade is 1.5 s into its 5 s here. The new one needs 0.5 + 1 = 1.5 s, so it is done
    // after 1.6 s, while the old one would still be busy had it gone on.
    controller.SetCameraExposure(CameraController::WHITE_TO_BLACK, 1.0f);
    engine().StepSeconds(1.6f);
    ExpectColor(overlay->color, Color(0, 0, 0, 1));
    engine().StepFrames(2);
    EXPECT_FALSE(controller.BusyFading());

    controller.SetCameraExposure(7, 1.0f);
    engine().StepFrames(1);
    EXPECT_FALSE(controller.BusyFading());
    engine().StepSeconds(2.0f);
    ExpectColor(overlay->color, Color(0, 0, 0, 1));
}

}  // namespace
