#pragma once
// A flame that reads as one: the painted flame's frames played in turn (its
// tongues rise and lick), stretched and dimmed with a smooth wander, and a
// soft additive glow round it that breathes with it. It follows the
// TorchFlicker on its object when there is one, so the flame and its light
// flare together.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace lex {

class SpriteRenderer;
class TorchFlicker;

class FlameSprite : public Component {
public:
    struct Setup {
        Ref<SpriteRenderer> flame;  // billboard, additive, the picture of ProceduralTextures::Flame
        Ref<SpriteRenderer> glow;   // may be empty
        float framesPerSecond = 14.0f;
        float stretch = 0.14f;  // share of the height that comes and goes
    };

    explicit FlameSprite(Setup setup) : _setup(std::move(setup)) {}

    int Frame() const { return _frame; }

protected:
    void Awake() override;
    void Update() override;

private:
    Setup _setup;
    TorchFlicker* _flicker = nullptr;
    Vec2 _flameSize{0.0f};
    float _glowAlpha = 0.0f;
    float _seed = 0.0f;
    int _frame = 0;
};

}  // namespace lex
