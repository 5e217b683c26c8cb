#pragma once
// What an object learns when one of its colliders starts or stops touching
// another (Component::OnCollisionEnter / OnCollisionExit). The pointers are
// valid during the call; keep a Ref<> to hold on to anything longer.
#include "engine/core/Math.h"

#include <vector>

namespace lex {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};  // from the other collider towards this one
    float separation = 0.0f;        // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    GameObject* gameObject = nullptr;  // the other object
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body; null when it is static
    Collider* thisCollider = nullptr;  // ours, of the pair that touched
    // Velocity of the other body relative to ours at the first contact point,
    // as it was just before they met (how hard the hit was: see relativeSpeed).
    Vec3 relativeVelocity{0.0f};
    float relativeSpeed = 0.0f;  // length of relativeVelocity
    // The first contact point and its normal (from the other towards us).
    // Empty contacts (and zero point) on exit.
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    std::vector<ContactPoint> contacts;
};

}  // namespace lex
