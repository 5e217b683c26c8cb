/*
 * Callers set targets and Update eases the shown values towards them, so needle, goal mark and
 * fills glide after a change instead of jumping. Gold, the shake, the flash and the heart run as
 * routines beside it. Flash and heart each keep a handle, so a new one replaces the old, while
 * gold routines share a counter and one list of pieces. Sounds pass through PlaySound, where one
 * time limit covers all tags.
 */
#include "powers/ScaleBehavior.h"

#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "powers/GoldPieceBehavior.h"
#include "presentation/ColorConsistency.h"

#include <cmath>

namespace lex {

namespace {

// Equals 2 to the power _minimumEmissionIntensity (0.5), the level a flash ends on, so the resting
// glow follows it without a jump.
constexpr float SQRT2 = 1.4142135f;
const Vec3 LEFT{-1.0f, 0.0f, 0.0f};

}  // namespace

ScaleBehavior::ScaleBehavior(Setup setup) : _setup(std::move(setup)), _scaleFaceColor(ColorConsistency::ScaleAngry) {}

void ScaleBehavior::Start() {
    SetFaceEmission(ColorConsistency::ScaleAngry * SQRT2);
    if (_setup.uiProgressImage) _setup.uiProgressImage->color = _yellowColor;
}

void ScaleBehavior::Update() {
    const float dt = Time::DeltaTime();
    // A change kicks the needle by up to 150 degrees; the fast cosine, damped
    // again by the needle's own smoothing, reads as a short wobble.
    _springAmplitude = Math::SmoothDamp(_springAmplitude, 0.0f, svel, 0.6f, dt);
    // 60 radians a second is about 9.5 swings a second.
    const float wobble = _springAmplitude * std::cos(60.0f * Time::Now());
    _needlePositionCurrent = Math::SmoothDamp(_needlePositionCurrent, _needlePositionGoal + wobble, yvel, 0.1f, dt);
    if (_setup.needleObject) _setup.needleObject->transform().SetLocalRotation(Math::AngleAxis(_needlePositionCurrent, LEFT));

    _goalPositionCurrent = Math::SmoothDamp(_goalPositionCurrent, _goalPositionGoal, zvel, 0.25f, dt);
    if (_setup.goalObject) _setup.goalObject->transform().SetLocalRotation(Math::AngleAxis(_goalPositionCurrent, LEFT));
    if (_setup.uiGoalImage) _setup.uiGoalImage->fillAmount = Math::Clamp01(_goalPositionCurrent / 360.0f);

    _fillImageCurrentLevel = Math::SmoothDamp(_fillImageCurrentLevel, _fillImageGoalLevel, fillVel, 0.1f, dt);
    if (_setup.uiProgressImage) _setup.uiProgressImage->fillAmount = Math::Clamp01(_fillImageCurrentLevel);
}

void ScaleBehavior::UpdateNeedlePosition(float scorePct) {
    _springAmplitude = SPRING_KICK;
    _fillImageGoalLevel = scorePct;
    // A share of 0.5 points the needle at 179.95 degrees. FULL_TURN stops short of 360, where a
    // full score would look the same as zero.
    _needlePositionGoal = FULL_TURN * scorePct;
}

void ScaleBehavior::UpdateGoalPosition(float pct) {
    PlaySound("GoalSlide");
    _goalPositionGoal = FULL_TURN * pct;
}

void ScaleBehavior::SpawnGoldPieces(int count) {
    if (count <= 0) return;
    _goldLeftToSpawn += count;
    // Overlapping calls each start a routine on the same count: the pile grows faster.
    StartRoutine(SpawnGoldRoutine());
}

Routine ScaleBehavior::SpawnGoldRoutine() {
    while (_goldLeftToSpawn > 0) {
        // The small offset covers a draw of four zeros, which has no length to normalize.
        const Quat turn = glm::normalize(Quat(FxRandom::Value(), FxRandom::Value(), FxRandom::Value(), FxRandom::Value()) +
                                         Quat(1e-4f, 0.0f, 0.0f, 0.0f));
        if (_setup.goldTemplate) {
            // Above the pan wherever the desk has taken the scale.
            GameObject& piece = scene().Instantiate(_setup.goldTemplate, transform().TransformPoint(_setup.goldSpawnPoint), turn);
            _goldPcs.emplace_back(piece);
        }
        --_goldLeftToSpawn;
        co_await WaitSeconds{FxRandom::Range(0.1f, 0.25f)};
    }
}

void ScaleBehavior::SetScaleHappyFlash(bool complete) {
    FadeHeart(false);
    std::string tag;
    if (complete) {
        _scaleFaceColor = ColorConsistency::ScaleComplete;
        tag = "ScaleComplete";
    } else {
        _scaleFaceColor = ColorConsistency::ScaleHappy;
        // Only this branch turns the bar green; a call with complete set leaves its colour as it
        // was.
        if (_setup.uiProgressImage) _setup.uiProgressImage->color = _greenColor;
        tag = "ScaleSatisfied";
    }
    FlashFace();
    PlaySound(tag);
}

Routine ScaleBehavior::ShakeUnsatisfied() {
    PlaySound("ScaleUnsatisfied");
    FlashFace();
    Transform& body = transform();
    // On the desk, which may be moving.
    const Vec3 rest = body.LocalPosition();
    for (int i = 0; i < SHAKES; ++i) {
        // Only x and z of the jolt are used, so the scale keeps its local height. Each of the 20
        // shakes waits twice 0.01 s, so the whole takes at least 0.4 s.
        const Vec3 jolt = FxRandom::InsideUnitSphere() * SHAKE_RADIUS;
        co_await WaitSeconds{0.01f};
        body.SetLocalPosition(rest + Vec3(jolt.x, 0.0f, jolt.z));
        co_await WaitSeconds{0.01f};
        body.SetLocalPosition(rest);
    }
}

Routine ScaleBehavior::RemoveGoldRoutine() {
    _removingGold = true;
    _needlePositionGoal = 0.0f;
    _springAmplitude = SPRING_KICK;
    _fillImageGoalLevel = 0.0f;
    UpdateGoalPosition(0.0f);

    // However big the pile, it goes in at most GOLD_REMOVE_BATCHES batches.
    const int n = static_cast<int>(_goldPcs.size());
    // A pile of 100 gives 100 / 24 + 1 = 5 pieces a batch, so 20 batches and about 2.5 s of waits;
    // with fewer than 24 pieces they go one by one.
    const int k = GoldBatchSize(n);
    // Runs from the newest piece down to the oldest. New pieces are appended at index n or later,
    // so the indices used across the waits stay valid, provided that one removal runs at a time.
    // The last batch closes at i = 0, as 0 % k is 0.
    for (int i = n - 1; i >= 0; --i) {
        if (GameObject* piece = _goldPcs[static_cast<std::size_t>(i)]) {
            if (auto* gold = piece->GetComponent<GoldPieceBehavior>()) gold->Poof();
        }
        if (i % k == 0) {
            PlaySound("RemoveGold");
            co_await WaitSeconds{BATCH_REMOVE_TIME};
        }
    }
    // Pieces still dropping in while the pile went keep their places for the next round.
    _goldPcs.erase(_goldPcs.begin(), _goldPcs.begin() + std::min<std::ptrdiff_t>(n, std::ssize(_goldPcs)));
    // Cleared before the pause and the colour reset, so whoever waits on IsRemovingGold goes on
    // while the face is still due to turn angry.
    _removingGold = false;
    co_await WaitSeconds{0.4f};

    _scaleFaceColor = ColorConsistency::ScaleAngry;
    if (_setup.uiProgressImage) _setup.uiProgressImage->color = _yellowColor;
    FadeHeart(true);
    FlashFace();
}

void ScaleBehavior::PlaySound(const std::string& tag) {
    const float now = Time::Now();
    // A sound that comes too soon is dropped, not queued, whatever its tag: with a delay of 0.01
    // s, one asked for in the same frame as another is lost.
    if (now - _lastAudioPlayedTime < _setup.audioMinimumDelay) return;
    _lastAudioPlayedTime = now;
    AudioSource* shot = _setup.oneShotSource;
    if (tag == "Drop") {
        if (shot) shot->SetVolume(0.5f);
        PlayOn(shot, _setup.dropSound);
    } else if (tag == "ScaleSatisfied") {
        PlayOn(shot, Pick(_setup.satisfiedSounds));
    } else if (tag == "ScaleComplete") {
        PlayOn(shot, _setup.completeSound);
    } else if (tag == "ScaleUnsatisfied") {
        PlayOn(shot, Pick(_setup.unsatisfiedSounds));
    } else if (tag == "GoalSlide") {
        PlayOn(shot, _setup.goalSlideSound);
    } else if (tag == "RemoveGold") {
        PlayOn(_setup.goldRemoveSource, Pick(_setup.goldRemoveSounds));
    } else {
        Log::Info("sound " + tag + "not found!");
    }
}

void ScaleBehavior::FlashFace() {
    StopRoutine(_flashRoutine);
    _flashRoutine = StartRoutine(FaceFlashRoutine());
}

Routine ScaleBehavior::FaceFlashRoutine() {
    // From 2^5 down to 2^0.5 times the face colour.
    const float range = _maximumEmissionIntensity - _minimumEmissionIntensity;
    for (float t = 0.0f; t < FACE_FLASH_TIME; t += Time::DeltaTime()) {
        const float b = Math::Clamp01(t / FACE_FLASH_TIME);
        // The exponent falls in a straight line, so the glow itself drops fastest at first:
        // halfway, 5 - 4.5 * 0.5 = 2.75, and 2^2.75 is about 6.7 times the colour.
        SetFaceEmission(_scaleFaceColor * std::exp2(_maximumEmissionIntensity - range * b));
        co_await NextFrame{};
    }
    SetFaceEmission(_scaleFaceColor * SQRT2);
}

void ScaleBehavior::FadeHeart(bool fadeIn) {
    StopRoutine(_heartRoutine);
    _heartRoutine = StartRoutine(HeartFadeRoutine(fadeIn));
}

Routine ScaleBehavior::HeartFadeRoutine(bool fadeIn) {
    MeshRenderer* face = _setup.scaleFaceRenderer;
    if (!face) co_return;
    const float goal = fadeIn ? 1.0f : 0.0f;
    // Starts from the present value, so a fade that cuts off another goes on from where it stood.
    const float from = face->material.GetFloat("_HeartPresence", 1.0f);
    for (float t = 0.0f; t < HEART_FADE_TIME; t += Time::DeltaTime()) {
        if (MeshRenderer* f = _setup.scaleFaceRenderer) f->material.SetFloat("_HeartPresence", Math::Lerp(from, goal, t / HEART_FADE_TIME));
        co_await NextFrame{};
    }
    if (MeshRenderer* f = _setup.scaleFaceRenderer) f->material.SetFloat("_HeartPresence", goal);
}

void ScaleBehavior::SetFaceEmission(const Color& color) {
    if (_setup.scaleFaceRenderer) _setup.scaleFaceRenderer->material.SetVector("_Emission", Vec4(Vec3(color), 1.0f));
}

void ScaleBehavior::PlayOn(AudioSource* source, const Clip& clip) {
    if (source && clip) source->PlayOneShot(clip);
}

const ScaleBehavior::Clip& ScaleBehavior::Pick(const std::vector<Clip>& clips) {
    // Static, as the function returns a reference that must outlive the call; PlayOn ignores the
    // empty clip.
    static const Clip none;
    if (clips.empty()) return none;
    return clips[static_cast<std::size_t>(FxRandom::Range(0, static_cast<int>(clips.size())))];
}

}  // namespace lex
