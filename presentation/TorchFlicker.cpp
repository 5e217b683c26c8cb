#include "presentation/TorchFlicker.h"

#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/scene/Light.h"
#include "presentation/ProceduralTextures.h"

namespace lex {

void TorchFlicker::Awake() {
    _light = GetComponent<Light>();
    _seed = FxRandom::Range(0.0f, 100.0f);
    if (_light) _light->steadyIntensity = baseIntensity;
}

void TorchFlicker::Update() {
    if (!_light) return;
    // A light that reaches nothing on screen need not breathe: its wander
    // is a function of time, so it picks up where it would have been.
    if (!_light->SeenLastFrame()) {
        Rest();
        _light->WakeWhenSeen(*this);
        return;
    }
    const float t = Time::Now() * speed + _seed;
    _wander = ProceduralTextures::ValueNoise(t, _seed, 1 << 20, 7) * 2.0f - 1.0f;
    _light->intensity = baseIntensity * (1.0f + flicker * _wander);
    _light->steadyIntensity = baseIntensity;
}

}  // namespace lex
