/*
 * Runs the demo as one chain of coroutines: RunRoutine awaits the opening, the round start, the
 * countdown and the round's end in turn, so these phases never overlap and can share lives, score
 * and countdown as plain fields. The gauges are reached through the refs in Setup, and a missing
 * one is skipped. Longer animations are started on the object they belong to and left running, so
 * the fixed waits here set the pace. The loop is left when the last life is gone, and the scene is
 * then loaded again.
 */
#include "app/GaugesDemoDriver.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "powers/HeartBehavior.h"
#include "powers/LanternBehavior.h"
#include "powers/ScaleBehavior.h"
#include "presentation/CameraController.h"
#include "presentation/CinematicController.h"
#include "round/GameManager.h"

namespace lex {

namespace {
constexpr float TIME_STOP_LENGTH = 4.0f;
constexpr float CURSED_SHARE = 0.8f;  // the timeless curse's shorter countdown
constexpr float PLAY_FIELD_RAISE = 8.0f;
}  // namespace

GaugesDemoDriver::GaugesDemoDriver(Setup setup) : _setup(std::move(setup)) {}

void GaugesDemoDriver::Start() { StartRoutine(RunRoutine()); }

Routine GaugesDemoDriver::RunRoutine() {
    if (_setup.hardCore) {
        _maxLives = 1;
        if (_setup.hearts) _setup.hearts->HardCoreMode();
    }
    _lives = _maxLives;
    if (_setup.hearts) _setup.hearts->UpdateLives(_lives, _maxLives, true);
    co_await NextFrame{};
    if (_setup.intro) {
        co_await IntroCinematic();
        // The opening hid the hearts in the middle of their flash: show them again.
        if (_setup.hearts) _setup.hearts->UpdateLives(_lives, _maxLives, true);
    }
    // With the default settings a life is lost in rounds 1, 3 and 5, counted from 0, so three
    // lives last six rounds; in hard core the demo ends after round 1.
    for (int round = 0;; ++round) {
        co_await StartRoundRoutine(round == 0);
        // Every other round falls short of its goal, to show the shake and a lost life.
        _wordsThisRound = round % 2 == 0 ? _setup.words : _setup.words / 2;
        co_await CountDownRoutine();
        co_await EndRoundRoutine();
        if (_lives <= 0) {
            if (_setup.cameraController) _setup.cameraController->SetCameraExposure(CameraController::TO_BLACK, 4.0f);
            co_await WaitSeconds{4.5f};
            // Loading the scene by its own name starts the demo over; the return keeps this
            // routine from beginning another round meanwhile.
            Scenes::Load(scene().Name());
            co_return;
        }
        co_await WaitSeconds{0.9f};
        // The next round: the play field goes up, and the round start drops it back.
        if (_setup.playField) {
            Transform& field = _setup.playField->transform();
            field.SetLocalPosition(field.LocalPosition() + Vec3(0.0f, PLAY_FIELD_RAISE, 0.0f));
        }
        co_await WaitSeconds{1.5f};
    }
}

// The opening as the run director times it.
Routine GaugesDemoDriver::IntroCinematic() {
    CinematicController* cinematic = _setup.cinematic;
    if (!cinematic) co_return;
    cinematic->IntroSetup();
    if (_setup.cameraController) _setup.cameraController->SetCameraExposure(CameraController::FADE_IN, 4.0f);
    // Started, not awaited: the waits alone space the cues. The premonition comes 6 s after the
    // opening begins, the lantern at 10 s, the scale at 11.2 s, and the rounds follow at 13.9 s.
    cinematic->StartRoutine(cinematic->CameraFOVRoutine());
    co_await WaitSeconds{6.0f};
    cinematic->StartRoutine(cinematic->PremonitionSequence());
    co_await WaitSeconds{4.0f};
    cinematic->StartRoutine(cinematic->LanternIntro());
    co_await WaitSeconds{1.2f};
    cinematic->StartRoutine(cinematic->ScaleIntro());
    co_await WaitSeconds{2.7f};
}

Routine GaugesDemoDriver::StartRoundRoutine(bool first) {
    co_await WaitSeconds{0.5f};
    if (_setup.cameraController) _setup.cameraController->SetCameraExposure(CameraController::FADE_IN, 4.0f);
    if (_setup.cinematic) _setup.cinematic->StartRoutine(_setup.cinematic->PlayFieldDrop());
    // From the second round on RunRoutine has lifted the field by PLAY_FIELD_RAISE, so its drop is
    // given more time.
    co_await WaitSeconds{first ? 0.5f : 1.8f};
    if (_setup.scale) _setup.scale->UpdateGoalPosition(_setup.goal);
    co_await WaitSeconds{0.25f};

    // Reset before the lantern is checked, so the countdown works without one too. A _playerSafe
    // left over from a good round would spare the next round its lost life.
    _score = 0.0f;
    _wordsFound = 0;
    _playerSafe = false;
    _startingCountdown = _setup.roundTime;
    // The needle's share is taken of the full round time, so a cursed round of 30 s starts with 24
    // s left and the needle at 0.8.
    _countdown = _setup.cursed ? _setup.roundTime * CURSED_SHARE : _setup.roundTime;
    LanternBehavior* lantern = _setup.lantern;
    if (!lantern) co_return;
    lantern->StartRoutine(lantern->RefuelRoutine(_setup.cursed));
    // Only `this` in the lambda: g++ 12 can destroy a co_await's captured temporaries twice.
    co_await WaitWhile{[this] { return _setup.lantern && _setup.lantern->IsRefueling; }};
    co_await WaitSeconds{0.25f};
    // The lantern may have gone during the waits, so the ref is tested again and the pointer taken
    // earlier is no longer used.
    if (!_setup.lantern) co_return;
    _setup.lantern->CommenceEffect();
    _setup.lantern->UpdateNeedlePosition(_countdown / _startingCountdown);
    _setup.lantern->TryReignite(_countdown / _startingCountdown);
}

Routine GaugesDemoDriver::CountDownRoutine() {
    if (_setup.lantern) _setup.lantern->UpdateNeedleColor(false);
    float elapsed = 0.0f, nextWord = _setup.wordEvery, stopLeft = 0.0f;
    bool stopDone = false;
    for (;;) {
        // Tested before the needle moves, so a countdown that has overshot below 0 is not shown by
        // this loop.
        const bool ended = _countdown <= 0.0f || (_setup.endAt >= 0.0f && elapsed >= _setup.endAt);
        if (ended) {
            if (_setup.lantern) _setup.lantern->UpdateNeedleColor(true);
            co_return;
        }
        if (_setup.lantern) _setup.lantern->UpdateNeedlePosition(_countdown / _startingCountdown);
        co_await NextFrame{};
        const float dt = Time::DeltaTime();
        elapsed += dt;
        if (!stopDone && _setup.timeStopAt >= 0.0f && elapsed >= _setup.timeStopAt) {
            stopDone = _timeStopped = true;
            stopLeft = TIME_STOP_LENGTH;
            if (_setup.lantern) {
                _setup.lantern->UpdateNeedleColor(true);
                _setup.lantern->UpdateFlameColor(true);
            }
        }
        if (_timeStopped && (stopLeft -= dt) <= 0.0f) {
            _timeStopped = false;
            if (_setup.lantern) {
                _setup.lantern->UpdateNeedleColor(false);
                _setup.lantern->UpdateFlameColor(false);
            }
        }
        // A stop holds back the countdown but not `elapsed`, so words are still found and endAt
        // still draws nearer. One stop makes a 30 s round last about 34 s.
        if (!_timeStopped) _countdown -= dt;
        // At most one word a frame. nextWord moves on by a fixed step, so a long frame is caught
        // up: with 1.4 s between words, a 3 s frame gives one word at once and the second on the
        // next frame.
        if (_wordsFound < _wordsThisRound && elapsed >= nextWord) {
            FindWord();
            nextWord += _setup.wordEvery;
        }
    }
}

void GaugesDemoDriver::FindWord() {
    ++_wordsFound;
    // A word is worth 12.5 of 100. With 6 words and a goal of 0.6 the fifth word reaches 62.5 and
    // saves the player; a short round's 3 words stop at 37.5.
    _score += _maxScore / 8.0f;
    const int gold = Random::Range(2, 6) + (_setup.hardCore ? 1 : 0);
    if (!_setup.scale) return;
    _setup.scale->SpawnGoldPieces(gold);
    _setup.scale->UpdateNeedlePosition(_score / _maxScore);
    if (!_playerSafe && _score >= _setup.goal * _maxScore) {
        _playerSafe = true;
        _setup.scale->SetScaleHappyFlash(false);
    }
}

Routine GaugesDemoDriver::EndRoundRoutine() {
    if (_setup.lantern) _setup.lantern->StopLowCountdown();
    co_await WaitSeconds{1.0f};  // where the board shows the words left
    // Without a scale no life is taken, so the rounds simply go on.
    if (!_setup.scale) co_return;
    if (!_playerSafe) {
        _setup.scale->StartRoutine(_setup.scale->ShakeUnsatisfied());
        co_await WaitSeconds{0.9f};
        _lives = std::max(0, _lives - 1);
        if (_setup.hearts) _setup.hearts->UpdateLives(_lives, _maxLives, false);
        if (_lives <= 0) co_return;
        co_await WaitSeconds{1.8f};
    }
    // Raised before the removal starts, so the wait below cannot pass too early. Nothing in this
    // driver lowers it again; without a game manager the wait ends at once.
    if (_setup.gameManager) _setup.gameManager->IsGoldBeingRemoved = true;
    _setup.scale->StartRoutine(_setup.scale->RemoveGoldRoutine());
    co_await WaitWhile{[this] { return _setup.gameManager && _setup.gameManager->IsGoldBeingRemoved; }};
    co_await WaitSeconds{0.25f};
}

}  // namespace lex
