/*
 * Runs particle effects in a real engine and checks how many particles live, where they are and
 * what colour they are drawn in. Each test adds an effect to a fresh scene, sets its values, then
 * starts it with Play or places single particles with Emit. Time passes only through StepSeconds,
 * so counts and positions follow from rate, lifetime and seconds stepped.
 */
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SceneGatherer.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace lex;

namespace {
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineOptions options;
        // A fixed seed makes random choices repeat from run to run.
        options.seed = 3;
        options.saveDir = _temp.Path() / "save";
        engine = std::make_unique<Engine>(options);
    }
    // The engine goes before the folder that holds its save directory.
    void TearDown() override { engine.reset(); }
    test::TempDir _temp;
    std::unique_ptr<Engine> engine;
};
}  // namespace

TEST_F(SceneTest, ParticlesEmitByRateAndBurstAndPause) {
    GameObject& torch = engine->ActiveScene().CreateObject("torch");
    auto& fx = torch.AddComponent<ParticleEffect>();
    fx.settings.lifetime = Vec2(10.0f, 10.0f);
    fx.settings.bursts = {{0.0f, 20}};
    fx.SetFloat("SpawnRate", 30.0f);
    fx.Play();
    EXPECT_EQ(fx.ParticleCount(), 20);  // the burst at time 0
    engine->StepSeconds(1.0f);
    // The burst's 20 plus 30 a second for one second; with a lifetime of 10 none has died yet.
    EXPECT_NEAR(fx.ParticleCount(), 50, 1);
    fx.Pause();
    const Vec3 where = fx.Particles()[0].position;
    engine->StepSeconds(1.0f);
    EXPECT_EQ(fx.Particles()[0].position, where);
    fx.Resume();
    fx.Stop();
    const int before = fx.ParticleCount();
    engine->StepSeconds(0.5f);
    EXPECT_EQ(fx.ParticleCount(), before);  // stopping lets the living ones live on
    EXPECT_TRUE(fx.IsAlive());
    EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(SceneTest, NamedParametersReadBackAndShapeTheLook) {
    GameObject& glow = engine->ActiveScene().CreateObject("glow");
    auto& fx = glow.AddComponent<ParticleEffect>();
    fx.SetColor("GlyphColor", Color(0, 1, 0, 1));
    fx.SetColor("MultiplyColor", Color(0.5f, 0.5f, 0.5f, 1.0f));
    fx.SetFloat("FXIntensity", 2.0f);
    EXPECT_EQ(fx.GetColor("GlyphColor"), Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(fx.GetFloat("FXIntensity"), 2.0f);
    EXPECT_FALSE(fx.HasParameter("Nothing"));
    // Red comes out as 0.4 * 0.5 * 2 = 0.4.
    fx.SetColor("Color", Color(0.4f, 0.2f, 0.1f, 1.0f));
    fx.Emit(1);
    const auto& drawn = fx.DrawList();
    ASSERT_EQ(drawn.size(), 1u);
    // Colour times MultiplyColor times intensity (alpha kept; the particle is newborn).
    EXPECT_NEAR(drawn[0].color.r, 0.4f, 1e-5f);
    EXPECT_NEAR(drawn[0].color.a, 1.0f, 1e-5f);
}

TEST_F(SceneTest, GravityModPullsParticlesDown) {
    GameObject& dust = engine->ActiveScene().CreateObject("dust");
    auto& fx = dust.AddComponent<ParticleEffect>();
    fx.settings.speed = Vec2(0.0f, 0.0f);
    fx.settings.shapeRadius = 0.0f;
    // With no spawning, the emitted particle is the only one. It starts at rest, so its fall is
    // gravity's alone.
    fx.SetFloat("SpawnRate", 0.0f);
    fx.SetFloat("GravityMod", 1.0f);
    fx.Emit(1);
    engine->StepSeconds(0.5f);
    EXPECT_LT(fx.Particles()[0].position.y, -1.0f);  // about -9.81 * 0.5^2 / 2
}
