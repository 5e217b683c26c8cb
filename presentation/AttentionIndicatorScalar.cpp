/*
 * Sets the image's scale each frame from a sine of the game clock; x and y change together and z
 * is left alone.
 */
#include "presentation/AttentionIndicatorScalar.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiImage.h"

#include <cmath>

namespace lex {

// Swings between 1.0 and 1.25, one cycle in about 1.57 seconds (2 pi / 4).
float AttentionIndicatorScalar::ScaleAt(float t) { return WAVE_CENTER + AMPLITUDE * std::sin(FREQUENCY * t); }

void AttentionIndicatorScalar::Awake() { _indicatorImage = GetComponent<UiImage>(); }

void AttentionIndicatorScalar::Update() {
    UiImage* image = _indicatorImage.Get();
    if (!image) return;
    const float s = ScaleAt(Time::Now());
    Transform& t = image->transform();
    t.SetLocalScale(Vec3(s, s, t.LocalScale().z));
}

}  // namespace lex
