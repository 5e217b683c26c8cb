/*
 * Drives the merchant's picture and voice. Update does the hover, while an endless routine steps
 * the blink; mood changes and blink steps meet in ShowFrame, which picks the image from _state and
 * _animIndex. Sounds pass through one queue, emptied by a routine that QueueSound starts when none
 * is running.
 */
#include "dungeon/MerchantBehavior.h"

#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lex {

void MerchantBehavior::Start() {
    _startingPos = transform().LocalPosition();
    ShowFrame(0);
    StartRoutine(BlinkRoutine());
}

void MerchantBehavior::Update() {
    // Offset from the stored start, not from the current position, so the hover cannot drift.
    transform().SetLocalPosition(_startingPos + Vec3(0.0f, _setup.hoverAmplitude * std::sin(Time::Now()), 0.0f));
}

void MerchantBehavior::MakePurchaseForAchievement() {
    if (++_purchasesMade == EQUITY_PURCHASES) Log::Info("Achievement unlocked: ACHIEVEMENT_19_EQUITY");
}

void MerchantBehavior::UpdateAnimationState(int stateIndex) {
    if (stateIndex == TIPPED) QueueSound(_setup.tippedSound);
    else if (stateIndex == PATRONIZED) QueueSound(_setup.patronizedSound);
    else if (stateIndex == ANGRY) QueueSound(_setup.angrySound);
    _state = stateIndex;
    if (Animator* animator = _setup.flipAnimator.Get()) animator->SetInteger("State", stateIndex);
    // Redraws the current blink frame from the new mood's set, without waiting for the next blink.
    ShowFrame(_animIndex);
}

void MerchantBehavior::InsufficientFunds() {
    const std::vector<Clip>& complaints = _setup.insufficientFundsSounds;
    if (complaints.empty()) return;
    QueueSound(complaints[static_cast<std::size_t>(FxRandom::Range(0, static_cast<int>(complaints.size())))]);
}

void MerchantBehavior::QueueSound(const Clip& clip) {
    if (!clip || std::find(_pendingSounds.begin(), _pendingSounds.end(), clip) != _pendingSounds.end()) return;
    _pendingSounds.push_back(clip);
    if (!_audioRoutineActive) StartRoutine(SoundRoutine());
}

Routine MerchantBehavior::SoundRoutine() {
    _audioRoutineActive = true;
    while (!_pendingSounds.empty()) {
        const Clip clip = _pendingSounds.front();
        if (AudioSource* source = _setup.mainAudioSource.Get()) source->PlayOneShot(clip);
        co_await WaitSeconds{clip->Length() + SOUND_GAP};
        // Removed only after the wait, so a clip still playing counts as queued and QueueSound
        // turns away a repeat of it.
        _pendingSounds.pop_front();
    }
    _audioRoutineActive = false;
}

Routine MerchantBehavior::BlinkRoutine() {
    for (;;) {
        // Now and then a quick second blink straight after a long pause.
        if (FxRandom::Value() > 0.5f && _waitTime > QUICK_BLINK_AFTER) {
            _waitTime = 0.0f;
        } else {
            _waitTime = FxRandom::Range(1.0f, _setup.maxWaitTime);
        }
        for (int x = 0; x <= 2 * (BLINK_FRAMES - 1); ++x) {
            // As x runs from 0 to 8 the frames go 0, 1, 2, 3, 4, 3, 2, 1, 0: shut and open again.
            ShowFrame((BLINK_FRAMES - 1) - std::abs(x - (BLINK_FRAMES - 1)));
            co_await WaitSeconds{_setup.animTime};
        }
        co_await WaitSeconds{_waitTime};
    }
}

void MerchantBehavior::ShowFrame(int index) {
    _animIndex = std::clamp(index, 0, BLINK_FRAMES - 1);
    SpriteRenderer* picture = _setup.renderer.Get();
    if (!picture) return;
    const int mood = _state == ANGRY ? 1 : (_state >= PATRONIZED ? 2 : 0);
    const ImagePtr& frame = _setup.frames[static_cast<std::size_t>(mood)][static_cast<std::size_t>(_animIndex)];
    // A missing image leaves the previous picture showing.
    if (frame) picture->sprite = frame;
}

}  // namespace lex
