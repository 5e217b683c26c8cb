// A shattered plate's pieces: the burst pushes only the pieces near its
// centre, each piece lies a second, fades out and is gone.
#include "presentation/GibSingle.h"
#include "presentation/GibberBehavior.h"
#include "tests/physics/PhysicsFixture.h"

#include "engine/core/Scene.h"
#include "engine/scene/MeshRenderer.h"

#include <algorithm>
#include <vector>

using namespace lex;
using lex::test::PhysicsTest;

namespace {

class GibTest : public PhysicsTest {
protected:
    // A weightless piece at a local position under the burst's root.
    Rigidbody& Piece(GameObject& root, const Vec3& local) {
        GameObject& piece = scene().CreateObject("Shard", &root.transform());
        piece.transform().SetLocalPosition(local);
        piece.AddComponent<BoxCollider>(Vec3(0.1f));
        auto& body = piece.AddComponent<Rigidbody>(1.0f);
        body.SetUseGravity(false);
        return body;
    }
};

}  // namespace

TEST_F(GibTest, BurstPushesOnlyPiecesWithinItsRadiusAwayFromTheCentre) {
    GameObject& root = scene().CreateObject("Shards");
    root.transform().SetPosition(Vec3(3, 2, 0));
    Rigidbody& near = Piece(root, Vec3(0.2f, 0, 0));
    Rigidbody& behind = Piece(root, Vec3(0, 0, 0.3f));
    Rigidbody& far = Piece(root, Vec3(-0.9f, 0, 0));
    GibberBehavior::Setup setup;
    setup.expOrigin = Vec3(0, 0, -0.1f);
    setup.gibs = {near, behind, far};
    root.AddComponent<GibberBehavior>(std::move(setup));

    Steps(2);

    EXPECT_GT(near.Velocity().x, 0.5f);
    EXPECT_GT(near.Velocity().z, 0.0f);  // away from a centre slightly behind it
    EXPECT_GT(behind.Velocity().z, 0.5f);
    EXPECT_NEAR(behind.Velocity().x, 0.0f, 1e-3f);
    // The nearer piece gets the harder push.
    EXPECT_GT(glm::length(near.Velocity()), glm::length(behind.Velocity()));
    EXPECT_LT(glm::length(far.Velocity()), 1e-4f);
}

TEST_F(GibTest, PieceLiesThenFadesOutAndIsDestroyed) {
    GameObject& piece = scene().CreateObject("Shard");
    auto& renderer = piece.AddComponent<MeshRenderer>();
    Ref<GibSingle> gib = piece.AddComponent<GibSingle>(renderer);
    const float stepsPerSecond = 1.0f / Clock::FIXED_DELTA;

    Steps(static_cast<int>(GibSingle::LIFE_TIME * stepsPerSecond) - 2);
    ASSERT_TRUE(gib);
    EXPECT_EQ(renderer.material.Blend(), BlendMode::Opaque);
    EXPECT_FLOAT_EQ(renderer.material.GetColor("_Color").a, 1.0f);

    Steps(static_cast<int>(GibSingle::FADE_TIME * 0.5f * stepsPerSecond) + 2);
    ASSERT_TRUE(gib);
    EXPECT_EQ(renderer.material.Blend(), BlendMode::Alpha);
    const Color halfway = renderer.material.GetColor("_Color");
    EXPECT_GT(halfway.a, 0.25f);  // about half way, give or take the frame the wait ends on
    EXPECT_LT(halfway.a, 0.75f);
    EXPECT_FLOAT_EQ(halfway.r, 1.0f);  // fades in white

    Steps(static_cast<int>(GibSingle::FADE_TIME * stepsPerSecond));
    EXPECT_FALSE(gib);
    EXPECT_EQ(scene().Find("Shard"), nullptr);
}

TEST_F(GibTest, EachPieceIsTiltedSlightlyAndDifferently) {
    std::vector<Vec3> tilts;
    for (int i = 0; i < 8; ++i) {
        GameObject& piece = scene().CreateObject("Shard");
        piece.AddComponent<GibSingle>(piece.AddComponent<MeshRenderer>());
        Vec3 tilt = piece.transform().EulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            // Euler angles come back in [0, 360): a small negative tilt reads near 360.
            if (tilt[axis] > 180.0f) tilt[axis] -= 360.0f;
            EXPECT_LE(std::abs(tilt[axis]), GibSingle::MAX_TILT * 1.5f) << "piece " << i << ", axis " << axis;
        }
        // Tilted at all: a piece left upright would lie flat like every other.
        EXPECT_GT(std::max({std::abs(tilt.x), std::abs(tilt.y), std::abs(tilt.z)}), 0.02f) << "piece " << i;
        for (const Vec3& other : tilts) EXPECT_GT(glm::length(tilt - other), 0.01f) << "piece " << i << " repeats a tilt";
        tilts.push_back(tilt);
    }
}
