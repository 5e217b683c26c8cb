// The scale: needle and goal smoothing, the face, the gold pile and its
// removal in batches, the sounds' spacing; and a gold piece on its own.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "powers/GoldPieceBehavior.h"
#include "powers/ScaleBehavior.h"
#include "presentation/ColorConsistency.h"
#include "round/GameManager.h"
#include "tests/presentation/SoundFixture.h"

#include <cmath>

using namespace lex;

namespace {

// Axis of the needle's and the goal marker's rotation: both turn about the scale's local negative
// x.
const Vec3 LEFT{-1.0f, 0.0f, 0.0f};

// Builds a complete scale with its needle, goal marker, face, fill images and sounds, and keeps
// pointers to the parts because the setup itself is moved into the component.
class ScaleTest : public test::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        engine().AddModule(std::make_unique<PhysicsWorld>());
        gameManager = &scene().CreateObject("GameManager").AddComponent<GameManager>(GameManager::Passive());
        GameObject& root = scene().CreateObject("Scale");
        // A place away from the origin makes a mix-up of local and world positions show in the
        // tests.
        root.transform().SetPosition(Vec3(2.0f, 1.0f, 0.5f));
        needle = &scene().CreateObject("Needle", &root.transform());
        goal = &scene().CreateObject("Goal", &root.transform());
        face = &scene().CreateObject("Face", &root.transform()).AddComponent<MeshRenderer>();
        face->material.SetFloat("_HeartPresence", 1.0f);
        goalFill = &scene().CreateObject("GoalFill").AddComponent<UiImage>();
        progressFill = &scene().CreateObject("ProgressFill").AddComponent<UiImage>();
        shot = &Source("shot");
        removal = &Source("removal");

        ScaleBehavior::Setup setup;
        setup.goldSpawnPoint = Vec3(0.0f, 50.0f, 0.0f);
        // The pieces get a renderer and an empty setup, without collider, body, sound or puff. The
        // pile's count here therefore depends on spawning and removal, not on how gold lands.
        setup.goldTemplate = Template("Gold", [](GameObject& piece) {
            piece.AddComponent<MeshRenderer>();
            piece.AddComponent<GoldPieceBehavior>(GoldPieceBehavior::Setup{});
        });
        setup.needleObject = needle;
        setup.goalObject = goal;
        setup.uiGoalImage = goalFill;
        setup.uiProgressImage = progressFill;
        setup.scaleFaceRenderer = face;
        setup.oneShotSource = shot;
        setup.goldRemoveSource = removal;
        setup.dropSound = Tone("drop");
        setup.goalSlideSound = Tone("slide");
        setup.completeSound = Tone("complete");
        setup.goldRemoveSounds = {Tone("remove")};
        setup.satisfiedSounds = {Tone("satisfied")};
        setup.unsatisfiedSounds = {Tone("unsatisfied")};
        scale = &root.AddComponent<ScaleBehavior>(std::move(setup));
        // One frame lets the new component start, so the tests find the initial face and colors
        // already applied.
        engine().StepFrames(1);
    }

    Vec3 FaceEmission() const { return Vec3(face->material.GetVector("_Emission")); }
    int GoldInScene() { return static_cast<int>(scene().FindObjectsOfType<GoldPieceBehavior>().size()); }

    // Expects an empty pan, since the total is compared with the new pieces alone. A failed ASSERT
    // in this helper ends only the helper, and the calling test runs on.
    void Pile(int pieces) {
        scale->SpawnGoldPieces(pieces);
        // Allows a quarter of a second per piece plus a small margin, so 48 pieces get 12.1 s.
        // Pieces that come faster do no harm, as only the final count is read.
        engine().StepSeconds(0.25f * static_cast<float>(pieces) + 0.1f);
        ASSERT_EQ(scale->GoldPieceCount(), pieces);
    }

    GameManager* gameManager = nullptr;
    GameObject* needle = nullptr;
    GameObject* goal = nullptr;
    MeshRenderer* face = nullptr;
    UiImage* goalFill = nullptr;
    UiImage* progressFill = nullptr;
    AudioSource* shot = nullptr;
    AudioSource* removal = nullptr;
    ScaleBehavior* scale = nullptr;
};

void ExpectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(ScaleTest, StartsAngryWithTheHeartShown) {
    // The factor is the square root of two, 2^0.5, so the resting face shows its color slightly
    // brightened. The later tests use the same factor for the happy and complete colors.
    ExpectVec(FaceEmission(), Vec3(ColorConsistency::ScaleAngry) * 1.4142135f);
    EXPECT_EQ(progressFill->color, Color(1.0f, 0.878f, 0.188f, 1.0f));
}

TEST_F(ScaleTest, NeedleAndGoalMarkerSettleOnTheirAngles) {
    scale->UpdateNeedlePosition(0.5f);
    scale->UpdateGoalPosition(0.6f);
    // A full turn of the scale is 359.9 degrees, not 360: 0.5 x 359.9 = 179.95 for the needle and
    // 0.6 x 359.9 = 215.94 for the goal.
    EXPECT_FLOAT_EQ(scale->NeedleGoal(), 179.95f);
    EXPECT_FLOAT_EQ(scale->GoalTarget(), 215.94f);
    EXPECT_FLOAT_EQ(scale->SpringAmplitude(), 150.0f);
    // The kick makes the needle wobble around its goal before it settles.
    engine().StepSeconds(0.3f);
    EXPECT_GT(scale->SpringAmplitude(), 10.0f);
    // After 4.3 s in all the wobble must have died down. The needle still gets a wider tolerance
    // than the goal marker, which is only smoothed and does not swing.
    engine().StepSeconds(4.0f);
    EXPECT_LT(scale->SpringAmplitude(), 0.1f);
    EXPECT_NEAR(scale->NeedleAngle(), 179.95f, 0.2f);
    EXPECT_NEAR(scale->GoalAngle(), 215.94f, 0.01f);
    // The image is filled by the angle's part of 360 degrees, so a goal of 0.6 fills 0.5998 and
    // not quite 0.6. The progress image's tolerance covers the same small gap.
    EXPECT_NEAR(goalFill->fillAmount, 215.94f / 360.0f, 1e-4f);
    EXPECT_NEAR(progressFill->fillAmount, 0.5f, 1e-3f);
    const Quat expected = Math::AngleAxis(scale->NeedleAngle(), LEFT);
    // The angle between the two rotations is compared instead of their components, because a
    // quaternion and its negative stand for the same rotation.
    EXPECT_NEAR(Math::Angle(needle->transform().LocalRotation(), expected), 0.0f, 0.05f);
    EXPECT_NEAR(Math::Angle(goal->transform().LocalRotation(), Math::AngleAxis(scale->GoalAngle(), LEFT)), 0.0f, 0.05f);
}

TEST_F(ScaleTest, GoalMarkerSmoothsOverAQuarterSecond) {
    // The largest goal gives a target of 359.9 degrees, so the bounds below accept about 144 to
    // 288 degrees after a quarter of a second. A marker that jumps or hardly moves falls outside.
    scale->UpdateGoalPosition(1.0f);
    engine().StepSeconds(0.25f);
    // A critically damped spring is part of the way there after its smoothing time.
    EXPECT_GT(scale->GoalAngle(), 359.9f * 0.4f);
    EXPECT_LT(scale->GoalAngle(), 359.9f * 0.8f);
}

TEST_F(ScaleTest, MeetingTheGoalTurnsTheFaceHappyAndFadesTheHeart) {
    // The argument selects the face: false leads to the happy color, true to the complete one, as
    // the second half of the test shows.
    scale->SetScaleHappyFlash(false);
    engine().StepFrames(1);
    // At rest the factor is only about 1.4, so more than 20 times the color can come only from the
    // flash. One frame in, it has already dropped a little below its starting 32.
    EXPECT_GT(FaceEmission().g, Vec3(ColorConsistency::ScaleHappy).g * 20.0f);  // the flash starts near 2^5
    EXPECT_EQ(progressFill->color, Color(0.2f, 1.0f, 0.2f, 1.0f));
    engine().StepSeconds(1.1f);
    ExpectVec(FaceEmission(), Vec3(ColorConsistency::ScaleHappy) * 1.4142135f);
    EXPECT_FLOAT_EQ(face->material.GetFloat("_HeartPresence"), 0.0f);

    scale->SetScaleHappyFlash(true);
    engine().StepSeconds(0.6f);
    ExpectVec(FaceEmission(), Vec3(ColorConsistency::ScaleComplete) * 1.4142135f);
}

// One pile and how it must be cleared: the pieces taken at a time, and the number of batches this
// needs.
struct RemovalCase {
    int pieces;
    int batchSize;
    int batches;
};

TEST_F(ScaleTest, GoldGoesInAtMostTwentyFourBatches) {
    // The sizes follow pieces / 24 in whole numbers, plus one: 48 gives 3, 10 gives 1 and 100
    // gives 5. So 48 pieces go in 16 batches of 3, not in 24 batches of 2.
    const RemovalCase cases[] = {{48, 3, 16}, {10, 1, 10}, {100, 5, 20}};
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.pieces);
        EXPECT_EQ(ScaleBehavior::GoldBatchSize(c.pieces), c.batchSize);
        Pile(c.pieces);
        // Raises the needle first, so that the zero checked after the removal is a real change.
        scale->UpdateNeedlePosition(0.7f);
        scale->StartRoutine(scale->RemoveGoldRoutine());
        const float seconds = static_cast<float>(c.batches) * ScaleBehavior::BATCH_REMOVE_TIME;
        // Stops just short of the last batch's end to show that the removal takes its full time
        // and does not finish early.
        engine().StepSeconds(seconds - 0.06f);
        EXPECT_TRUE(scale->IsRemovingGold());
        // Each wait ends on a frame: up to one frame later than its time.
        engine().StepSeconds(0.08f + static_cast<float>(c.batches) / 60.0f);
        EXPECT_FALSE(scale->IsRemovingGold());
        EXPECT_EQ(scale->GoldPieceCount(), 0);
        EXPECT_FLOAT_EQ(scale->NeedleGoal(), 0.0f);
        EXPECT_FLOAT_EQ(scale->GoalTarget(), 0.0f);
        // The pan's count reaches zero before the objects are gone, since each piece stays in the
        // scene until its puff is over. Waiting here also gives the next case a clean scene.
        engine().StepSeconds(0.6f);  // each puff lasts half a second
        EXPECT_EQ(GoldInScene(), 0);
    }
}

TEST_F(ScaleTest, AfterTheGoldTheFaceReturnsToAngry) {
    // The face has to be happy with the heart faded out first, or the angry state at the end would
    // prove nothing.
    scale->SetScaleHappyFlash(false);
    engine().StepSeconds(1.1f);
    scale->StartRoutine(scale->RemoveGoldRoutine());  // an empty pan: one batch
    engine().StepSeconds(0.125f + 0.4f + 1.3f);
    ExpectVec(FaceEmission(), Vec3(ColorConsistency::ScaleAngry) * 1.4142135f);
    EXPECT_EQ(progressFill->color, Color(1.0f, 0.878f, 0.188f, 1.0f));
    EXPECT_FLOAT_EQ(face->material.GetFloat("_HeartPresence"), 1.0f);
}

TEST_F(ScaleTest, OverlappingSpawnsGrowThePileFaster) {
    scale->SpawnGoldPieces(6);
    scale->SpawnGoldPieces(6);
    engine().StepSeconds(0.85f);  // two routines, each at least 0.1 s a piece
    // A routine places its first piece at once. Even at a slow 0.25 s a piece, each has placed
    // four by 0.85 s, at 0, 0.25, 0.5 and 0.75 s, which makes eight for the two.
    EXPECT_GE(scale->GoldPieceCount(), 8);
    engine().StepSeconds(2.0f);
    // Both requests add up to 12 pieces in the end: neither replaces the other, and nothing is
    // left waiting.
    EXPECT_EQ(scale->GoldPieceCount(), 12);
    EXPECT_EQ(scale->GoldLeftToSpawn(), 0);
}

// The one-shot source's volume tells which sound was accepted last: the goal slide sets it to 1,
// the drop to 0.5.
TEST_F(ScaleTest, SoundsCloserThanTheMinimumDelayAreDropped) {
    scale->PlaySound("GoalSlide");
    scale->PlaySound("Drop");  // same frame: dropped, so the volume stays
    EXPECT_FLOAT_EQ(shot->volume, 1.0f);
    EXPECT_EQ(shot->Core().PlayingOneShots(), 1);
    engine().StepFrames(1);
    scale->PlaySound("Nonsense");
    // The missing space between the tag and the following word is part of the logged text, so the
    // expected string has to match it.
    EXPECT_TRUE(Logged("sound Nonsensenot found!"));
    scale->PlaySound("Drop");  // an unknown tag also counts as a sound
    EXPECT_FLOAT_EQ(shot->volume, 1.0f);
    engine().StepFrames(1);
    // The same call that was dropped before now goes through, because a frame without any sound
    // request lies between.
    scale->PlaySound("Drop");
    EXPECT_FLOAT_EQ(shot->volume, 0.5f);
    engine().StepFrames(1);
    // Removal sounds play on their own source, so the count is read there and not on the shared
    // one-shot source.
    scale->PlaySound("RemoveGold");
    EXPECT_EQ(removal->Core().PlayingOneShots(), 1);
}

TEST_F(ScaleTest, AShakeMovesOnlyAcrossTheDeskAndEndsAtRest) {
    const Vec3 rest = scale->transform().Position();
    scale->StartRoutine(scale->ShakeUnsatisfied());
    // No frame has been stepped since the start, so the routine must run up to its first wait
    // right away and set the flash there.
    EXPECT_GT(FaceEmission().r, Vec3(ColorConsistency::ScaleAngry).r * 16.0f);  // the face flashes
    float furthest = 0.0f;
    // Follows the shake frame by frame, because a look at the end alone would miss both a rise in
    // height and a step beyond the radius.
    for (int i = 0; i < 60; ++i) {
        engine().StepFrames(1);
        const Vec3 at = scale->transform().Position();
        EXPECT_FLOAT_EQ(at.y, rest.y);
        furthest = std::max(furthest, glm::length(at - rest));
    }
    EXPECT_GT(furthest, 0.0f);
    EXPECT_LE(furthest, ScaleBehavior::SHAKE_RADIUS + 1e-5f);
    // Exact equality is intended: the shake has to restore the stored position, since a small
    // error left each time would let the scale wander.
    EXPECT_EQ(scale->transform().Position(), rest);
}

// The desk carries the scale through the dungeon: gold falls above the pan
// wherever the desk has taken it, and a shake while the desk glides on ends
// on the scale's place on the desk, not where the desk was.
TEST_F(ScaleTest, GoldAndShakesFollowTheScaleWhereverTheDeskTakesIt) {
    GameObject& desk = scene().CreateObject("Desk");
    scale->transform().SetParent(&desk.transform(), true);
    desk.transform().SetPosition(Vec3(102.0f, 0.0f, 34.0f));
    // The turn makes the scale's local axes differ from the world's, so an offset along the desk
    // that ignores the rotation would show.
    desk.transform().SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    scale->SpawnGoldPieces(1);
    engine().StepFrames(1);
    const std::vector<GoldPieceBehavior*> gold = scene().FindObjectsOfType<GoldPieceBehavior>();
    ASSERT_EQ(gold.size(), 1u);
    // The spawn point is given in the scale's own space, so the expected place is worked out from
    // where the scale stands now, 50 units above it.
    const Vec3 above = scale->transform().TransformPoint(Vec3(0.0f, 50.0f, 0.0f));
    EXPECT_LT(glm::distance(gold.front()->transform().Position(), above), 0.5f);

    const Vec3 onDesk = scale->transform().LocalPosition();
    scale->StartRoutine(scale->ShakeUnsatisfied());
    for (int i = 0; i < 60; ++i) {
        // The desk moves 0.2 units a frame, 12 in all. A shake that restored a world position
        // would leave the scale far behind, so the local position is the one to compare.
        desk.transform().SetPosition(desk.transform().Position() + Vec3(0.0f, 0.0f, 0.2f));
        engine().StepFrames(1);
    }
    EXPECT_EQ(scale->transform().LocalPosition(), onDesk);
}

// ---- A gold piece on its own ------------------------------------------------

class GoldPieceTest : public test::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // Unlike the pieces in the scale's tests, these fall and collide for real, so they need
        // the physics module and a floor.
        engine().AddModule(std::make_unique<PhysicsWorld>());
        scene().CreateObject("Floor").AddComponent<PlaneCollider>();
    }

    // Creates a full piece at the given height. The behavior is added last because its setup
    // refers to the collider's companions made before it: the body, the audio source and the puff.
    GoldPieceBehavior& Drop(float height) {
        GameObject& piece = scene().CreateObject("Gold");
        piece.transform().SetPosition(Vec3(0.0f, height, 0.0f));
        piece.AddComponent<MeshRenderer>();
        piece.AddComponent<BoxCollider>(Vec3(0.14f, 0.024f, 0.14f));
        auto& body = piece.AddComponent<Rigidbody>(0.05f);
        GoldPieceBehavior::Setup setup;
        setup.as = &piece.AddComponent<AudioSource>();
        setup.soundClips = {Tone("ring", 0.5f)};
        setup.poofFX = &scene().CreateObject("Puff", &piece.transform()).AddComponent<ParticleEffect>();
        // Without this the puff would start on its own when the piece appears, and the check that
        // Poof starts it would mean nothing.
        setup.poofFX->settings.playOnAwake = false;
        setup.rigidBody = body;
        return piece.AddComponent<GoldPieceBehavior>(std::move(setup));
    }
};

TEST_F(GoldPieceTest, OnlyAHardLandingRings) {
    struct Case {
        float height;
        bool rings;
    };
    // The speed at impact grows with the square root of the height, so the fall from 2.5 lands
    // about 2.2 times as fast as the one from 0.5. The ringing threshold lies between the two.
    for (const Case c : {Case{2.5f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.height);
        GoldPieceBehavior& gold = Drop(c.height);
        engine().StepSeconds(1.5f);  // lands, bounces, settles
        EXPECT_EQ(gold.RingPlayed(), c.rings);
    }
}

TEST_F(GoldPieceTest, FreezesOnceAtRestAndPoofsAway) {
    GoldPieceBehavior& gold = Drop(1.0f);
    engine().StepSeconds(0.4f);  // still falling
    EXPECT_NE(gold.GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(gold.Frozen());
    engine().StepSeconds(1.6f);  // landed and at rest: long before the four seconds
    EXPECT_TRUE(gold.Frozen());
    // Freezing removes the body from the piece, so code that keeps a pointer to it must not use it
    // afterwards.
    EXPECT_EQ(gold.GetComponent<Rigidbody>(), nullptr);
    const Vec3 lies = gold.transform().Position();
    // The box is 0.024 high, so a piece lying flat has its center half of that, 0.012, above the
    // floor. A piece frozen on its edge would sit near 0.07.
    EXPECT_NEAR(lies.y, 0.012f, 0.01f);  // flat on the floor
    engine().StepSeconds(1.0f);
    EXPECT_EQ(gold.transform().Position(), lies);

    // The Ref turns false when the piece is destroyed. The plain reference must not be used after
    // that, so the last checks go through the Ref.
    Ref<GoldPieceBehavior> piece(gold);
    ParticleEffect* puff = gold.GetComponentInChildren<ParticleEffect>();
    gold.Poof();
    // The piece disappears at once, while the object lives on for the half second of its puff. The
    // checks at 0.45 s and 0.55 s bracket that time.
    EXPECT_FALSE(gold.GetComponent<MeshRenderer>()->visible);
    EXPECT_TRUE(puff->IsPlaying());
    engine().StepSeconds(0.45f);
    EXPECT_TRUE(piece);
    engine().StepSeconds(0.1f);
    EXPECT_FALSE(piece);
}

TEST_F(GoldPieceTest, APieceThatNeverRestsFreezesAfterFourSeconds) {
    // In four seconds of free fall a body drops roughly 80 units, so from 200 it cannot reach the
    // floor, and only the time limit can freeze it.
    GoldPieceBehavior& gold = Drop(200.0f);  // still falling after four seconds
    engine().StepSeconds(3.9f);
    EXPECT_FALSE(gold.Frozen());
    EXPECT_NE(gold.GetComponent<Rigidbody>(), nullptr);
    // Now 4.1 s have passed. The piece freezes in mid-air and loses its body just as one at rest
    // does.
    engine().StepSeconds(0.2f);
    EXPECT_TRUE(gold.Frozen());
    EXPECT_EQ(gold.GetComponent<Rigidbody>(), nullptr);
}

}  // namespace
