#pragma once
// The Bullet side of one body: a Rigidbody with the colliders on its object,
// or one static collider. Only the physics module uses this type. The world
// owns it; the components point at it while they are in the world.
#include "engine/core/Math.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace lex {

class Collider;
class GameObject;
class PoseMotionState;
class Rigidbody;
class Scene;

class PhysicsBody {
public:
    // rigidbody null: a static body for a single collider.
    PhysicsBody(GameObject& object, Rigidbody* rigidbody);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    GameObject& Object() const { return *_object; }
    Scene& OwningScene() const { return *_scene; }
    Rigidbody* Owner() const { return _rigidbody; }
    const std::vector<Collider*>& Colliders() const { return _colliders; }
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);

    // Shape, mass or kind changed: rebuilt before the next step or ray cast.
    // Keeps the current velocity in the Rigidbody meanwhile.
    void MarkDirty();
    bool Dirty() const { return _dirty; }
    // Dirty, or the object's world scale changed since the last build.
    bool NeedsRebuild();
    // Makes a fresh Bullet body from the colliders and the Rigidbody's settings.
    // Must be out of the Bullet world while this runs.
    void Rebuild();

    btRigidBody* Built() const { return _body.get(); }
    bool InWorld() const { return _inWorld; }
    void SetInWorld(bool inWorld) { _inWorld = inWorld; }
    bool IsDynamic() const { return _body && !_body->isStaticOrKinematicObject(); }
    bool IsKinematic() const { return _body && _body->isKinematicObject(); }

    // Takes the object's placement if code moved it. True when it moved.
    bool FollowTransform();
    // Dynamic bodies: puts the simulated pose on the object.
    void WritePoseToTransform();
    // Forces and torques the Rigidbody gathered since the last step.
    void ApplyPendingForces(float dt);
    // Dynamic bodies: the velocity before the step, for how hard contacts hit.
    void RememberVelocity();
    Vec3 VelocityAt(const Vec3& point) const;

    // The collider of a compound child (Bullet reports child indices in contacts and ray hits).
    Collider* ColliderAt(int childIndex) const;

private:
    btCollisionShape* BuildShapes(const Vec3& scale);
    void ConfigureDynamic();
    void SaveVelocity();

    GameObject* _object;
    Scene* _scene;
    Rigidbody* _rigidbody;
    std::vector<Collider*> _colliders;

    // Destroyed bottom-up: the body before its motion state and shapes.
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<PoseMotionState> _motion;
    std::unique_ptr<btRigidBody> _body;

    Vec3 _builtScale{1.0f};
    unsigned _syncedVersion = 0;
    bool _dirty = true;
    bool _inWorld = false;
    Vec3 _linearBeforeStep{0.0f};
    Vec3 _angularBeforeStep{0.0f};
};

}  // namespace lex
