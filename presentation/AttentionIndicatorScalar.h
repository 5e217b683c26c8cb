#pragma once
// Makes an attention mark breathe: its scale swells and shrinks on both
// axes with the game's clock, so a new thing to look at catches the eye.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lex {

class UiImage;

class AttentionIndicatorScalar : public Component {
public:
    static constexpr float WAVE_CENTER = 1.125f;
    static constexpr float AMPLITUDE = 0.125f;
    static constexpr float FREQUENCY = 4.0f;  // radians per second

    // The scale at t seconds of game time.
    static float ScaleAt(float t);

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<UiImage> _indicatorImage;
};

}  // namespace lex
