// The opening's steps and the play field's drop at a round start.
#include "engine/platform/PrefStore.h"
#include "powers/LanternBehavior.h"
#include "powers/ScaleBehavior.h"
#include "presentation/CameraController.h"
#include "presentation/CinematicController.h"
#include "round/GameManager.h"
#include "tests/core/TestEngine.h"

using namespace lex;

namespace {

// Runs the opening's routines on a scene built by hand and checks where the pieces, cameras and
// interface stand as the engine is stepped. IntroSetup lifts lantern, scale and play field eight
// units above the rest positions below and hides the interface; the intro and drop routines bring
// the pieces back down, and the premonition shows the interface again. SetUp builds the whole
// scene and steps one frame before a test starts a routine.
const Vec3 LANTERN_REST{-2.0f, 1.75f, 0.5f};
const Vec3 SCALE_REST{2.0f, 1.75f, 0.5f};
const Vec3 FIELD_REST{0.0f, 1.0f, -0.5f};  // local, under a desk turned and moved

class CinematicTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene().BeginBuild();
        gameManager = &scene().CreateObject("GameManager").AddComponent<GameManager>(GameManager::Passive());
        lanternObject = &scene().CreateObject("Lantern");
        lanternObject->transform().SetPosition(LANTERN_REST);
        needle = &scene().CreateObject("Needle", &lanternObject->transform());
        LanternBehavior::Setup lamp;
        lamp.needleObject = needle;
        lamp.needleMax = Vec3(1.0f, 0.0f, 0.0f);
        lantern = &lanternObject->AddComponent<LanternBehavior>(std::move(lamp));

        scaleObject = &scene().CreateObject("Scale");
        scaleObject->transform().SetPosition(SCALE_REST);
        scale = &scaleObject->AddComponent<ScaleBehavior>(ScaleBehavior::Setup{});

        GameObject& desk = scene().CreateObject("Desk");
        // The desk stands at height 3, so the field's world height is 4 while its local height is
        // 1. A routine mixing the two would land the field three units off.
        desk.transform().SetPosition(Vec3(0.0f, 3.0f, -1.0f));
        desk.transform().SetLocalEulerAngles(Vec3(0.0f, 30.0f, 0.0f));
        field = &scene().CreateObject("PlayField", &desk.transform());
        field->transform().SetLocalPosition(FIELD_REST);

        GameObject& eye = scene().CreateObject("GameCamera");
        gameCamera = &eye.AddComponent<Camera>();
        GameObject& seer = scene().CreateObject("PremonitionCamera");
        seer.transform().SetLocalPosition(Vec3(0.0f, 4.0f, 3.0f));
        premonitionCamera = &seer.AddComponent<Camera>();
        look = &seer.AddComponent<RenderSettings>();
        // Left inactive so that the game camera has the view until PremonitionSequence switches
        // this one on.
        seer.SetActive(false);
        // The true skips the fitting at start, so the 80 degrees found at the end of the
        // premonition must have been set by the sequence.
        cameraController = &eye.AddComponent<CameraController>(CameraController::Setup{true, gameCamera, nullptr});
        topUI = &scene().CreateObject("TopUI");
        quit = &scene().CreateObject("Quit");

        CinematicController::Setup setup;
        setup.lanternObject = lanternObject;
        setup.scaleObject = scaleObject;
        setup.playFieldObject = field;
        setup.premonitionCamera = premonitionCamera;
        setup.gameCamera = gameCamera;
        setup.ppVolume = look;
        setup.lantern = lantern;
        setup.scale = scale;
        setup.topLeftUI = topUI;
        setup.quitButton = quit;
        setup.cameraController = cameraController;
        cinematic = &scene().CreateObject("Cinematics").AddComponent<CinematicController>(std::move(setup));
        scene().EndBuild();
        engine().StepFrames(1);
    }

    GameManager* gameManager = nullptr;
    GameObject* lanternObject = nullptr;
    GameObject* needle = nullptr;
    LanternBehavior* lantern = nullptr;
    GameObject* scaleObject = nullptr;
    ScaleBehavior* scale = nullptr;
    GameObject* field = nullptr;
    Camera* gameCamera = nullptr;
    Camera* premonitionCamera = nullptr;
    RenderSettings* look = nullptr;
    CameraController* cameraController = nullptr;
    GameObject* topUI = nullptr;
    GameObject* quit = nullptr;
    CinematicController* cinematic = nullptr;
};

TEST(PremonitionExposure, BlindingThenPulsingThenBlinding) {
    struct Case {
        float t, exposure;
    };
    // The first and last half second follow 1 + 9 * (1 - t / 0.5)^2, with t counted from the
    // nearer end: at 0.25 that is 1 + 9 * 0.25 = 3.25. Between them the cases fit 0.5 + 0.5 *
    // sin(5 * pi * t), which is 1 at 0.5 and at 4.5, so the parts meet without a jump.
    for (const Case c : {Case{0.0f, 10.0f}, Case{0.25f, 3.25f}, Case{0.5f, 1.0f}, Case{0.6f, 0.5f + 0.5f * std::sin(9.4247784f)},
                         Case{1.0f, 0.5f}, Case{4.5f, 1.0f}, Case{4.75f, 3.25f}, Case{5.0f, 10.0f}}) {
        EXPECT_NEAR(CinematicController::PremonitionExposure(c.t), c.exposure, 1e-4f) << "at " << c.t;
    }
}

TEST_F(CinematicTest, TheOpeningRaisesThePiecesAndHidesTheInterface) {
    cinematic->IntroSetup();
    EXPECT_EQ(lanternObject->transform().Position(), LANTERN_REST + Vec3(0, 8, 0));
    EXPECT_EQ(scaleObject->transform().Position(), SCALE_REST + Vec3(0, 8, 0));
    // The play field rises in its own parent's up, which is the desk's.
    EXPECT_EQ(field->transform().LocalPosition(), FIELD_REST + Vec3(0, 8, 0));
    EXPECT_FALSE(topUI->ActiveSelf());
    EXPECT_FALSE(quit->ActiveSelf());
}

TEST_F(CinematicTest, LanternAndScaleFallLandShakeAndComeToRest) {
    cinematic->IntroSetup();
    cinematic->StartRoutine(cinematic->LanternIntro());
    cinematic->StartRoutine(cinematic->ScaleIntro());
    // StartRoutine runs a routine up to its first wait at once, so the needle has moved before any
    // frame is stepped.
    EXPECT_FLOAT_EQ(needle->transform().LocalPosition().x, 0.02f);
    // Eight units at ten a second.
    engine().StepSeconds(0.7f);
    // After 0.7 s about seven of the eight units are behind it, leaving one above the rest height.
    EXPECT_GT(lanternObject->transform().Position().y, LANTERN_REST.y + 0.5f);
    float lowest = 1e9f;
    // The height is read on every frame, as a dip below the rest height could be over by the time
    // the shake ends.
    for (int i = 0; i < 20; ++i) {
        engine().StepFrames(1);
        lowest = std::min(lowest, lanternObject->transform().Position().y);
    }
    EXPECT_FLOAT_EQ(lowest, LANTERN_REST.y);  // it lands, never below its place
    EXPECT_FLOAT_EQ(scale->NeedleGoal(), 359.9f * 0.1f);  // the landing kicks the needle
    engine().StepSeconds(0.5f);
    EXPECT_EQ(lanternObject->transform().Position(), LANTERN_REST);
    EXPECT_EQ(scaleObject->transform().Position(), SCALE_REST);
    EXPECT_FLOAT_EQ(scale->NeedleGoal(), 0.0f);
}

TEST_F(CinematicTest, ThePlayFieldDropSettlesOnItsPlace) {
    field->transform().SetLocalPosition(FIELD_REST + Vec3(0, 8, 0));
    RoutineHandle drop = cinematic->StartRoutine(cinematic->PlayFieldDrop());
    engine().StepSeconds(0.4f);
    EXPECT_TRUE(drop.IsRunning());
    const float halfway = field->transform().LocalPosition().y - FIELD_REST.y;
    EXPECT_GT(halfway, 1.0f);
    EXPECT_LT(halfway, 6.0f);
    float lowest = 1e9f;
    // The frame cap makes a drop that never settles fail the check below instead of hanging the
    // run.
    for (int i = 0; i < 300 && drop.IsRunning(); ++i) {
        engine().StepFrames(1);
        lowest = std::min(lowest, field->transform().LocalPosition().y);
    }
    EXPECT_FALSE(drop.IsRunning());
    EXPECT_NEAR(field->transform().LocalPosition().y, FIELD_REST.y, 0.01f);
    EXPECT_GT(lowest, FIELD_REST.y - 0.01f);  // no bounce through the desk
}

TEST_F(CinematicTest, TheFieldOfViewWidensOverSevenSeconds) {
    cinematic->StartRoutine(cinematic->CameraFOVRoutine());
    engine().StepSeconds(3.5f);
    // 62.5 at half time and 75 at the end is what an even widening from 50 gives.
    EXPECT_NEAR(gameCamera->fieldOfView, 62.5f, 0.1f);
    engine().StepSeconds(4.0f);
    EXPECT_GT(gameCamera->fieldOfView, 74.8f);
    EXPECT_LE(gameCamera->fieldOfView, 75.0f);
}

TEST_F(CinematicTest, ThePremonitionLendsItsViewForFiveSeconds) {
    Prefs::SetFloat(CameraController::FOV_PREF, 80.0f);
    // IntroSetup hides the interface first, so seeing it active at the end shows that the sequence
    // brought it back.
    cinematic->IntroSetup();
    cinematic->StartRoutine(cinematic->PremonitionSequence());
    EXPECT_TRUE(premonitionCamera->gameObject().ActiveSelf());
    EXPECT_FALSE(gameCamera->Enabled());
    EXPECT_EQ(Camera::Main(), premonitionCamera);
    EXPECT_NEAR(look->post.postExposure, 10.0f, 1e-4f);
    engine().StepSeconds(2.5f);
    // At 2.5 s the pulse is at its peak of 1. It beats 2.5 times a second, so being a frame early
    // or late shows, hence the wide tolerance.
    EXPECT_NEAR(look->post.postExposure, CinematicController::PremonitionExposure(2.5f), 0.3f);
    EXPECT_NEAR(premonitionCamera->transform().LocalPosition().z, 3.0f - 1.25f * 0.5f, 0.02f);
    // This makes 5.05 s in all, just past the five the sequence lasts.
    engine().StepSeconds(2.55f);
    EXPECT_FALSE(premonitionCamera->gameObject().ActiveSelf());
    EXPECT_TRUE(gameCamera->Enabled());
    EXPECT_TRUE(topUI->ActiveSelf());
    EXPECT_TRUE(quit->ActiveSelf());
    EXPECT_FLOAT_EQ(gameCamera->fieldOfView, 80.0f);  // fitted again at the end
    EXPECT_GT(look->post.postExposure, 9.0f);          // and the exposure stays where it rose
}

}  // namespace
