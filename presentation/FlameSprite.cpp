#include "presentation/FlameSprite.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/scene/SpriteRenderer.h"
#include "presentation/ProceduralTextures.h"
#include "presentation/TorchFlicker.h"

#include <cmath>

namespace lex {

void FlameSprite::Awake() {
    _flicker = GetComponent<TorchFlicker>();
    _seed = Random::Range(0.0f, 100.0f);
    if (SpriteRenderer* flame = _setup.flame.Get()) _flameSize = flame->size;
    if (SpriteRenderer* glow = _setup.glow.Get()) _glowAlpha = glow->color.a;
    Update();
}

void FlameSprite::Update() {
    const float t = Time::Now();
    // The frames run on from a start of the flame's own, so two torches
    // never lick in step.
    const int step = static_cast<int>(std::floor(t * _setup.framesPerSecond + _seed * 7.0f));
    _frame = ((step % ProceduralTextures::FLAME_FRAMES) + ProceduralTextures::FLAME_FRAMES) % ProceduralTextures::FLAME_FRAMES;
    const float wander = _flicker ? _flicker->Wander()
                                  : ProceduralTextures::ValueNoise(t * 7.0f + _seed, _seed, 1 << 20, 7) * 2.0f - 1.0f;
    // A flaring flame is taller and a little narrower; its glow swells with it.
    if (SpriteRenderer* flame = _setup.flame.Get()) {
        flame->uvRect = ProceduralTextures::FlameFrame(_frame);
        flame->size = _flameSize * Vec2(1.0f - 0.4f * _setup.stretch * wander, 1.0f + _setup.stretch * wander);
    }
    if (SpriteRenderer* glow = _setup.glow.Get()) glow->color.a = _glowAlpha * (1.0f + 0.35f * wander);
}

}  // namespace lex
