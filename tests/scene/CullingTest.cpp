// What the camera cannot see is neither drawn nor lit, and what only
// animates a look rests while unseen.
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/SceneLights.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SceneGatherer.h"
#include "engine/scene/SpriteRenderer.h"
#include "testkit/TempDir.h"
#include "tests/core/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>

using namespace lex;

namespace {

// A camera at the origin looking down -Z, 60 degrees each way (aspect 1):
// at 10 units away the view is 5.77 units either side of the axis.
class CullingTest : public test::EngineTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since the next line already needs a scene to put the camera
        // in.
        EngineTest::SetUp();
        auto& camera = World().CreateObject("eye").AddComponent<Camera>();
        camera.fieldOfView = 60.0f;
        camera.farClip = 100.0f;
    }

    Scene& World() { return scene(); }

    MeshRenderer& Cube(const Vec3& at, float size = 2.0f, Transform* parent = nullptr) {
        GameObject& o = World().CreateObject("cube", parent);
        o.transform().SetLocalPosition(at);
        // One mesh with edges of length 1 is shared by every cube, so the scale set below is the
        // edge length: the default size of 2 reaches 1 unit from the centre on each side. The
        // cases below rely on that.
        static const MeshPtr cube = std::make_shared<Mesh>(MeshFactory::Box(Vec3(1.0f)));
        auto& renderer = o.AddComponent<MeshRenderer>(cube, Material());
        o.transform().SetLocalScale(Vec3(size));
        return renderer;
    }

    // Refills the one shared frame and also settles what SeenLastFrame answers for the components
    // in the scene. The returned reference is to that same frame, so the next call overwrites what
    // an earlier one returned.
    const RenderFrame& Gather() {
        gatherer.Gather(World(), frame, 1.0f);
        return frame;
    }

    // A draw is matched by the address of the renderer's own material, which tells apart cubes
    // that share a mesh, and by its current matrix. Call Gather after any move and before this: a
    // frame from before the move holds the old matrix and would read as not drawn.
    bool Drawn(const MeshRenderer& renderer) {
        const Mat4& model = renderer.transform().LocalToWorld();
        for (const MeshDraw& draw : frame.meshes) {
            if (draw.material == &renderer.material && draw.model == model) return true;
        }
        return false;
    }

    // Kept for the whole test, so a second Gather runs on a gatherer that has already seen the
    // scene once. The tests that move, hide or destroy things depend on this.
    SceneGatherer gatherer;
    RenderFrame frame;
};

TEST_F(CullingTest, WhatLiesWhollyOutsideTheViewIsNotDrawn) {
    struct Case {
        const char* what;
        Vec3 at;
        bool drawn;
    };
    // The cubes reach 1 unit around their centre. At 6.5 to the side the near half starts at 5.5,
    // inside the edge at 5.77; at 12 up the lowest point is 11, while the view at the cube's back
    // face (11 away) is only 6.35 high. The one at z 0.5 has its front face at -0.5, ahead of the
    // eye.
    const Case cases[] = {
        {"ahead", Vec3(0, 0, -10), true},
        {"behind the camera", Vec3(0, 0, 10), false},
        {"far to the side", Vec3(30, 0, -10), false},
        {"above the view", Vec3(0, 12, -10), false},
        {"past the far plane", Vec3(0, 0, -150), false},
        // Its centre is outside (the edge is at 5.77), its side inside.
        {"across the right edge", Vec3(6.5f, 0, -10), true},
        {"across the lower edge", Vec3(0, -6.5f, -10), true},
        {"across the near plane", Vec3(0, 0, 0.5f), true},
    };
    // All cubes stand in the scene together and one Gather judges them, so cubes[i] must stay in
    // step with cases[i].
    std::vector<MeshRenderer*> cubes;
    for (const Case& c : cases) cubes.push_back(&Cube(c.at));
    Gather();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Drawn(*cubes[i]), cases[i].drawn) << cases[i].what;
        EXPECT_EQ(cubes[i]->SeenLastFrame(), cases[i].drawn) << cases[i].what;
    }
}

TEST_F(CullingTest, BoundsFollowAMovedTurnedOrScaledTransform) {
    MeshRenderer& moved = Cube(Vec3(0, 0, -10));
    // Gathering before the move matters: the cube has then been judged once at its old place, and
    // bounds kept from that frame would show up as a wrong answer in the next.
    Gather();
    ASSERT_TRUE(Drawn(moved));
    moved.transform().SetPosition(Vec3(40, 0, -10));
    Gather();
    EXPECT_FALSE(Drawn(moved)) << "moved out of the view";

    // A mesh off its pivot: turned, its bulk swings into the view.
    GameObject& arm = World().CreateObject("arm");
    arm.transform().SetPosition(Vec3(0, 0, -10));
    Mesh offset = MeshFactory::Box(Vec3(2.0f));
    // The box now spans x 19 to 21 from its pivot, far outside the view although the pivot itself
    // is on the axis. After the turn it lies around z -30, still short of the far plane at 100.
    for (Vec3& p : offset.positions) p.x += 20.0f;
    MeshRenderer& turned = arm.AddComponent<MeshRenderer>(std::make_shared<Mesh>(offset), Material());
    Gather();
    ASSERT_FALSE(Drawn(turned));
    arm.transform().SetLocalEulerAngles(Vec3(0, 90, 0));  // local +X now points along -Z
    Gather();
    EXPECT_TRUE(Drawn(turned)) << "turned into the view";

    MeshRenderer& grown = Cube(Vec3(12, 0, -10), 1.0f);
    Gather();
    ASSERT_FALSE(Drawn(grown));
    // At size 1 the cube began at x 11.5. At 14 it reaches 7 units from its centre, so it begins
    // at x 5, inside the edge at 5.77.
    grown.transform().SetLocalScale(Vec3(14.0f));
    Gather();
    EXPECT_TRUE(Drawn(grown)) << "scaled up across the edge";

    // Through a parent: the child's placement changes with it.
    GameObject& holder = World().CreateObject("holder");
    MeshRenderer& carried = Cube(Vec3(0, 0, -10), 2.0f, &holder.transform());
    Gather();
    ASSERT_TRUE(Drawn(carried));
    // Only the parent moves; the child's local position stays at z -10 and its world position
    // becomes z 40.
    holder.transform().SetPosition(Vec3(0, 0, 50));
    Gather();
    EXPECT_FALSE(Drawn(carried)) << "carried behind the camera by its parent";
}

TEST_F(CullingTest, NewAndDestroyedRenderersAreFollowedFrameToFrame) {
    // A gather of the scene without any cube, so that the one added next has to be picked up by a
    // gatherer already in use.
    Gather();
    MeshRenderer& late = Cube(Vec3(0, 0, -10));
    Gather();
    EXPECT_TRUE(Drawn(late));
    late.gameObject().SetActive(false);
    Gather();
    EXPECT_TRUE(frame.meshes.empty());
    World().Destroy(late.gameObject());
    // After this frame the renderer may be gone, so the check below looks at the frame's list and
    // no longer touches the reference. The cube was the only mesh, hence an empty list.
    engine().Frame();
    Gather();
    EXPECT_TRUE(frame.meshes.empty());
}

TEST_F(CullingTest, LightsThatCannotReachTheViewAreLeftOutAndNotChosen) {
    Cube(Vec3(0, 0, -10));
    // The return type is spelled out because a lambda would otherwise deduce a plain Light and
    // return a copy, and the flags read later would not be those of the light in the scene.
    const auto lamp = [&](const char* name, const Vec3& at, float range) -> Light& {
        GameObject& o = World().CreateObject(name);
        o.transform().SetPosition(at);
        auto& light = o.AddComponent<Light>();
        light.range = range;
        return light;
    };
    Light& behindFar = lamp("far behind", Vec3(0, 0, 60), 10.0f);
    // From z 3 a range of 15 reaches z -12, past the cube at -10. The lamp at z 60 reaches only to
    // z 50, still behind the eye, and the one at x 60 only to x 52.
    Light& behindNear = lamp("behind, reaching the cube", Vec3(0, 0, 3), 15.0f);
    Light& aside = lamp("aside, out of reach", Vec3(60, 0, -10), 8.0f);
    Light& sun = lamp("sun", Vec3(500, 0, 0), 1.0f);
    // A directional light has no place to be out of reach of, so neither 500 units of distance nor
    // a range of 1 may drop it.
    sun.type = Light::Type::Directional;
    Gather();
    ASSERT_EQ(frame.pointLights.size(), 1u);
    EXPECT_EQ(frame.pointLights[0].position, Vec3(0, 0, 3));
    EXPECT_EQ(frame.directionalLights.size(), 1u);
    EXPECT_FALSE(behindFar.SeenLastFrame());
    EXPECT_TRUE(behindNear.SeenLastFrame());
    EXPECT_FALSE(aside.SeenLastFrame());

    // The renderer's choice among the lights of a hand-made frame: only those that reach.
    RenderFrame made;
    made.pointLights = {{Vec3(0, 0, -10), Color(1.0f), 1.0f, 5.0f}, {Vec3(0, 0, -40), Color(1.0f), 3.0f, 5.0f}};
    SceneLights lights;
    lights.Gather(made);
    // The two lights are 2 and 28 units from the point asked about, so just the first reaches it.
    // The choice holds indices into the frame's pointLights, which is why 0 is expected below.
    const SceneLights::Choice choice = lights.Choose(Vec3(0, 0, -12), 1.0f);
    ASSERT_EQ(choice.count, 1);
    EXPECT_EQ(choice.lights[0], 0);
}

TEST_F(CullingTest, UnseenSparksRestAndCatchUpWhenSeenAgain) {
    GameObject& torch = World().CreateObject("torch");
    torch.transform().SetPosition(Vec3(0, 0, 30));  // behind the camera
    auto& sparks = torch.AddComponent<ParticleEffect>();
    sparks.settings.lifetime = Vec2(1.0f, 1.0f);
    sparks.settings.speed = Vec2(0.1f, 0.1f);
    // With a lifetime of exactly 1 second, 20 sparks a second settle at 20 alive. The low speed
    // keeps each within 0.1 units of its birthplace, so the effect stays clearly on one side of
    // the view's edge.
    sparks.SetFloat("SpawnRate", 20.0f);
    engine().StepFrames(2);
    Gather();
    ASSERT_FALSE(sparks.SeenLastFrame());
    // The count is noted rather than taken as zero, because the two frames before the first Gather
    // ran while the effect still counted as seen.
    const int resting = sparks.ParticleCount();
    // Two seconds are twice the lifetime: an effect that kept running would have reached its full
    // 20 by then.
    engine().StepSeconds(2.0f);
    EXPECT_EQ(sparks.ParticleCount(), resting) << "unseen, it rests";

    torch.transform().SetPosition(Vec3(0, 0, -10));
    Gather();
    ASSERT_TRUE(sparks.SeenLastFrame());
    // One frame alone could not spawn 20 sparks at this rate, so the count shows that the missed
    // time was made up for.
    engine().Frame();
    EXPECT_NEAR(sparks.ParticleCount(), 20, 2) << "a lifetime's worth, as if it had never rested";

    // A burst runs out unseen, so nothing waiting for it to end waits for ever.
    GameObject& puff = World().CreateObject("puff");
    puff.transform().SetPosition(Vec3(0, 0, 30));
    auto& burst = puff.AddComponent<ParticleEffect>();
    burst.settings = ParticleEffect::Settings::Burst(10, 0.5f, Vec2(0.5f, 0.5f), Vec2(0.1f, 0.1f), Vec2(0.05f, 0.05f), 30.0f);
    burst.Play();
    Gather();
    ASSERT_FALSE(burst.SeenLastFrame());
    engine().StepSeconds(1.0f);
    EXPECT_FALSE(burst.IsAlive());
}

TEST_F(CullingTest, WhatLiesWhollyBehindAnOccluderIsNotDrawn) {
    // A wall 12 wide, 8 tall across the view 8 units ahead.
    GameObject& wallObject = World().CreateObject("wall");
    wallObject.transform().SetPosition(Vec3(0, 0, -8));
    MeshRenderer& wall =
        wallObject.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshFactory::Box(Vec3(12, 8, 0.5f))), Material());
    MeshRenderer& behind = Cube(Vec3(0, 0, -20));
    // The wall's front face is 7.75 away and 4 high above the axis, so at 20 units its shadow ends
    // near 10.3. This cube spans 9.3 to 11.3 and shows above it, within the view's edge at 11.5.
    MeshRenderer& peeking = Cube(Vec3(0, 10.3f, -20));  // the top edge of its shadow runs through it
    MeshRenderer& before = Cube(Vec3(0, 0, -5));
    GameObject& torch = World().CreateObject("torch");
    torch.transform().SetPosition(Vec3(0, 1, -20));
    SpriteRenderer& flame = torch.AddComponent<SpriteRenderer>();
    Gather();
    // The same scene with the flag off is the control: it proves that the wall, and not the view,
    // hides the cube afterwards.
    EXPECT_TRUE(Drawn(behind)) << "no occluder unless the wall says so";
    wall.occluder = true;
    Gather();
    EXPECT_TRUE(Drawn(wall));
    EXPECT_FALSE(Drawn(behind));
    EXPECT_FALSE(behind.SeenLastFrame());
    EXPECT_TRUE(Drawn(peeking));
    EXPECT_TRUE(Drawn(before));
    EXPECT_FALSE(flame.SeenLastFrame());
    EXPECT_TRUE(frame.sprites.empty());

    // Turned edge-on, it hides nothing behind it.
    wallObject.transform().SetLocalEulerAngles(Vec3(0, 90, 0));
    Gather();
    EXPECT_TRUE(Drawn(behind));
    // With the eye inside it, neither.
    wallObject.transform().SetLocalEulerAngles(Vec3(0));
    // The wall is 0.5 deep, so it now spans z -0.15 to 0.35 with the eye at 0 between its faces.
    wallObject.transform().SetPosition(Vec3(0, 0, 0.1f));
    behind.transform().SetPosition(Vec3(0, 0, -8));
    Gather();
    EXPECT_TRUE(Drawn(behind));
}

// Rests while its light is unseen, as the flames' flicker does.
class Breather : public Component {
public:
    // Not owned, and read without a check, so it must be set before the first Update.
    Light* light = nullptr;
    int breaths = 0;
    void Update() override {
        if (!light->SeenLastFrame()) {
            Rest();
            // A resting component gets no Update in which to notice the light again, so it has to
            // ask the light to wake it. It asks anew each time it goes to rest.
            light->WakeWhenSeen(*this);
            return;
        }
        ++breaths;
    }
};

TEST_F(CullingTest, WhatRestsWhileUnseenIsWokenWhenSeen) {
    Cube(Vec3(0, 0, -10));
    GameObject& holder = World().CreateObject("torch");
    holder.transform().SetPosition(Vec3(0, 0, 60));
    auto& light = holder.AddComponent<Light>();
    light.range = 5.0f;
    auto& breather = holder.AddComponent<Breather>();
    breather.light = &light;
    engine().StepFrames(2);
    EXPECT_EQ(breather.breaths, 2) << "seen until a drawn frame says otherwise";
    Gather();
    engine().StepFrames(3);
    EXPECT_TRUE(breather.IsResting());
    EXPECT_EQ(breather.breaths, 2);
    holder.transform().SetPosition(Vec3(0, 0, -12));
    Gather();
    // No engine frame has run since the move: the Gather itself does the waking.
    EXPECT_FALSE(breather.IsResting());
    engine().StepFrames(2);
    EXPECT_EQ(breather.breaths, 4);
}

TEST(SeenByCameraTest, AHeadlessRunThatSeesNothingCountsNothingSeen) {
    // Declared before the engine so that it is destroyed after it, while the save folder lies
    // inside.
    test::TempDir folder;
    EngineOptions options;
    options.headless = true;
    options.headlessSeesNothing = true;
    options.saveDir = folder.Path() / "save";
    Engine blind(options);
    GameObject& holder = blind.ActiveScene().CreateObject("torch");
    // Asked before any frame or gather: with this option a component starts out unseen, where
    // otherwise it counts as seen until a gather says no.
    EXPECT_FALSE(holder.AddComponent<Light>().SeenLastFrame());
    EXPECT_FALSE(holder.AddComponent<SpriteRenderer>().SeenLastFrame());
}

TEST_F(CullingTest, SpritesOutsideTheViewAreNotDrawn) {
    const auto sprite = [&](const Vec3& at) -> SpriteRenderer& {
        GameObject& o = World().CreateObject("sprite");
        o.transform().SetPosition(at);
        return o.AddComponent<SpriteRenderer>();
    };
    SpriteRenderer& ahead = sprite(Vec3(0, 0, -10));
    SpriteRenderer& behind = sprite(Vec3(0, 0, 10));
    SpriteRenderer& edge = sprite(Vec3(6.0f, 0, -10));  // its centre outside (5.77), its left half in
    Gather();
    // The count shows that one sprite was left out of the list, the flags below which one.
    EXPECT_EQ(frame.sprites.size(), 2u);
    EXPECT_TRUE(ahead.SeenLastFrame());
    EXPECT_FALSE(behind.SeenLastFrame());
    EXPECT_TRUE(edge.SeenLastFrame());
}

}  // namespace
