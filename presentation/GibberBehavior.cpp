/*
 * Pushes the pieces once, in Start, from a centre first converted to world space; empty references
 * in the list are skipped.
 */
#include "presentation/GibberBehavior.h"

#include "engine/physics/Rigidbody.h"

namespace lex {

GibberBehavior::GibberBehavior(Setup setup)
    : _force(setup.force), _expOrigin(setup.expOrigin), _gibs(std::move(setup.gibs)) {}

void GibberBehavior::Start() {
    const Vec3 origin = transform().TransformPoint(_expOrigin);
    for (const Ref<Rigidbody>& gib : _gibs) {
        if (gib) gib->AddExplosionForce(_force, origin, RADIUS);
    }
}

}  // namespace lex
