/*
 * Maps a fuel fraction onto the lantern's parts in three bands, split at 0.25 and 0.01. Start
 * records the light's scene colour and intensity, which later calls scale or fade back to.
 * UpdateNeedlePosition then does the work on every call, and two flags keep its one-time events
 * from repeating: RefuelRoutine clears the warning flag and TryReignite the relight flag.
 * UpdateFlameColor changes the colours beside it, passing the glass colour on through
 * _cylinderHeatColor. Scene references are tested before use, so the state stays right when a part
 * is absent.
 */
#include "powers/LanternBehavior.h"

#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace lex {

// The heat colour is read from _setup, not from the moved-from parameter; this relies on _setup
// being declared before _cylinderHeatColor in the class.
LanternBehavior::LanternBehavior(Setup setup)
    : _setup(std::move(setup)), _cylinderHeatColor(_setup.defaultCylinderColor) {}

void LanternBehavior::Start() {
    // Must come before the first UpdateNeedlePosition, which overwrites the intensity. Without a
    // light the defaults stay: white, intensity 1.
    if (_setup.ambientLight) {
        _defaultColor = _setup.ambientLight->color;
        _ambientDefaultIntensity = _setup.ambientLight->intensity;
    }
    if (_setup.needleObject) _needleRenderer = _setup.needleObject->GetComponent<MeshRenderer>();
    _cylinderHeatColor = _setup.defaultCylinderColor;
    SetCylinderEmission(Color(0.0f, 0.0f, 0.0f, 1.0f));
    _needleTotalDistance = glm::distance(_setup.needleMin, _setup.needleMax);
    // The refuel fill divides by this distance, so two marks at the same place must not leave it
    // zero.
    if (_needleTotalDistance <= 0.0f) _needleTotalDistance = 1.0f;
    // A lantern on a fresh desk stands empty and dark until the first refuel.
    UpdateNeedlePosition(0.001f);
}

void LanternBehavior::UpdateNeedlePosition(float fuelPct) {
    // The needle is not clamped, only the on-screen fill is: a fraction above 1 carries the needle
    // past needleMax.
    SetNeedle(_setup.needleMin + (_setup.needleMax - _setup.needleMin) * fuelPct);
    if (_setup.uiHelper) _setup.uiHelper->fillAmount = Math::Clamp01(fuelPct);

    if (fuelPct > LOW_FUEL) {
        UpdateAudio(_setup.standardLoop);
        SetLightIntensity(_ambientDefaultIntensity);
        SetFlameSpawnRate(_setup.standardFlameSpawnRate);
        // 32 is 2 to the 5th, the value the low band's formula also gives at 0.25 fuel, so the
        // glow does not jump at the border.
        SetCylinderEmission(_cylinderHeatColor * 32.0f);
    } else if (fuelPct > OUT_OF_FUEL) {
        UpdateAudio(_setup.chokeLoop);
        // This runs on every call in the low band, so the flag lets the warning and the tick start
        // only once. It begins as true, which keeps a lantern that was never refuelled from
        // warning.
        if (!_lanternWarning) {
            _lanternWarning = true;
            PlayRandom(_setup.warningSounds);
            // Set before the routine's first wait reads it: the first tick comes a second after the warning.
            _lowCountFrequency = LOW_COUNT_FREQ_MIN;
            // The handle holds one routine; overwriting it while an earlier one ran would leave
            // that one ticking with no way to stop it.
            StopTicking();
            _tickingRoutine = StartRoutine(LowCountdownRoutine());
            Log::Info("Warning sound");
        }
        // At 0.2 fuel the light has 0.4 of its default intensity, and it never sinks below the set
        // minimum in this band.
        SetLightIntensity(std::max(_setup.minimumLightIntensity, 2.0f * fuelPct * _ambientDefaultIntensity));
        // The glass cools from 32x its heat colour at a quarter to 1/1024x when empty.
        SetCylinderEmission(_cylinderHeatColor * std::exp2(15.0f * std::min(4.0f * fuelPct, 1.0f) - 10.0f));
        // With the default rates of 10 and 1, fuel 0.2 gives 4, and the minimum takes over below
        // 0.05.
        SetFlameSpawnRate(std::max(_setup.minimumFlameSpawnRate, 2.0f * _setup.standardFlameSpawnRate * fuelPct));
    } else {
        SetLightIntensity(0.0f);
        SetFlameSpawnRate(0.0f);
        if (_setup.loopSource) _setup.loopSource->Stop();
        _lanternNeedsReigniting = true;
        StopTicking();
    }
    // Stands after the bands so that it overrides the slow interval a warning has just set, as
    // when fuel first turns low at 0.04. A wait already under way keeps its old length.
    if (fuelPct < FAST_TICK_FUEL) _lowCountFrequency = LOW_COUNT_FREQ_MAX;
}

void LanternBehavior::TryReignite(float fuelPct) {
    // The threshold lies just under 0.8, so a cursed refuel that stops at the 0.8 mark can still
    // relight the flame. Clearing the flag makes the sound play once for each time the lantern
    // went out.
    if (fuelPct > RELIGHT_FUEL && _lanternNeedsReigniting) {
        _lanternNeedsReigniting = false;
        if (_setup.oneShotSource && _setup.igniteSound) _setup.oneShotSource->PlayOneShot(_setup.igniteSound);
    }
}

void LanternBehavior::CommenceEffect() {
    if (!_setup.igniteFX) return;
    // UpdateFlameColor may have left the burst with its blue tint, so white is set again first.
    _setup.igniteFX->SetColor("MultiplyColor", Color(1.0f));
    _setup.igniteFX->Play();
}

void LanternBehavior::UpdateFlameColor(bool blue) {
    if (blue) {
        if (_setup.flameFX) {
            _setup.flameFX->SetTint(BLUE_FLAME_TINT);
            _setup.flameFX->Pause();
        }
        if (_setup.igniteFX) {
            _setup.igniteFX->SetColor("MultiplyColor", BLUE_BURST_TINT);
            _setup.igniteFX->Play();
        }
        // Raised only while a fade runs, because a flag left standing would cut off the next one.
        // The fade tests it before writing the light, so the blue set below is not painted over.
        if (_colorTransitioning) _interruptColorTransition = true;
        if (_setup.ambientLight) _setup.ambientLight->color = _setup.blueFlame;
        // Only stored here: the glass takes the new colour at the next UpdateNeedlePosition call
        // that lights it.
        _cylinderHeatColor = _setup.blueFlame;
        return;
    }
    if (_setup.flameFX) {
        _setup.flameFX->SetTint(Color(1.0f));
        _setup.flameFX->Resume();
    }
    if (_setup.igniteFX) {
        _setup.igniteFX->SetColor("MultiplyColor", Color(1.0f));
        _setup.igniteFX->Play();
    }
    // A transition still running would fight the new one for the light.
    StopRoutine(_colorRoutine);
    // The stopped fade may not have consumed its interrupt, which would end the new fade at its
    // first step.
    _interruptColorTransition = false;
    _colorRoutine = StartRoutine(LightColorTransitionRoutine(BLUE_FADE_TIME, _setup.blueFlame, _defaultColor));
    _cylinderHeatColor = _setup.defaultCylinderColor;
}

void LanternBehavior::UpdateNeedleColor(bool blue) {
    const Color& color = blue ? NEEDLE_BLUE : NEEDLE_RED;
    if (_needleRenderer) _needleRenderer->material.SetColor("_EmissionColor", color);
    if (_setup.uiHelper) _setup.uiHelper->color = color;
}

void LanternBehavior::StopLowCountdown() { StopTicking(); }

float LanternBehavior::RefuelDuration(const Vec3& start) const {
    const float span = glm::distance(_setup.needleMin, _setup.needleMax);
    const float left = span > 0.0f ? glm::distance(start, _setup.needleMax) / span : 1.0f;
    return std::min(left, 1.0f) * 0.9f + 0.6f;
}

Routine LanternBehavior::RefuelRoutine(bool cursed) {
    IsRefueling = true;
    if (_setup.oneShotSource) _setup.oneShotSource->SetVolume(1.0f);
    PlaySound("Refuel");
    // Starting where the needle stands avoids a jump when the lantern is still partly full.
    const Vec3 start = _setup.needleObject ? _setup.needleObject->transform().LocalPosition() : _setup.needleMin;
    const Vec3 goal = cursed ? _setup.needleCursedMax : _setup.needleMax;
    // Measured to the full mark also when cursed: the cursed refuel is no quicker.
    const float duration = RefuelDuration(start);
    for (float t = 0.0f; t < duration; t += Time::DeltaTime()) {
        const Vec3 needle = start + (goal - start) * Math::Clamp01(t / duration);
        SetNeedle(needle);
        if (_setup.uiHelper) _setup.uiHelper->fillAmount = glm::distance(needle, _setup.needleMin) / _needleTotalDistance;
        // The sound fades with the square of the time left: full at the start, a quarter halfway,
        // near nothing at the end.
        if (_setup.oneShotSource) _setup.oneShotSource->SetVolume((t - duration) * (t - duration) / (duration * duration));
        co_await NextFrame{};
    }
    // The loop's last step falls short of the duration, so the goal is set exactly here.
    SetNeedle(goal);
    if (_setup.uiHelper) _setup.uiHelper->fillAmount = glm::distance(goal, _setup.needleMin) / _needleTotalDistance;
    StopTicking();
    if (_setup.oneShotSource) {
        _setup.oneShotSource->Stop();
        // Warnings and the ignition share this source and do not set a volume themselves; they
        // would stay almost silent after the fade.
        _setup.oneShotSource->SetVolume(1.0f);
    }
    _lanternWarning = false;  // the warning may sound again this round
    // Lowered last, so whoever waits on it finds the needle, the ticking and the warning flag
    // already settled.
    IsRefueling = false;
}

// The volume set for a tag stays on the shared source: after "Drop", later one-shots play at half
// volume until something sets it again. An unknown tag is only logged.
void LanternBehavior::PlaySound(const std::string& tag) {
    AudioSource* source = _setup.oneShotSource;
    if (tag == "Intro") {
        if (source) source->SetVolume(1.0f);
        if (source && _setup.introSound) source->PlayOneShot(_setup.introSound);
    } else if (tag == "Drop") {
        if (source) source->SetVolume(0.5f);
        if (source && _setup.dropSound) source->PlayOneShot(_setup.dropSound);
    } else if (tag == "Refuel") {
        PlayRandom(_setup.refuelSounds);
    } else {
        Log::Info("sound " + tag + "not found!");
    }
}

void LanternBehavior::UpdateAudio(const Clip& clip) {
    if (!_setup.loopSource || !clip) return;
    // Called repeatedly with the same clip, so the loop is started only on a change; otherwise it
    // would begin anew each time.
    if (_setup.loopSource->PlayingClip() != clip) _setup.loopSource->PlayLooped(clip);
}

Color LanternBehavior::TransitionColor(const Color& c1, const Color& c2, float t, float d) {
    const Vec3 from = Math::RGBToHSV(c1);
    const Vec3 to = Math::RGBToHSV(c2);
    const float b = Math::Clamp01(t / d);
    // Dims and whitens towards the middle, then comes back with the new hue.
    const float hue = t < d * 0.5f ? from.x : to.x;
    // Saturation reaches zero at b = 0.5, just where the hue switches, so the jump between hues
    // cannot be seen.
    const float saturation = from.y * std::fabs(2.0f * b - 1.0f);
    // Brightness is 1 at both ends, 0.65 at a quarter of the way and 0.3 in the middle.
    const float value = std::fabs(1.4f * b - 0.7f) + 0.3f;
    return Math::HSVToRGB(hue, saturation, value);
}

// Never ends by itself; StopTicking has to end it. The interval is read afresh before each wait,
// which is how UpdateNeedlePosition speeds up a running countdown.
Routine LanternBehavior::LowCountdownRoutine() {
    for (;;) {
        co_await WaitSeconds{_lowCountFrequency};
        // A flame paused by UpdateFlameColor silences the tick, but the routine keeps counting its
        // intervals.
        const bool frozen = _setup.flameFX && _setup.flameFX->IsPaused();
        if (!frozen && _setup.countdownSource) _setup.countdownSource->Play();
    }
}

// The colours are taken by value because the routine outlives the call that starts it, and
// references could dangle across the waits.
Routine LanternBehavior::LightColorTransitionRoutine(float duration, Color from, Color to) {
    _colorTransitioning = true;
    for (float t = 0.0f; t < duration; t += Time::DeltaTime()) {
        if (_interruptColorTransition) {
            _interruptColorTransition = false;
            break;
        }
        if (_setup.ambientLight) _setup.ambientLight->color = TransitionColor(from, to, t, duration);
        co_await NextFrame{};
    }
    _colorTransitioning = false;
}

void LanternBehavior::SetNeedle(const Vec3& localPosition) {
    if (_setup.needleObject) _setup.needleObject->transform().SetLocalPosition(localPosition);
}

void LanternBehavior::SetCylinderEmission(const Color& color) {
    // Callers scale the whole colour, alpha included, so alpha is put back to 1 here.
    if (_setup.cylinderRenderer) _setup.cylinderRenderer->material.SetColor("_EmissionColor", Color(Vec3(color), 1.0f));
}

void LanternBehavior::SetFlameSpawnRate(float rate) {
    _flameSpawnRate = rate;
    const float standard = _setup.standardFlameSpawnRate;
    // A standard rate of zero gives strength 0 instead of a division by zero.
    if (_setup.flameFX) _setup.flameFX->SetStrength(standard > 0.0f ? rate / standard : 0.0f);
}

void LanternBehavior::SetLightIntensity(float intensity) {
    if (_setup.ambientLight) _setup.ambientLight->intensity = intensity;
}

void LanternBehavior::StopTicking() {
    StopRoutine(_tickingRoutine);
    _tickingRoutine.Reset();
}

void LanternBehavior::PlayRandom(const std::vector<Clip>& clips) {
    if (clips.empty() || !_setup.oneShotSource) return;
    const Clip& clip = clips[static_cast<std::size_t>(FxRandom::Range(0, static_cast<int>(clips.size())))];
    // A null entry in the list means silence for this draw; no other clip is picked in its place.
    if (clip) _setup.oneShotSource->PlayOneShot(clip);
}

}  // namespace lex
