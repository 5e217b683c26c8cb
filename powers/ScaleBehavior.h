#pragma once
// The scale on the desk: the round's goal gauge. A dial whose needle shows
// the score reached (as a share of the round's most) and whose marker shows
// the goal, both mirrored by on-screen fills; a pan where a gold piece drops
// for every coin earned; a face that glows angry, happy or complete, with a
// heart that fades out once the goal is met. At the end of a round it
// shakes if the goal was missed and carries the gold off in puffs.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/UiImage.h"
#include "presentation/DeskGauge.h"

#include <memory>
#include <string>
#include <vector>

namespace lex {


class ScaleBehavior : public DeskGauge {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    static constexpr float BATCH_REMOVE_TIME = 0.125f;
    static constexpr int GOLD_REMOVE_BATCHES = 24;
    static constexpr float _minimumEmissionIntensity = 0.5f;
    static constexpr float _maximumEmissionIntensity = 5.0f;
    static constexpr float FULL_TURN = 359.9f;         // the needle's angle at the most score
    static constexpr float SPRING_KICK = 150.0f;       // the needle's wobble after a change, degrees
    static constexpr float FACE_FLASH_TIME = 0.5f;
    static constexpr float HEART_FADE_TIME = 1.0f;
    static constexpr int SHAKES = 20;
    static constexpr float SHAKE_RADIUS = 0.05f;

    // Scene-set values.
    struct Setup {
        Vec3 goldSpawnPoint{0.0f};  // where gold pieces appear, in the scale's own space
        Template goldTemplate;      // one gold piece (with a GoldPieceBehavior)
        Ref<GameObject> needleObject;
        Ref<GameObject> goalObject;
        Ref<UiImage> uiGoalImage;
        Ref<UiImage> uiProgressImage;
        Ref<MeshRenderer> scaleFaceRenderer;  // vector "_Emission", float "_HeartPresence"
        Ref<AudioSource> oneShotSource;
        Ref<AudioSource> goldRemoveSource;
        float audioMinimumDelay = 0.01f;
        Clip dropSound;
        Clip goalSlideSound;
        Clip completeSound;
        std::vector<Clip> goldRemoveSounds;
        std::vector<Clip> satisfiedSounds;
        std::vector<Clip> unsatisfiedSounds;
    };

    explicit ScaleBehavior(Setup setup);

    void UpdateNeedlePosition(float scorePct) override;
    void UpdateGoalPosition(float pct);
    void SpawnGoldPieces(int count);
    void SetScaleHappyFlash(bool complete);
    // Routines: the run director starts them (and waits on IsRemovingGold for the second).
    Routine ShakeUnsatisfied();
    Routine RemoveGoldRoutine();
    // From RemoveGoldRoutine's start until the last batch of the pile has gone.
    bool IsRemovingGold() const { return _removingGold; }
    void PlaySound(const std::string& tag) override;

    // Pieces taken away per batch when n pieces are cleared.
    static int GoldBatchSize(int pieces) { return pieces / GOLD_REMOVE_BATCHES + 1; }

    // What the player sees, for the scene's driver and tests.
    float NeedleAngle() const { return _needlePositionCurrent; }
    float NeedleGoal() const { return _needlePositionGoal; }
    float GoalAngle() const { return _goalPositionCurrent; }
    float GoalTarget() const { return _goalPositionGoal; }
    float ProgressFill() const { return _fillImageCurrentLevel; }
    float SpringAmplitude() const { return _springAmplitude; }
    int GoldPieceCount() const { return static_cast<int>(_goldPcs.size()); }
    int GoldLeftToSpawn() const { return _goldLeftToSpawn; }
    const Color& FaceColor() const { return _scaleFaceColor; }
    // The goal's mark on the dial (where a lowered goal shows its burst).
    GameObject* GoalMark() const { return _setup.goalObject.Get(); }

protected:
    void Start() override;
    void Update() override;

private:
    Routine SpawnGoldRoutine();
    Routine FaceFlashRoutine();
    Routine HeartFadeRoutine(bool fadeIn);
    void FlashFace();
    void FadeHeart(bool fadeIn);
    void SetFaceEmission(const Color& color);
    void PlayOn(AudioSource* source, const Clip& clip);
    static const Clip& Pick(const std::vector<Clip>& clips);

    Setup _setup;
    Color _yellowColor{1.0f, 0.878f, 0.188f, 1.0f};
    Color _greenColor{0.2f, 1.0f, 0.2f, 1.0f};
    std::vector<Ref<GameObject>> _goldPcs;
    float _fillImageCurrentLevel = 0.0f;
    float _fillImageGoalLevel = 0.0f;
    bool _removingGold = false;
    int _goldLeftToSpawn = 0;
    float _needlePositionGoal = 0.0f;
    float _needlePositionCurrent = 0.0f;
    float _goalPositionGoal = 0.0f;
    float _goalPositionCurrent = 0.0f;
    float yvel = 0.0f;
    float svel = 0.0f;
    float zvel = 0.0f;
    float fillVel = 0.0f;
    float _springAmplitude = 1.0f;
    Color _scaleFaceColor;
    float _lastAudioPlayedTime = -1.0e9f;  // no sound yet
    RoutineHandle _flashRoutine;
    RoutineHandle _heartRoutine;
};

}  // namespace lex
