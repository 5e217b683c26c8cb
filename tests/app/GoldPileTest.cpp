// The scale as the desk builds it, on a desk, given a late round's gold at
// once: the pile holds exactly what was earned, nearly all of it in the pan
// (a heap that high sheds a few pieces over the rim onto the desk), the dial
// reads as it would without the pile, and the pieces freeze as they come to
// rest instead of all staying in the physics for seconds.
#include "app/templates/GaugeHud.h"
#include "app/templates/Gauges.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "powers/GoldPieceBehavior.h"
#include "powers/ScaleBehavior.h"
#include "tests/core/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace lex;

namespace {

class GoldPileTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().AddModule(std::make_unique<PhysicsWorld>());
        scene().CreateObject("Desk").AddComponent<PlaneCollider>();
        parts = Gauges::BuildScale(scene(), Vec3(0.3f, 0.0f, -0.2f), 25.0f, 1.0f, GaugeHud::Hud{});
        engine().StepFrames(1);
    }

    int AwakeGold() {
        int awake = 0;
        for (GoldPieceBehavior* piece : scene().FindObjectsOfType<GoldPieceBehavior>()) {
            if (const Rigidbody* body = piece->GetComponent<Rigidbody>(); body && !body->IsSleeping()) ++awake;
        }
        return awake;
    }

    Gauges::ScaleParts parts;
};

TEST_F(GoldPileTest, ALateRoundsGoldAllLiesFrozenInThePanAndTheDialReadsTheSame) {
    constexpr int PIECES = 84;
    ScaleBehavior& scale = *parts.scale;
    scale.UpdateNeedlePosition(0.4f);
    engine().StepSeconds(4.0f);
    const float reading = scale.NeedleAngle();

    scale.SpawnGoldPieces(PIECES);
    int mostAwake = 0;
    const int frames = static_cast<int>((0.25f * PIECES + GoldPieceBehavior::FREEZE_TIME + 0.5f) * 60.0f);
    for (int frame = 0; frame < frames; ++frame) {
        engine().StepFrames(1);
        mostAwake = std::max(mostAwake, AwakeGold());
    }
    // Pieces land every 0.1 to 0.25 s; kept for four seconds each, some twenty
    // were moving at once; frozen as they rest, about half that.
    EXPECT_LE(mostAwake, 15);

    EXPECT_EQ(scale.GoldPieceCount(), PIECES);
    EXPECT_EQ(scale.GoldLeftToSpawn(), 0);
    EXPECT_NEAR(scale.NeedleAngle(), reading, 0.5f);
    const std::vector<GoldPieceBehavior*> pile = scene().FindObjectsOfType<GoldPieceBehavior>();
    ASSERT_EQ(static_cast<int>(pile.size()), PIECES);
    const Transform& root = parts.root->transform();
    int inPan = 0;
    for (GoldPieceBehavior* piece : pile) {
        EXPECT_TRUE(piece->Frozen());
        // In the scale's own space: on the pan (its top at 1.16) within its rim (radius 0.5), or on the desk.
        const Vec3 at = root.InverseTransformPoint(piece->transform().Position());
        EXPECT_GT(at.y, 0.0f);
        EXPECT_LT(at.y, 1.8f);
        if (at.y > 1.15f && std::hypot(at.x, at.z) < 0.5f) ++inPan;
    }
    EXPECT_GE(inPan, PIECES * 4 / 5);
}

}  // namespace
