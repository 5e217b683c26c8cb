#pragma once
// The physics of the running game, on Bullet: an engine module that owns the
// Bullet world and the bodies of the active scene's Rigidbodies and Colliders.
//
//   engine.AddModule(std::make_unique<PhysicsWorld>());   // windowed and headless alike
//
// Each fixed step (0.02 s, after the components' FixedUpdate) it takes the
// placement of kinematic and static bodies from their transforms, applies the
// forces gathered since the last step, steps Bullet exactly once, writes the
// dynamic bodies' poses to their transforms and then calls OnCollisionEnter /
// OnCollisionExit on the objects whose contacts began or ended.
// Components join the world while they are active and enabled.
#include "engine/core/Camera.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace lex {

class Collider;
class ContactTracker;
class GameObject;
class PhysicsBody;
class Rigidbody;
struct ContactEvent;

class PhysicsWorld final : public EngineModule {
public:
    // Rays longer than this are cut to it (Bullet needs an end point).
    static constexpr float MAX_RAY_DISTANCE = 10000.0f;
    // A static collider that moves wakes the sleeping bodies this close to it.
    static constexpr float WAKE_MARGIN = 0.05f;
    // A body that has stayed nearly still this long falls asleep (Bullet's own
    // two seconds keep settled debris simulated for most of its life).
    static constexpr float SLEEP_DELAY = 0.4f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's world, or null (none there, or no engine).
    static PhysicsWorld* Current();

    Vec3 Gravity() const { return _gravity; }
    void SetGravity(const Vec3& gravity);

    // The first enabled collider on an active object along the ray, no farther
    // than maxDistance. Placement changes made since the last step count.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
    bool Raycast(const Ray& ray, RaycastHit& hit) { return Raycast(ray, MAX_RAY_DISTANCE, hit); }

    // Bodies in the world and pairs touching (the console and tests read these).
    int BodyCount() const { return static_cast<int>(_bodies.size()); }
    int TouchingPairCount() const;
    // Dynamic bodies Bullet is still simulating (not asleep).
    int AwakeBodyCount() const;

    void FixedStep(Engine& engine, float dt) override;
    void SceneUnloading(Engine& engine, Scene& scene) override;

    // Logs once that a physics component found no world to join.
    static void WarnMissing(const GameObject& object);

private:
    friend class Rigidbody;
    friend class Collider;

    void Register(Rigidbody& rigidbody);
    void Unregister(Rigidbody& rigidbody);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Detach(Collider& collider);
    PhysicsBody& AddBody(GameObject& object, Rigidbody* rigidbody);
    void DestroyBody(PhysicsBody& body);
    void DropBodies(const Scene* scene);

    // Brings Bullet up to date with the scene: rebuilt bodies, moved transforms.
    void SyncBodies();
    void Deliver(std::vector<ContactEvent>& events);

    Vec3 _gravity{0.0f, -9.81f, 0.0f};
    // Declared in the order Bullet needs them; the world goes first.
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::vector<std::unique_ptr<PhysicsBody>> _bodies;
    std::unique_ptr<ContactTracker> _contacts;
};

}  // namespace lex
