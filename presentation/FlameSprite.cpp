#include "presentation/FlameSprite.h"

#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/scene/SpriteRenderer.h"
#include "presentation/ProceduralTextures.h"
#include "presentation/TorchFlicker.h"

#include <algorithm>
#include <cmath>

namespace lex {

void FlameSprite::Awake() {
    _flicker = GetComponent<TorchFlicker>();
    _seed = FxRandom::Range(0.0f, 100.0f);  // a look: never the run's draws
    if (SpriteRenderer* flame = _setup.flame.Get()) {
        _flameSize = flame->size;
        _flameColor = flame->color;
    }
    if (SpriteRenderer* glow = _setup.glow.Get()) _glowColor = glow->color;
    Update();
}

void FlameSprite::SetStrength(float strength) {
    _strength = std::max(strength, 0.0f);
    Show();
}

void FlameSprite::SetTint(const Color& tint) {
    _tint = Color(Vec3(tint), 1.0f);
    Show();
}

void FlameSprite::Update() {
    if (_paused) return;
    if (!Seen()) {
        RestUntilSeen();
        return;
    }
    const float t = Time::Now();
    // The frames run on from a start of the flame's own, so two torches
    // never lick in step.
    const int step = static_cast<int>(std::floor(t * _setup.framesPerSecond + _seed * 7.0f));
    _frame = ((step % ProceduralTextures::FLAME_FRAMES) + ProceduralTextures::FLAME_FRAMES) % ProceduralTextures::FLAME_FRAMES;
    _wander = _flicker ? _flicker->Wander() : ProceduralTextures::ValueNoise(t * 7.0f + _seed, _seed, 1 << 20, 7) * 2.0f - 1.0f;
    Show();
}

// Frame and wander follow the clock, so an unseen flame may rest and show
// as it would have when it is seen again.
bool FlameSprite::Seen() const {
    const SpriteRenderer* flame = _setup.flame.Get();
    const SpriteRenderer* glow = _setup.glow.Get();
    if (!flame && !glow) return true;
    return (flame && flame->SeenLastFrame()) || (glow && glow->SeenLastFrame());
}

void FlameSprite::RestUntilSeen() {
    Rest();
    for (SpriteRenderer* sprite : {_setup.flame.Get(), _setup.glow.Get()}) {
        if (sprite) sprite->WakeWhenSeen(*this);
    }
}

void FlameSprite::Show() {
    // A flaring flame is taller and a little narrower; its glow swells with
    // it. A weaker flame covers a share of the area as well as of the light.
    const bool burning = _strength > 0.0f;
    if (SpriteRenderer* flame = _setup.flame.Get()) {
        flame->visible = burning;
        flame->uvRect = ProceduralTextures::FlameFrame(_frame);
        flame->size = _flameSize * std::sqrt(_strength) *
                      Vec2(1.0f - 0.4f * _setup.stretch * _wander, 1.0f + _setup.stretch * _wander);
        flame->color = _flameColor * _tint;
    }
    if (SpriteRenderer* glow = _setup.glow.Get()) {
        glow->visible = burning;
        glow->color = _glowColor * _tint;
        glow->color.a = _glowColor.a * std::min(_strength, 1.0f) * (1.0f + 0.35f * _wander);
    }
}

}  // namespace lex
