/*
 * Tilts the piece at random as it awakes, then Start launches one coroutine that waits, fades the
 * material and destroys the object.
 */
#include "presentation/GibSingle.h"

#include "engine/core/Clock.h"
#include "engine/core/FxRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/MeshRenderer.h"

#include <algorithm>

namespace lex {

void GibSingle::Awake() {
    // A slight, different tilt for each piece, so that no two fall alike.
    const Vec3 tilt(FxRandom::Range(-MAX_TILT, MAX_TILT), FxRandom::Range(-MAX_TILT, MAX_TILT),
                    FxRandom::Range(-MAX_TILT, MAX_TILT));
    // The tilt is multiplied on the right, so it turns about the piece's own axes and keeps the
    // rotation already there.
    transform().SetLocalRotation(transform().LocalRotation() * Quat(glm::radians(tilt)));
}

void GibSingle::Start() { StartRoutine(LiveAndFade()); }

Routine GibSingle::LiveAndFade() {
    co_await WaitSeconds{LIFE_TIME};
    if (_renderer) _renderer->material.SetBlend(BlendMode::Alpha);
    for (float t = 0.0f; t < FADE_TIME; t += Time::DeltaTime()) {
        // Alpha falls with elapsed time: 0.25 s in, it is 0.5.
        if (_renderer) _renderer->material.SetColor("_Color", Color(1.0f, 1.0f, 1.0f, 1.0f - t / FADE_TIME));
        co_await NextFrame{};
    }
    scene().Destroy(gameObject());
}

}  // namespace lex
