// The lantern: fuel states, the warning and the ticks, the refuel, relighting
// and the blue of stopped time.
#include "engine/scene/SpriteRenderer.h"
#include "powers/LanternBehavior.h"
#include "tests/presentation/SoundFixture.h"

#include <cmath>
#include <set>

using namespace lex;

namespace {

const Color LIGHT{1.0f, 0.6f, 0.3f, 1.0f};
constexpr float LIGHT_INTENSITY = 2.0f;
const Vec2 FLAME_SIZE{0.1f, 0.2f};
// Channels above 1 are intended; the stopped-time test multiplies this colour channel by channel.
const Color FLAME_COLOR{1.8f, 1.7f, 1.5f, 1.0f};

// Builds a lantern from bare parts in the scene and keeps a pointer to each part, so a test can
// drive LanternBehavior and read the effect straight from the needle, light, flame, glass, gauge
// and sound sources.
class LanternTest : public test::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        GameObject& root = scene().CreateObject("Lantern");
        needle = &scene().CreateObject("Needle", &root.transform());
        needle->AddComponent<MeshRenderer>();
        light = &root.AddComponent<Light>();
        light->color = LIGHT;
        // Colour and intensity are set before the lantern is added, since the tests take them as
        // its full-fuel defaults; a new lantern then turns the intensity down to 0.
        light->intensity = LIGHT_INTENSITY;
        GameObject& burner = scene().CreateObject("Flame", &root.transform());
        picture = &scene().CreateObject("FlamePicture", &burner.transform()).AddComponent<SpriteRenderer>();
        picture->size = FLAME_SIZE;
        picture->color = FLAME_COLOR;
        FlameSprite::Setup painted;
        painted.flame = picture;
        flame = &burner.AddComponent<FlameSprite>(std::move(painted));
        ignite = &scene().CreateObject("Ignite", &root.transform()).AddComponent<ParticleEffect>();
        glass = &scene().CreateObject("Glass", &root.transform()).AddComponent<MeshRenderer>();
        gauge = &scene().CreateObject("Gauge").AddComponent<UiImage>();
        loop = &Source("loop");
        shot = &Source("shot");
        tick = &Source("tick");
        tick->clip = Tone("tick", 20.0f);  // long, so each tick shows as a restart

        LanternBehavior::Setup setup;
        setup.needleObject = needle;
        setup.needleMin = Vec3(0.0f);
        // With the marks at 0 and 1 on x, the needle's local x reads directly as the fuel
        // fraction; the cursed mark stands at 0.8.
        setup.needleMax = Vec3(1.0f, 0.0f, 0.0f);
        setup.needleCursedMax = Vec3(0.8f, 0.0f, 0.0f);
        setup.uiHelper = gauge;
        setup.ambientLight = light;
        setup.flameFX = flame;
        setup.igniteFX = ignite;
        setup.cylinderRenderer = glass;
        setup.loopSource = loop;
        setup.oneShotSource = shot;
        setup.countdownSource = tick;
        setup.standardLoop = standard = Tone("standard", 5.0f);
        setup.chokeLoop = choke = Tone("choke", 5.0f);
        setup.igniteSound = Tone("ignite", 0.5f);
        setup.refuelSounds = {Tone("refuel", 0.5f)};
        setup.warningSounds = {Tone("warning", 0.5f)};
        lantern = &root.AddComponent<LanternBehavior>(std::move(setup));
        engine().StepFrames(1);
    }

    // A full refuel, as at a round start: it also clears the warning for the round.
    void Refuel(bool cursed = false) {
        lantern->StartRoutine(lantern->RefuelRoutine(cursed));
        // The longest refuel, from empty, takes 1.5 s, so 1.6 s is enough from any level.
        engine().StepSeconds(1.6f);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_FALSE(lantern->IsRefueling);
    }

    // Counts the ticks heard over some seconds while the fuel stays at fuelPct.
    int TicksOver(float seconds, float fuelPct) {
        int ticks = 0;
        float last = tick->PlaybackTime();
        // The state is read before the loop, so a tick already sounding on entry is not counted.
        bool was = tick->IsPlaying();
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            lantern->UpdateNeedlePosition(fuelPct);
            engine().StepFrames(1);
            const bool now = tick->IsPlaying();
            // A tick is either a source that starts playing or a playback position that jumps
            // back. The 20 s clip outlasts the windows used here, so a jump back means a restart
            // and not the clip's end.
            if (now && (!was || tick->PlaybackTime() < last)) ++ticks;
            was = now;
            last = tick->PlaybackTime();
        }
        return ticks;
    }

    Color Emission() const { return glass->material.GetColor("_EmissionColor"); }
    int Logs(const std::string& text) const {
        // Matches whole lines and counts over the whole test, so a second warning after another
        // refuel gives 2, not 1.
        return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const std::string& l) { return l == text; }));
    }

    GameObject* needle = nullptr;
    Light* light = nullptr;
    SpriteRenderer* picture = nullptr;
    FlameSprite* flame = nullptr;
    ParticleEffect* ignite = nullptr;
    MeshRenderer* glass = nullptr;
    UiImage* gauge = nullptr;
    AudioSource* loop = nullptr;
    AudioSource* shot = nullptr;
    AudioSource* tick = nullptr;
    std::shared_ptr<const AudioClip> standard, choke;
    LanternBehavior* lantern = nullptr;
};

// Alpha is not compared.
void ExpectColor(const Color& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST_F(LanternTest, ANewLanternStandsEmptyAndDark) {
    // An empty needle stands at 0.001 rather than 0, still under the 0.01 below which the fuel
    // test expects no light.
    EXPECT_FLOAT_EQ(needle->transform().LocalPosition().x, 0.001f);
    EXPECT_FLOAT_EQ(light->intensity, 0.0f);
    EXPECT_FLOAT_EQ(lantern->FlameSpawnRate(), 0.0f);
    EXPECT_FALSE(picture->visible);
    EXPECT_TRUE(lantern->NeedsReigniting());
    EXPECT_FALSE(loop->IsPlaying());
}

struct FuelCase {
    float fuel;
    const char* loopClip;  // "standard", "choke" or "" for silence
    // The lit cases follow fuel / 0.5, capped at 1: 0.2 gives 0.4 and 0.02 gives 0.04.
    float lightShare;      // of the default intensity
    float spawnRate;
    // A negative value marks the case where the glass must keep its previous colour.
    float emissionScale;   // times the glass's heat colour
};

TEST_F(LanternTest, EachFuelLevelSetsLoopLightFlameAndGlass) {
    Refuel();
    // The glow follows 2^(15k - 10): k = 1 gives 32, k = 0.8 gives 4 and k = 0.08 about 0.0022.
    // The spawn rate is ten times the light share but at least 1 while lit, so 0.02 gives 1 and
    // not 0.4. The levels fall from a full refuel, and the last one puts the lantern out.
    const FuelCase cases[] = {
        {0.5f, "standard", 1.0f, 10.0f, 32.0f},
        {0.2f, "choke", 0.4f, 4.0f, 4.0f},
        {0.02f, "choke", 0.04f, 1.0f, std::exp2(15.0f * 0.08f - 10.0f)},
        {0.005f, "", 0.0f, 0.0f, -1.0f},
    };
    const Vec3 heat(1.0f, 0.36f, 0.1f);
    for (const FuelCase& c : cases) {
        SCOPED_TRACE(c.fuel);
        const Color before = Emission();
        lantern->UpdateNeedlePosition(c.fuel);
        engine().StepFrames(1);
        EXPECT_FLOAT_EQ(needle->transform().LocalPosition().x, c.fuel);
        EXPECT_FLOAT_EQ(gauge->fillAmount, c.fuel);
        EXPECT_NEAR(light->intensity, std::max(c.lightShare * LIGHT_INTENSITY, c.fuel > 0.01f ? 0.05f : 0.0f), 1e-5f);
        EXPECT_FLOAT_EQ(lantern->FlameSpawnRate(), c.spawnRate);
        // The painted flame covers the rate's share of a full flame's area, and none when out.
        EXPECT_FLOAT_EQ(flame->Strength(), c.spawnRate / 10.0f);
        EXPECT_EQ(picture->visible, c.spawnRate > 0.0f);
        const float area = picture->size.x * picture->size.y / (FLAME_SIZE.x * FLAME_SIZE.y);
        // The 5 % margin leaves room for the flame's changing shape: a rate of 4 must cover 0.4 of
        // the full area, give or take 0.02.
        if (c.spawnRate > 0.0f) EXPECT_NEAR(area, c.spawnRate / 10.0f, 0.05f * c.spawnRate / 10.0f);
        if (c.emissionScale > 0.0f) {
            // The tolerance shrinks with the scale; a fixed 1e-3 would say little about the
            // faintest glow, whose red is only about 0.0022.
            ExpectColor(Emission(), heat * c.emissionScale, 1e-3f * c.emissionScale);
        } else {
            EXPECT_EQ(Emission(), before);  // out: the glass is left as it was
        }
        // No playing clip reads as an empty name, which is how the table writes silence.
        const std::string playing = loop->PlayingClip() ? loop->PlayingClip()->Name() : "";
        EXPECT_EQ(playing, c.loopClip);
    }
    EXPECT_TRUE(lantern->NeedsReigniting());
}

TEST_F(LanternTest, LowFuelWarnsOncePerRefuelAndTicksFasterNearTheEnd) {
    Refuel();
    EXPECT_EQ(TicksOver(2.0f, 0.6f), 0);
    // The ticks fall 1, 2 and 3 s after the warning, and the window closes in the middle of the
    // fourth wait.
    EXPECT_EQ(TicksOver(3.5f, 0.2f), 3);  // every second from the warning on
    EXPECT_EQ(Logs("Warning sound"), 1);
    // The wait under way ends at 4 s; from then on every half second below 5 %.
    EXPECT_EQ(TicksOver(2.6f, 0.04f), 5);
    // The window just counted ran from 3.5 to 6.1 s, with ticks at 4, 4.5, 5, 5.5 and 6 s.
    EXPECT_FLOAT_EQ(lantern->LowCountFrequency(), LanternBehavior::LOW_COUNT_FREQ_MAX);
    EXPECT_EQ(Logs("Warning sound"), 1);

    // Out: dark, silent, and the ticking is over.
    EXPECT_EQ(TicksOver(2.0f, 0.005f), 0);
    EXPECT_FALSE(lantern->IsTicking());

    // The next refuel lets the warning sound again.
    Refuel();
    // Long enough for the warning but too short for the first tick, so the count is not used.
    TicksOver(0.1f, 0.2f);
    EXPECT_EQ(Logs("Warning sound"), 2);
    lantern->StopLowCountdown();
    // The fuel is still low, yet a stopped countdown does not start again by itself in the same
    // round.
    EXPECT_EQ(TicksOver(2.0f, 0.2f), 0);
}

TEST_F(LanternTest, NoTicksWhileTimeIsStopped) {
    Refuel();
    TicksOver(0.1f, 0.2f);
    lantern->UpdateFlameColor(true);
    EXPECT_TRUE(flame->IsPaused());
    // Three seconds at this level would otherwise bring several ticks, so silence here is due to
    // the stopped time.
    EXPECT_EQ(TicksOver(3.0f, 0.2f), 0);
    lantern->UpdateFlameColor(false);
    EXPECT_FALSE(flame->IsPaused());
    // A lower bound, so the check does not depend on how far the current wait had run when time
    // stopped.
    EXPECT_GE(TicksOver(2.05f, 0.2f), 2);
}

// Stopped time burns the painted flame blue and holds it still, frame and
// shape; running time brings back its own colour and its licking.
TEST_F(LanternTest, StoppedTimeFreezesTheFlameBlue) {
    Refuel();
    lantern->UpdateNeedlePosition(0.6f);
    lantern->UpdateFlameColor(true);
    engine().StepFrames(1);
    // Channel by channel this is red 1.8 * 0 = 0, green 1.7 and blue 1.5 * 10 = 15.
    EXPECT_EQ(picture->color, FLAME_COLOR * Color(0.0f, 1.0f, 10.0f, 1.0f));
    const Vec4 frame = picture->uvRect;
    const Vec2 shape = picture->size;
    engine().StepSeconds(1.0f);
    EXPECT_EQ(picture->uvRect, frame);
    EXPECT_EQ(picture->size, shape);

    lantern->UpdateFlameColor(false);
    // The flame's colour is back without a frame in between, unlike the light, which fades over
    // BLUE_FADE_TIME.
    EXPECT_EQ(picture->color, FLAME_COLOR);
    std::set<int> frames;
    for (int i = 0; i < 60; ++i) {
        engine().StepFrames(1);
        frames.insert(flame->Frame());
    }
    EXPECT_GT(frames.size(), 5u);
}

struct RefuelCase {
    float start;
    bool cursed;
    float seconds;
    float end;
};

TEST_F(LanternTest, RefuelTakesLongerFromEmptyAndStopsAtTheCursedMark) {
    // The time is 1.5 - 0.9 * start: 1.5 s from empty, 1.05 s from half and 0.6 s from full.
    const RefuelCase cases[] = {
        {0.0f, false, 1.5f, 1.0f},
        {0.5f, false, 1.05f, 1.0f},
        {1.0f, false, 0.6f, 1.0f},
        {0.0f, true, 1.5f, 0.8f},  // timed to the full mark even so
    };
    for (const RefuelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << (c.cursed ? " cursed" : ""));
        lantern->UpdateNeedlePosition(c.start);
        EXPECT_NEAR(lantern->RefuelDuration(needle->transform().LocalPosition()), c.seconds, 1e-5f);
        lantern->StartRoutine(lantern->RefuelRoutine(c.cursed));
        EXPECT_TRUE(lantern->IsRefueling);
        // The two checks bracket the end: still refuelling 0.05 s before the expected time,
        // finished 0.05 s after it.
        engine().StepSeconds(c.seconds - 0.05f);
        EXPECT_TRUE(lantern->IsRefueling);
        // The small slack is for the case that starts at 1.0, where the needle is already at its
        // end mark.
        EXPECT_LT(needle->transform().LocalPosition().x, c.end + 1e-4f);
        engine().StepSeconds(0.1f);
        EXPECT_FALSE(lantern->IsRefueling);
        EXPECT_NEAR(needle->transform().LocalPosition().x, c.end, 1e-5f);
        EXPECT_NEAR(gauge->fillAmount, c.end, 1e-5f);
        EXPECT_FLOAT_EQ(shot->volume, 1.0f);
    }
}

TEST_F(LanternTest, OnlyARefuelPastTheRelightMarkRelightsAnEmptyLantern) {
    // 0.79 and 0.8 bracket the mark, and 0.8 itself already relights.
    lantern->TryReignite(0.79f);
    EXPECT_TRUE(lantern->NeedsReigniting());
    EXPECT_EQ(shot->Core().PlayingOneShots(), 0);
    lantern->TryReignite(0.8f);
    EXPECT_FALSE(lantern->NeedsReigniting());
    EXPECT_EQ(shot->Core().PlayingOneShots(), 1);
    lantern->TryReignite(1.0f);  // already lit: no second sound
    // No frame runs between these calls, so the first sound cannot have ended and a second one
    // would raise the count to 2.
    EXPECT_EQ(shot->Core().PlayingOneShots(), 1);
}

TEST_F(LanternTest, TheBlueLightFadesBackThroughGreyAtTheMidpoint) {
    const Color blue(0.17f, 0.67f, 1.0f, 1.0f);
    const float d = LanternBehavior::BLUE_FADE_TIME;
    // At the midpoint the colour is a grey of 0.3. Grey shows no hue, so the change from the old
    // hue to the new one there makes no visible jump.
    ExpectColor(LanternBehavior::TransitionColor(blue, LIGHT, d / 2, d), Vec3(0.3f));
    // Before the middle the old hue, after it the new one; full value at both ends.
    const Vec3 early = Math::RGBToHSV(LanternBehavior::TransitionColor(blue, LIGHT, d * 0.25f, d));
    const Vec3 late = Math::RGBToHSV(LanternBehavior::TransitionColor(blue, LIGHT, d * 0.75f, d));
    EXPECT_NEAR(early.x, Math::RGBToHSV(blue).x, 1e-3f);
    EXPECT_NEAR(late.x, Math::RGBToHSV(LIGHT).x, 1e-3f);
    // The value falls evenly from 1 to 0.3 over the first half, so at a quarter of the time it is
    // 1 - 0.7 * 0.5 = 0.65.
    EXPECT_NEAR(early.z, 0.65f, 1e-3f);
    EXPECT_NEAR(Math::RGBToHSV(LanternBehavior::TransitionColor(blue, LIGHT, d, d)).z, 1.0f, 1e-3f);

    // In the scene: blue at once, then the transition runs its 2.5 s and stops.
    lantern->UpdateFlameColor(true);
    EXPECT_EQ(light->color, blue);
    EXPECT_EQ(lantern->CylinderHeatColor(), blue);
    lantern->UpdateFlameColor(false);
    EXPECT_TRUE(lantern->ColorTransitioning());
    engine().StepSeconds(d / 2);
    // Frames need not land on the exact middle. The value moves 0.7 in 1.25 s, under 0.01 per
    // frame at 60 a second, so 0.02 allows about two frames.
    EXPECT_NEAR(Math::RGBToHSV(light->color).z, 0.3f, 0.02f);
    engine().StepSeconds(d / 2 + 0.05f);
    EXPECT_FALSE(lantern->ColorTransitioning());
    EXPECT_NEAR(Math::RGBToHSV(light->color).x, Math::RGBToHSV(LIGHT).x, 1e-3f);

    // A new blue flame stops a transition under way.
    lantern->UpdateFlameColor(false);
    engine().StepSeconds(0.5f);
    lantern->UpdateFlameColor(true);
    // Frames must pass before the check: a transition still running would repaint the light and
    // spoil the blue.
    engine().StepFrames(2);
    EXPECT_FALSE(lantern->ColorTransitioning());
    EXPECT_EQ(light->color, blue);
}

TEST_F(LanternTest, NeedleColourAndUnknownSounds) {
    lantern->UpdateNeedleColor(true);
    EXPECT_EQ(needle->GetComponent<MeshRenderer>()->material.GetColor("_EmissionColor"), LanternBehavior::NEEDLE_BLUE);
    EXPECT_EQ(gauge->color, LanternBehavior::NEEDLE_BLUE);
    lantern->UpdateNeedleColor(false);
    EXPECT_EQ(gauge->color, LanternBehavior::NEEDLE_RED);
    // A name without a sound leaves a log line, matched here letter for letter, and starts no
    // one-shot.
    lantern->PlaySound("Fizzle");
    EXPECT_TRUE(Logged("sound Fizzlenot found!"));
    EXPECT_EQ(shot->Core().PlayingOneShots(), 0);
}

}  // namespace
