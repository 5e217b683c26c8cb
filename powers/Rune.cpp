/*
 * Handles a rune's use, its charge changes and the visuals that follow them. Interact sends a pick
 * to the blessing, the pad or BasicCheck; the last leads to AdvancedCheck, where a kind that
 * decides to act calls ActivateRune to spend the charge. Charge changes write RuneLevel first and
 * then start UpdateVisuals, which ends in ShowLevel and ShowLock. Expand and shake share
 * _alreadyAnimating, so one blocks the other and also pauses the hover easing in Update. The
 * overlay's goal, _lockGoalOn, changes at once and feeds Usable, while _lockAlpha only follows it
 * for display.
 */
#include "powers/Rune.h"

#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "powers/RuneDirector.h"
#include "powers/RuneManager.h"

#include <algorithm>
#include <cmath>

namespace lex {

namespace {

const char* NameOf(Rune::RuneName name) {
    switch (name) {
        case Rune::RuneName::RevealFirst: return "Reveal First";
        case Rune::RuneName::RevealRandom: return "Reveal";
        case Rune::RuneName::ExtendTime: return "Stop Time";
        case Rune::RuneName::ExtraLife: return "Extra Life";
        case Rune::RuneName::ReduceGoal: return "Reduce Goal";
        case Rune::RuneName::Bonanza: return "Bonanza";
        case Rune::RuneName::ReduceDiff: return "Reduce Difficulty";
        case Rune::RuneName::CurseBreak: return "Curse Breaker";
    }
    // Reached only by a value outside the enum, since each listed kind returns above.
    return "Rune";
}

// What each rune does, in plain words; a kind says it with its strength.
const char* WhatItDoes(Rune::RuneName name) {
    switch (name) {
        case Rune::RuneName::RevealFirst: return "Pick a word: its next hidden letter shows.";
        case Rune::RuneName::RevealRandom: return "Shows hidden letters across the board.";
        case Rune::RuneName::ExtendTime: return "Stops the lantern's countdown for a while.";
        case Rune::RuneName::ExtraLife: return "Gives back a lost heart.";
        case Rune::RuneName::ReduceGoal: return "Lowers the round's goal on the scale.";
        case Rune::RuneName::Bonanza: return "Turns plain words into bonanza words.";
        case Rune::RuneName::ReduceDiff: return "Take the green arrow: the next big word is one letter shorter.";
        case Rune::RuneName::CurseBreak: return "Drains the curse meter and lifts cursed words.";
    }
    return "";
}

}  // namespace

std::string Rune::Description() const { return WhatItDoes(_runeName); }

// Has to come before Start, which hands _colorMain to the particle effects once; a later call
// would recolour the glow and the glyph but not those effects.
void Rune::SetLooks(Looks looks) {
    _looks = std::move(looks);
    _colorMain = _looks.colorMain;
}

void Rune::SetManager(RuneManager* manager) { _runeManager = manager; }

RuneDirector* Rune::Director() const { return RuneDirector::Of(*this); }

std::string Rune::DisplayName() const { return NameOf(_runeName); }

void Rune::Start() {
    // A manager given through SetManager wins over the search. The search may find none, which is
    // why the later uses test the pointer.
    if (!_runeManager) _runeManager = FindObjectOfType<RuneManager>(true);
    if (ParticleEffect* fx = _looks.powerFx.Get()) fx->SetColor("Color", _colorMain);
    if (ParticleEffect* fx = _looks.auraFx.Get()) fx->SetColor("GlyphColor", _colorMain);
    if (ParticleEffect* fx = _looks.slamEffect.Get()) fx->SetColor("GlyphColor", _colorMain);
    if (ParticleEffect* fx = _looks.runeActivated.Get()) fx->SetColor("SpriteColor", _colorMain);
    if (MeshRenderer* body = _looks.renderer.Get()) {
        body->material.SetColor("_GlowColor", _colorMain * _glowIntensity);
        // Drawn from FxRandom, which keeps this cosmetic offset apart from the Random that drops
        // and letter draws use.
        body->material.SetFloat("_RandomOffset", FxRandom::Range(0.0f, 5.0f));
    }
    UpdateVisualsInstant();
}

// The hover's scale eases toward its goal; the glow breathes while usable.
void Rune::Update() {
    // Taken once, on the first update, so a scale changed later by hover or expand is not mistaken
    // for the resting size.
    if (!_restScaleTaken) {
        _restScale = transform().LocalScale();
        _restScaleTaken = true;
    }
    const float dt = Time::DeltaTime();
    // ExpandRoutine writes the same scale, so easing stands aside while an animation runs. At rest
    // scale 1 the goal is 1.15 under the pointer and 1 otherwise.
    if (!_alreadyAnimating) {
        const Vec3 goal = _restScale * _mouseOverGoalScale;
        transform().SetLocalScale(Math::SmoothDamp(transform().LocalScale(), goal, _mouseOverScaleVelocity,
                                                   HOVER_SMOOTH_TIME, dt));
    }
    if (MeshRenderer* body = _looks.renderer.Get()) {
        const bool selectable = (BlessSelection && RuneLevel != RuneLevelMax) || (SacpadSelection && RuneLevel >= _sacCost);
        // A faint inner light by the charges; a breathing glow while it can be used or picked.
        float glow = 0.04f * _runePower;
        // Swings between 0.08 and 0.24, about once every two seconds, which stays above the idle
        // light's maximum of 0.04.
        if (Usable() || selectable) glow = 0.16f + 0.08f * std::sin(Time::Now() * 3.0f);
        // Reads back what ShineRoutine wrote to the material, so a selection flash adds up to 1 on
        // top of the glow.
        const float shine = body->material.GetFloat("_SelectedShine", 0.0f);
        const Color c = _colorMain * (glow + shine);
        body->material.SetColor("_EmissionColor", Color(c.r, c.g, c.b, 1.0f));
    }
}

// ---- Use ----------------------------------------------------------------------------

void Rune::Interact() {
    // Plays for each interaction, including those refused below. If both selection flags are set,
    // the blessing takes precedence over the pad.
    Play(_looks.runeUsed);
    if (BlessSelection) {
        if (RuneLevel == RuneLevelMax) {
            Log::Info("Rune is already Maxed");
            FailCheck();
            return;
        }
        // This only reports the pick; the gain is added in BlessRune.
        if (_runeManager) _runeManager->BlessSelectedRune(*this, _looks.spriteList[0]);
        PlayOnce(_looks.selectedForBlessingSound);
        SelectedShine();
        StartExpand();
        return;
    }
    if (SacpadSelection) {
        SacpadSpend();
        return;
    }
    BasicCheck();
}

void Rune::MouseOverStart() {
    _mouseOverGoalScale = MouseOverGoalScale;
    if (_runeManager) _runeManager->RuneHovered(*this, true);
}

void Rune::MouseOverEnd() {
    _mouseOverGoalScale = 1.0f;
    if (_runeManager) _runeManager->RuneHovered(*this, false);
}

// Stricter than BasicCheck, because it also counts the lock overlay's goal. A kind can therefore
// look unusable through LockSprite while a click still reaches its AdvancedCheck, which must do
// its own refusing.
bool Rune::Usable() const {
    if (RuneLevel <= 0 || _lockedOut || DisabledByCurse || _lockGoalOn) return false;
    return !_runeManager || !_runeManager->DisableRunesOutofGamePlay;
}

// Each reason is tested without an early return, so all that apply are logged, yet FailCheck runs
// only once. Without a manager the gameplay restriction does not apply.
void Rune::BasicCheck() {
    Log::Info("Activating Rune {}", DisplayName());
    bool refused = false;
    if (_lockedOut) {
        Log::Info("Hold your horses, we're locked out");
        refused = true;
    }
    if (_runeManager && _runeManager->DisableRunesOutofGamePlay) {
        Log::Info("Can't use outside of gameplay");
        refused = true;
    }
    if (DisabledByCurse) {
        Log::Info("Disabled by curse!");
        refused = true;
    }
    if (RuneLevel == 0) {
        Log::Info("Not Enough Charges...");
        FailCheck();
    } else if (refused) {
        FailCheck();
    } else {
        AdvancedCheck();
    }
}

// Does not test the level itself: the caller must come through BasicCheck, which turns away an
// empty rune. The charge goes before the strength is recomputed, so the effect uses the level left
// after this use; a rune at 3 acts with the strength of level 2.
void Rune::ActivateRune() {
    if (_runeManager) _runeManager->AnyRuneUsed();
    // Set here and not inside the routine, so a second click is refused from this point until
    // _lockoutTime has passed.
    _lockedOut = true;
    StartRoutine(LockoutRoutine());
    Play(_looks.runeActivated);
    PlayOnce(_looks.activationSound);
    RuneLevel -= 1;
    UpdateRuneEffectStrength();
    StartRoutine(UpdateVisuals(RuneLevel, false));
}

Routine Rune::LockoutRoutine() {
    co_await WaitSeconds{_lockoutTime};
    _lockedOut = false;
}

// The count and the sound register each refusal, but a new shake starts only when no expand or
// shake is running.
void Rune::FailCheck() {
    ++_failCount;
    PlayOnce(_looks.activationFailSound);
    if (!_alreadyAnimating) StartRoutine(ShakeRoutine());
}

// ---- Charges --------------------------------------------------------------------------

void Rune::UpgradeRuneRandomly(bool up) {
    // The base adds no charge: a kind raises RuneLevel before calling this, and the steps here
    // unlock, clamp and show the result.
    if (_runeManager) _runeManager->AnyRuneAcquired();
    if (!RuneUnlocked) {
        RuneUnlocked = true;
        if (_runeManager) _runeManager->TutorialDroppedRune(*this);
    }
    // Drops respect the maximum although blessings may exceed it. With a maximum of 10, a rune
    // blessed to 12 that gains 1 goes to 13 and comes back to 10.
    RuneLevel = std::clamp(RuneLevel, 0, RuneLevelMax);
    StartRoutine(UpdateVisuals(RuneLevel, up));
    // Runs after the clamp and the unlock, since the check reads both RuneLevel and, in some
    // kinds, RuneUnlocked.
    LockSpriteCheck();
}

void Rune::BlessRune() {
    if (_runeManager) _runeManager->AnyRuneAcquired();
    RuneLevel += _blessingGain;  // a blessing may go past the maximum
    StartRoutine(UpdateVisuals(RuneLevel, true));
}

// RuneUnlocked is left alone, so an acquired rune stays on the desk with a count of 0.
void Rune::DestroyRune() {
    RuneLevel = 0;
    UpdateRuneEffectStrength();
    StartRoutine(UpdateVisuals(0, false));
}

// Checks room and charges but subtracts nothing itself; SubmitRuneToSac takes the cost and
// SacpadRefund returns it.
void Rune::SacpadSpend() {
    if (_runeManager && _runeManager->IsSacpadFull) {
        Log::Info("Sacpad is full!");
        FailCheck();
    } else if (RuneLevel >= _sacCost) {
        if (_runeManager) _runeManager->SacSelectedRune(*this, _looks.spriteList[0]);
        StartRoutine(UpdateVisuals(RuneLevel, false));
        SelectedShine();
    } else {
        Log::Info("Can't sac a rune we don't have");
        FailCheck();
    }
}

// There is no floor at zero, so the caller must already know that the level covers the cost, as
// SacpadSpend checks.
void Rune::SubmitRuneToSac() { RuneLevel -= _sacCost; }

void Rune::SacpadRefund() {
    RuneLevel += _sacCost;
    // Follows the addition so the overlay judges the refunded level. With a cost of 2, a rune
    // going from 1 to 3 unlocks while the pad selects.
    LockSpriteBlessSacpadCheck(true);
    StartRoutine(UpdateVisuals(RuneLevel, false));
}

// ---- Looks ------------------------------------------------------------------------------

void Rune::UpdateVisualsInstant() { ShowLevel(RuneLevel); }

// Shows the level passed in, not whatever RuneLevel holds after the wait. A good change delays the
// new look by SLAM_WAIT so that it appears with the slam.
Routine Rune::UpdateVisuals(int runelevel, bool good) {
    if (good) {
        Play(_looks.slamEffect);
        PlayOnce(_looks.runeSlamSound);
        co_await WaitSeconds{SLAM_WAIT};
    }
    StartExpand();
    ShowLevel(runelevel);
    co_await NextFrame{};
    if (!_runeManager) co_return;
    // Exactly the maximum calls MaxedRuneRemove; another level calls MaxedRuneAddBack, but for a
    // late-game rune only once the manager allows those.
    if (runelevel == RuneLevelMax) _runeManager->MaxedRuneRemove(*this);
    else if (_runeManager->AllowLateGameRunes || IsEarlyGameRune) _runeManager->MaxedRuneAddBack(*this);
}

// What the piece shows for a level: the body while acquired, the glyph of
// its charge quarter, the power glow and the count.
void Rune::ShowLevel(int runelevel) {
    // The floor of 0.1 keeps a single charge visible: 1 of 20 would be 0.05 and shows as 0.1.
    // Levels above the maximum read as 1, and zero or less as 0.
    const float ratio = runelevel <= 0 ? 0.0f : std::clamp(static_cast<float>(runelevel) / static_cast<float>(RuneLevelMax), 0.1f, 1.0f);
    _runePower = ratio;
    const bool shown = runelevel > 0 || RuneUnlocked;
    if (MeshRenderer* body = _looks.renderer.Get()) {
        body->visible = shown;
        body->material.SetFloat("_RunePower", ratio);
    }
    if (Collider* collider = _looks.collider.Get()) collider->SetEnabled(shown);
    if (SpriteRenderer* glyph = _looks.mainSprite.Get()) {
        glyph->visible = shown;
        // Tinted by the rune's colour, and a little brighter than lit, so it reads in the desk's shade.
        glyph->color = ratio > 0.01f ? Color(Vec3(_colorMain) * 1.5f, 1.0f) : Color(0.0f);
        // The bounds belong to the lower glyph. With a maximum of 10, level 2 gives index 0,
        // levels 3 to 5 give 1, 6 and 7 give 2, and 8 upward gives 3.
        const std::size_t quarter = ratio > 0.75f ? 3 : ratio > 0.5f ? 2 : ratio > 0.25f ? 1 : 0;
        if (_looks.spriteList[quarter]) glyph->sprite = _looks.spriteList[quarter];
    }
    if (WorldText* count = _looks.chargeText.Get()) {
        // An acquired rune without charges shows "0"; one never acquired shows no text.
        count->SetText(shown ? std::to_string(std::max(runelevel, 0)) : std::string());
    }
    if (ratio > 0.99f) Play(_looks.powerFx);
    else Stop(_looks.powerFx);
    ShowLock();
}

void Rune::StartExpand() {
    if (!_alreadyAnimating) StartRoutine(ExpandRoutine());
}

// Jumps to 1.15 times the scale found at the start and shrinks back over EXPAND_TIME, passing
// 1.075 halfway. That start may be a hovered scale; Update eases on from it once the flag clears.
Routine Rune::ExpandRoutine() {
    _alreadyAnimating = true;
    const Vec3 from = transform().LocalScale();
    for (float t = 0.0f; t < EXPAND_TIME; t += Time::DeltaTime()) {
        transform().SetLocalScale(from * Math::Lerp(MouseOverGoalScale, 1.0f, t / EXPAND_TIME));
        co_await NextFrame{};
    }
    transform().SetLocalScale(from);
    co_await NextFrame{};
    _alreadyAnimating = false;
}

Routine Rune::ShakeRoutine() {
    _alreadyAnimating = true;
    GameObject* piece = _looks.runePiece.Get();
    Transform& shaken = piece ? piece->transform() : transform();
    const Quat rest = shaken.LocalRotation();
    for (float t = 0.0f; t < SHAKE_TIME; t += Time::DeltaTime()) {
        // A fast swing that dies away: the amplitude is 10 at the start, about 0.8 after half a
        // second and nearly 0 at SHAKE_TIME, so restoring the rest rotation causes no visible
        // jump.
        const float angle = 10.0f * std::cos(80.0f * t) * std::exp(-5.0f * t);
        shaken.SetLocalRotation(rest * Math::Euler(0.0f, 0.0f, angle));
        co_await NextFrame{};
    }
    shaken.SetLocalRotation(rest);
    co_await NextFrame{};
    _alreadyAnimating = false;
}

void Rune::SelectedShine() {
    if (!_shining) StartRoutine(ShineRoutine());
}

Routine Rune::ShineRoutine() {
    _shining = true;
    MeshRenderer* body = _looks.renderer.Get();
    if (body) body->material.SetFloat("_SelectedShine", 1.0f);
    // Starting at 0.25 uses only the falling half of the sine: 1 at first, about 0.71 at 0.375 and
    // 0 at 0.5, a quarter-second fade.
    for (float t = 0.25f; t < 0.5f; t += Time::DeltaTime()) {
        if (body) body->material.SetFloat("_SelectedShine", std::sin(t / 0.5f * Math::PI));
        co_await NextFrame{};
    }
    if (body) body->material.SetFloat("_SelectedShine", 0.0f);
    _shining = false;
}

void Rune::SetAura(bool state) {
    _auraOn = state;
    if (state) {
        Play(_looks.auraFx);
        if (AudioSource* loop = _looks.loopSource.Get(); loop && _looks.auraLoop) loop->PlayLooped(_looks.auraLoop);
    } else {
        Stop(_looks.auraFx);
        // The loop has its own source, so stopping it does not cut off one-shots on the main
        // source, such as the ending sound next.
        if (AudioSource* loop = _looks.loopSource.Get()) loop->Stop();
        PlayOnce(_looks.activeLoopEnd);
    }
}

void Rune::CurseDisable(bool b) {
    DisabledByCurse = b;
    if (b) Play(_looks.cursedVFX);
    else Stop(_looks.cursedVFX);
    ShowLock();
}

void Rune::RoundEndCancel() {
    // The base only clears this flag; a kind with a lasting effect sets it, and without it no
    // ending sound plays.
    if (!_alreadyActive) return;
    SetAura(false);
    _alreadyActive = false;
}

// ---- The lock overlay -------------------------------------------------------------------

void Rune::LockSpriteCheck() {
    ++_lockSpriteChecks;
    const RuneDirector* director = Director();
    // Without a director the round never counts as over, so only an empty rune locks.
    LockSprite(RuneLevel == 0 || (director && director->IsRoundOver()));
}

void Rune::LockSpriteBlessSacpadCheck(bool sacpad) {
    if (!RuneUnlocked) return;
    // A selection flag that is off also locks, so it must be set before this call. At a cost of 2,
    // level 1 stays locked for the pad; a full rune stays locked for a blessing.
    const bool open = sacpad ? (RuneLevel >= _sacCost && SacpadSelection) : (RuneLevel < RuneLevelMax && BlessSelection);
    LockSprite(!open);
}

void Rune::LockSprite(bool turnOn) {
    _lockGoalOn = turnOn;
    // Two fades at once would both write _lockAlpha, so the older one ends first.
    if (_lockFade.IsRunning()) StopRoutine(_lockFade);
    // An inactive piece skips the fade and takes the final alpha directly.
    if (gameObject().ActiveInHierarchy()) _lockFade = StartRoutine(LockFadeRoutine(turnOn));
    else _lockAlpha = turnOn ? LOCK_SPRITE_GOAL_ALPHA : 0.0f;
}

Routine Rune::LockFadeRoutine(bool turnOn) {
    // Starting from the present alpha avoids a jump when a fade is reversed midway, for example
    // from 0.3 back to 0.
    const float from = _lockAlpha;
    const float goal = turnOn ? LOCK_SPRITE_GOAL_ALPHA : 0.0f;
    for (float t = 0.0f; t < LOCK_FADE_TIME; t += Time::DeltaTime()) {
        _lockAlpha = Math::Lerp(from, goal, t / LOCK_FADE_TIME);
        ShowLock();
        co_await NextFrame{};
    }
    _lockAlpha = goal;
    ShowLock();
}

// The overlay shows its alpha on an acquired piece; a curse keeps it dark red.
void Rune::ShowLock() {
    SpriteRenderer* lock = _looks.lockSprite.Get();
    const bool shown = RuneLevel > 0 || RuneUnlocked;
    if (lock) {
        lock->visible = shown && _lockAlpha > 0.01f;
        lock->color = Color(1.0f, 1.0f, 1.0f, _lockAlpha);
    }
    // The mark switches with the curse at once, independent of the overlay's fade.
    if (SpriteRenderer* mark = _looks.cursedMark.Get()) mark->visible = shown && DisabledByCurse;
}

// ---- Small helpers -------------------------------------------------------------------------

void Rune::PlayOnce(const Clip& clip) {
    if (AudioSource* source = _looks.mainAudioSource.Get(); source && clip) source->PlayOneShot(clip);
}

void Rune::Play(const Ref<ParticleEffect>& fx) {
    if (ParticleEffect* effect = fx.Get()) effect->Play();
}

void Rune::Stop(const Ref<ParticleEffect>& fx) {
    if (ParticleEffect* effect = fx.Get()) effect->Stop();
}

}  // namespace lex
