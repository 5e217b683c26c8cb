/*
 * Forwards static calls to the current PhysicsWorld, looked up afresh each time, so callers need
 * not hold one.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"

namespace lex {

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->Raycast(ray, maxDistance, hit);
}

Vec3 Physics::Gravity() {
    const PhysicsWorld* world = PhysicsWorld::Current();
    // The fallback equals a new PhysicsWorld's starting gravity; change both together.
    return world ? world->Gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vec3& gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
    else Log::Warning("No physics world; gravity not set");
}

}  // namespace lex
