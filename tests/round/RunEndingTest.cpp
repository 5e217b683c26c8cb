// The escape finale and the fades round it, played by a director that is
// not running a round: what is recorded, how the camera stand flies, how the
// controls and the save icon fade. (The game over and the board of DEAD are
// played in the run scene's tests.)
#include "RoundFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"

#include <cmath>

namespace lex::test {
namespace {

const Vec3 GOAL{0.0f, 2.0f, -30.0f};

class RunEndingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetConsoleLevel(LogLevel::Error);
        stand = &scene().CreateObject("CameraStand");
        stand->transform().SetLocalEulerAngles(Vec3(10.0f, 20.0f, 0.0f));
        controls = &scene().CreateObject("Controls").AddComponent<CanvasGroup>();
        icon = &scene().CreateObject("SaveIcon").AddComponent<UiImage>();
        icon->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
        GameManager::Setup setup = GameManager::Passive();
        setup.motion.cameraStand = *stand;
        setup.uiCanvasGroup = controls;
        setup.saveIcon = icon;
        gm = &scene().CreateObject("Run").AddComponent<GameManager>(std::move(setup));
        engine().Frame();
    }

    GameObject* stand = nullptr;
    CanvasGroup* controls = nullptr;
    UiImage* icon = nullptr;
    GameManager* gm = nullptr;
};

TEST_F(RunEndingTest, TheEscapeRecordsAFinishedRunAndFliesTheStandToTheDoor) {
    const std::size_t cellsBefore = gm->Record().run.VictoryLevelStatuses.size();
    gm->MoveCameraToFinale(GOAL);
    EXPECT_TRUE(gm->PlayerIsDead);
    EXPECT_TRUE(gm->PlayCredits());
    EXPECT_TRUE(gm->LoadToVictoryScreen());
    EXPECT_FALSE(gm->IsGameTimerRunning());
    EXPECT_EQ(gm->Record().run.VictoryLevelStatuses.size(), cellsBefore + 1);  // the cell is closed
    const float startDistance = glm::length(stand->transform().Position() - GOAL);
    engine().StepSeconds(RunEnding::FINALE_FLIGHT_TIME);
    // Seven seconds of a five-second spring: most of the way, not there.
    const float left = glm::length(stand->transform().Position() - GOAL);
    EXPECT_LT(left, startDistance * 0.5f);
    EXPECT_GT(left, 0.01f);
    EXPECT_GT(std::abs(stand->transform().LocalRotation().w), 0.9999f);  // turned straight
}

// The door hands in its camera point: the stand is carried by it and ends
// the flight looking the way the point looks, whatever way it faced before.
TEST_F(RunEndingTest, TheFlightToAScenePointTurnsTheStandToThePointsFacing) {
    GameObject& point = scene().CreateObject("FinalePoint");
    point.transform().SetPosition(GOAL);
    point.transform().SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    const Vec3 startAt = stand->transform().Position();
    gm->MoveCameraToFinale(point);
    EXPECT_EQ(stand->transform().Parent(), &point.transform());
    EXPECT_LT(glm::length(stand->transform().Position() - startAt), 1e-2f) << "it starts where it was";
    engine().StepSeconds(RunEnding::FINALE_FLIGHT_TIME);
    EXPECT_GT(glm::dot(stand->transform().Forward(), point.transform().Forward()), 0.999f);
    EXPECT_LT(glm::length(stand->transform().Position() - GOAL), glm::length(startAt - GOAL) * 0.5f);
    EXPECT_TRUE(gm->PlayCredits());
}

// Carried by a point that faces far from where the stand looks, the stand
// turns to it the short way: ever nearer, never rolling over.
TEST_F(RunEndingTest, TheFlightTurnsTheStandTheShortWayRound) {
    struct Case {
        Vec3 pointEuler, standEuler;  // degrees, in the world
    };
    const Case cases[] = {
        {Vec3(-7.5f, 135.0f, 0.0f), Vec3(-20.0f, -10.0f, 0.0f)},
        {Vec3(0.0f, -90.0f, 0.0f), Vec3(-25.0f, 60.0f, 0.0f)},
        {Vec3(10.0f, 170.0f, 0.0f), Vec3(-15.0f, -20.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        stand->transform().SetLocalEulerAngles(c.standEuler);
        GameObject& point = scene().CreateObject("FinalePoint");
        point.transform().SetPosition(GOAL);
        point.transform().SetLocalEulerAngles(c.pointEuler);
        gm->MoveCameraToFinale(point);
        const auto toRest = [&] {
            const Quat q = stand->transform().LocalRotation();
            return 2.0f * std::acos(std::min(std::abs(q.w), 1.0f));
        };
        float last = toRest();
        float lowestUp = 1.0f;
        for (int frame = 0; frame < 60 * 7; ++frame) {
            engine().Frame();
            const float now = toRest();
            // (a thousandth of a radian is what the angle's own rounding comes to near rest)
            if (now > last + 1e-3f) ADD_FAILURE() << c.pointEuler.y << ", frame " << frame << ": " << last << " -> " << now;
            last = now;
            lowestUp = std::min(lowestUp, glm::dot(stand->transform().Up(), Vec3(0, 1, 0)));
        }
        EXPECT_GT(lowestUp, 0.5f) << c.pointEuler.y << ": the view rolled over";
        EXPECT_LT(last, 0.01f) << c.pointEuler.y;
    }
}

TEST_F(RunEndingTest, TheControlsFadeOutOverASecond) {
    gm->HideUIFinale();
    engine().StepSeconds(0.5f);
    EXPECT_NEAR(controls->alpha, 0.5f, 0.05f);
    engine().StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(controls->alpha, 0.0f);
}

TEST_F(RunEndingTest, TheSaveIconShowsForTwoSecondsBetweenOneSecondFades) {
    gm->AutoSave();
    const struct {
        float at;     // seconds after the save began
        float alpha;  // the icon's opacity then
    } cases[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {2.9f, 1.0f}, {3.5f, 0.5f}, {4.2f, 0.0f}};
    float now = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at << " s");
        engine().StepSeconds(c.at - now);
        now = c.at;
        EXPECT_NEAR(icon->color.a, c.alpha, 0.05f);
    }
    EXPECT_FLOAT_EQ(icon->color.a, 0.0f);
}

}  // namespace
}  // namespace lex::test
