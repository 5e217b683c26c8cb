#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace lex {

using bullet::ToBt;
using bullet::ToVec3;

namespace {

// The collider a ray hit: Bullet passes a compound's child index as the
// "triangle" of the hit.
Collider* HitCollider(const btCollisionObject* object, int child) {
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    return body ? body->ColliderAt(child) : nullptr;
}

// The closest hit on a ray target, and which child of a compound it was.
struct ClosestHitWithChild : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int child = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const Collider* collider = HitCollider(result.m_collisionObject, index);
        if (collider && !collider->IsRayTarget()) return m_closestHitFraction;  // the ray goes on through
        if (result.m_hitFraction <= m_closestHitFraction) child = index;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

// Bullet's default pools hold 4096 contact manifolds and algorithms (over
// 3 MB, allocated at once); a round's shards and gold touch a few hundred at
// the most, and past a pool's end Bullet allocates one by one.
std::unique_ptr<btDefaultCollisionConfiguration> SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return std::make_unique<btDefaultCollisionConfiguration>(info);
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : _configuration(SmallPools()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())),
      _contacts(std::make_unique<ContactTracker>()) {
    // A box landing flat on a plane needs all its corners in the manifold at
    // once; with Bullet's single point per step it lands on one and slides.
    _configuration->setPlaneConvexMultipointIterations();
    _world->setGravity(ToBt(_gravity));
    // Only what moved needs new bounds: SyncBodies gives a moved static or
    // kinematic body its own, and Bullet the awake ones. By default Bullet
    // recomputes every body's each step: the dungeon's floors, the desk and
    // a frozen gold pile cost every step for nothing.
    _world->setForceUpdateAllAabbs(false);
    gDeactivationTime = SLEEP_DELAY;
}

PhysicsWorld::~PhysicsWorld() {
    DropBodies(nullptr);
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetModule<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::WarnMissing(const GameObject& object) {
    static bool warned = false;
    if (warned) return;
    warned = true;
    Log::Warning("'{}' has physics components but the engine has no PhysicsWorld module; they do nothing",
                 object.Name());
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    if (!bullet::IsFinite(gravity)) {
        Log::Warning("Gravity is not a number; kept ({}, {}, {})", _gravity.x, _gravity.y, _gravity.z);
        return;
    }
    _gravity = gravity;
    _world->setGravity(ToBt(gravity));  // bodies that ignore gravity keep ignoring it
    for (auto& body : _bodies) {
        if (body->IsDynamic()) body->Built()->activate(true);
    }
}

int PhysicsWorld::TouchingPairCount() const { return _contacts->PairCount(); }

int PhysicsWorld::AwakeBodyCount() const {
    int awake = 0;
    const auto& bodies = _world->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i)
        if (bodies[i]->isActive() && !bodies[i]->isStaticOrKinematicObject()) ++awake;
    return awake;
}

// --- membership ---

PhysicsBody& PhysicsWorld::AddBody(GameObject& object, Rigidbody* rigidbody) {
    _bodies.push_back(std::make_unique<PhysicsBody>(object, rigidbody));
    return *_bodies.back();
}

void PhysicsWorld::DestroyBody(PhysicsBody& body) {
    if (body.InWorld()) _world->removeRigidBody(body.Built());
    if (Rigidbody* rb = body.Owner(); rb && rb->_body == &body) {
        rb->_body = nullptr;
        rb->_world = nullptr;
    }
    for (Collider* c : body.Colliders()) {
        if (c->_body == &body) c->_body = nullptr;
    }
    _bodies.erase(std::remove_if(_bodies.begin(), _bodies.end(), [&body](const auto& b) { return b.get() == &body; }),
                  _bodies.end());
}

void PhysicsWorld::DropBodies(const Scene* scene) {
    std::vector<PhysicsBody*> doomed;
    for (auto& body : _bodies) {
        if (!scene || &body->OwningScene() == scene) doomed.push_back(body.get());
    }
    for (PhysicsBody* body : doomed) {
        for (Collider* c : body->Colliders()) c->_world = nullptr;
        DestroyBody(*body);
    }
    if (scene) _contacts->Forget(*scene);
    else _contacts->Clear();
}

void PhysicsWorld::Register(Rigidbody& rigidbody) {
    if (rigidbody._body) return;
    PhysicsBody& body = AddBody(rigidbody.gameObject(), &rigidbody);
    rigidbody._world = this;
    rigidbody._body = &body;
    // Colliders that came first stood alone as static bodies; they join this one.
    for (Collider* c : rigidbody.gameObject().GetComponents<Collider>()) {
        if (!c->_body || c->_world != this || c->StaticOnly()) continue;
        Detach(*c);
        c->_world = this;
        c->_body = &body;
        body.AddCollider(*c);
    }
}

void PhysicsWorld::Unregister(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody._body;
    if (!body) return;
    body->MarkDirty();  // keeps its velocity for when it comes back
    const std::vector<Collider*> colliders = body->Colliders();
    DestroyBody(*body);
    // Its colliders stay in the world as static ones while they are enabled.
    for (Collider* c : colliders) {
        if (c->_world == this) Register(*c);
    }
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider._body) return;
    collider._world = this;
    Rigidbody* rb = collider.StaticOnly() ? nullptr : collider.gameObject().GetComponent<Rigidbody>();
    if (rb && rb->_body && rb->_world == this) {
        collider._body = rb->_body;
        rb->_body->AddCollider(collider);
        return;
    }
    PhysicsBody& body = AddBody(collider.gameObject(), nullptr);
    collider._body = &body;
    body.AddCollider(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    Detach(collider);
    collider._world = nullptr;
}

void PhysicsWorld::Detach(Collider& collider) {
    PhysicsBody* body = collider._body;
    if (!body) return;
    collider._body = nullptr;
    body->RemoveCollider(collider);
    if (!body->Owner() && body->Colliders().empty()) DestroyBody(*body);
}

void PhysicsWorld::SceneUnloading(Engine&, Scene& scene) { DropBodies(&scene); }

// --- stepping ---

void PhysicsWorld::SyncBodies() {
    // Bullet does not wake sleeping bodies for a static collider that moved:
    // wake the ones near where it went, and leave the rest of the world asleep.
    std::vector<std::pair<btVector3, btVector3>> moved;
    for (auto& body : _bodies) {
        if (body->NeedsRebuild()) {
            if (body->InWorld()) _world->removeRigidBody(body->Built());
            body->Rebuild();
            _world->addRigidBody(body->Built());
            body->SetInWorld(true);
        } else if (body->FollowTransform()) {
            btRigidBody* built = body->Built();
            // Where it was (the broadphase still holds it) and where it is now:
            // a body may rest on either.
            if (!body->Owner() && built->getBroadphaseHandle()) {
                const btBroadphaseProxy& proxy = *built->getBroadphaseHandle();
                moved.emplace_back(proxy.m_aabbMin, proxy.m_aabbMax);
            }
            _world->updateSingleAabb(built);
            if (!body->Owner()) {
                btVector3 lo, hi;
                built->getAabb(lo, hi);
                moved.emplace_back(lo, hi);
            }
        }
    }
    if (moved.empty()) return;
    const btVector3 margin(WAKE_MARGIN, WAKE_MARGIN, WAKE_MARGIN);
    for (auto& body : _bodies) {
        btRigidBody* built = body->Built();
        if (!body->IsDynamic() || !built || built->isActive()) continue;
        btVector3 lo, hi;
        built->getAabb(lo, hi);
        for (const auto& [mlo, mhi] : moved) {
            if (TestAabbAgainstAabb2(lo - margin, hi + margin, mlo, mhi)) {
                built->activate(true);
                break;
            }
        }
    }
}

void PhysicsWorld::FixedStep(Engine&, float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    SyncBodies();
    for (auto& body : _bodies) {
        body->ApplyPendingForces(dt);
        body->RememberVelocity();
    }
    // No sub-steps: one call, one step of exactly dt.
    _world->stepSimulation(dt, 0, dt);
    for (auto& body : _bodies) body->WritePoseToTransform();
    std::vector<ContactEvent> events = _contacts->Update(*_dispatcher);
    Deliver(events);
}

void PhysicsWorld::Deliver(std::vector<ContactEvent>& events) {
    // Hooks may switch things off or ask for destruction: every pointer is
    // taken fresh from a handle, and the bodies are not touched here.
    for (ContactEvent& e : events) {
        Collider* self = e.self.Get();
        Collider* other = e.other.Get();
        if (!self || !other) continue;
        GameObject& object = self->gameObject();
        if (!object.ActiveInHierarchy()) continue;
        e.collision.gameObject = &other->gameObject();
        e.collision.collider = other;
        e.collision.rigidbody = other->AttachedRigidbody();
        e.collision.thisCollider = self;
        std::vector<Ref<Component>> targets;
        for (const auto& c : object.Components()) targets.emplace_back(c.get());
        for (const Ref<Component>& target : targets) {
            Component* c = target.Get();
            if (!c || c->IsDestroyRequested()) continue;
            if (e.enter) c->OnCollisionEnter(e.collision);
            else c->OnCollisionExit(e.collision);
        }
    }
}

// --- queries ---

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    const float length = glm::length(ray.direction);
    if (!bullet::IsFinite(ray.origin) || !std::isfinite(length) || length < 1e-6f || !(maxDistance > 0.0f)) {
        return false;
    }
    const float reach = std::min(maxDistance, MAX_RAY_DISTANCE);
    SyncBodies();
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + ray.direction / length * reach);
    ClosestHitWithChild result(from, to);
    _world->rayTest(from, to, result);
    if (!result.hasHit()) return false;
    Collider* collider = HitCollider(result.m_collisionObject, result.child);
    if (!collider) return false;
    hit.collider = collider;
    hit.gameObject = &collider->gameObject();
    hit.rigidbody = collider->AttachedRigidbody();
    hit.tag = collider->Tag();
    hit.point = ToVec3(result.m_hitPointWorld);
    hit.normal = glm::normalize(ToVec3(result.m_hitNormalWorld));
    hit.distance = result.m_closestHitFraction * reach;
    return true;
}

}  // namespace lex
