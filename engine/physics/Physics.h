#pragma once
// Game code's view of the running physics world (PhysicsWorld::Current()).
// Without a world, rays hit nothing.
#include "engine/core/Camera.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace lex {

class Physics {
public:
    static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
    static bool Raycast(const Ray& ray, RaycastHit& hit) { return Raycast(ray, PhysicsWorld::MAX_RAY_DISTANCE, hit); }
    static Vec3 Gravity();
    static void SetGravity(const Vec3& gravity);
};

}  // namespace lex
