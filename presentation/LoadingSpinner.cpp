/*
 * Turns the element about its own z a step each frame: 7.5 degrees at 60 frames a second.
 */
#include "presentation/LoadingSpinner.h"

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace lex {

void LoadingSpinner::Update() {
    Transform& t = transform();
    t.SetLocalRotation(t.LocalRotation() * Math::AngleAxis(SPEED * Time::DeltaTime(), Vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace lex
