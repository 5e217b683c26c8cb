#pragma once
// The first collider a ray met (PhysicsWorld::Raycast, Physics::Raycast).
#include "engine/core/Math.h"

#include <string>

namespace lex {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Rigidbody* rigidbody = nullptr;    // null for a static collider
    std::string tag;                   // the object's tag when the ray hit it
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};  // surface normal at the point, unit length
    float distance = 0.0f;          // from the ray's origin to the point
};

}  // namespace lex
