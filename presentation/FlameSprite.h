#pragma once
// A flame that reads as one: the painted flame's frames played in turn (its
// tongues rise and lick), stretched and dimmed with a smooth wander, and a
// soft additive glow round it that breathes with it. It follows the
// TorchFlicker on its object when there is one, so the flame and its light
// flare together. A flame that burns low shrinks and its glow fades; a tinted
// one takes another colour; a paused one stands still, frame and all.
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

    // How much of a full flame burns: 1 as set up, 0 out (nothing shows).
    // The flame's area and its glow follow it.
    void SetStrength(float strength);
    float Strength() const { return _strength; }
    // Multiplies the flame's and its glow's colour (not their alpha).
    void SetTint(const Color& tint);
    // A paused flame keeps its frame and its shape until it resumes.
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }
    bool IsPaused() const { return _paused; }

protected:
    void Awake() override;
    void Update() override;
    void OnWake() override { Update(); }

private:
    void Show();
    bool Seen() const;
    void RestUntilSeen();

    Setup _setup;
    TorchFlicker* _flicker = nullptr;
    Vec2 _flameSize{0.0f};
    Color _flameColor{1.0f};
    Color _glowColor{0.0f};
    Color _tint{1.0f};
    float _strength = 1.0f;
    float _wander = 0.0f;
    bool _paused = false;
    float _seed = 0.0f;
    int _frame = 0;
};

}  // namespace lex
