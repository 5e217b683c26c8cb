#include "engine/physics/ContactTracker.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

namespace lex {

using bullet::ToVec3;

namespace {

Vec3 LinearVelocityOf(const Collider& collider) {
    const Rigidbody* rb = collider.AttachedRigidbody();
    return rb ? rb->Velocity() : Vec3(0.0f);
}

}  // namespace

std::map<ContactTracker::Key, ContactTracker::Current> ContactTracker::Gather(btDispatcher& dispatcher) {
    std::map<Key, Current> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        auto* bodyA = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
        auto* bodyB = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
        if (!bodyA || !bodyB) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > CONTACT_DISTANCE) continue;
            Collider* a = bodyA->ColliderAt(p.m_index0);
            Collider* b = bodyB->ColliderAt(p.m_index1);
            if (!a || !b || a == b) continue;
            const bool aFirst = std::less<const Collider*>()(a, b);
            Current& pair = now[aFirst ? Key(a, b) : Key(b, a)];
            // Bullet's normal points from B towards A.
            const Vec3 towardsA = ToVec3(p.m_normalWorldOnB);
            ContactPoint point;
            point.point = (ToVec3(p.getPositionWorldOnA()) + ToVec3(p.getPositionWorldOnB())) * 0.5f;
            point.normal = aFirst ? towardsA : -towardsA;
            point.separation = p.getDistance();
            if (pair.points.empty()) {
                pair.first = aFirst ? a : b;
                pair.second = aFirst ? b : a;
                PhysicsBody* firstBody = aFirst ? bodyA : bodyB;
                PhysicsBody* secondBody = aFirst ? bodyB : bodyA;
                pair.relativeVelocity = secondBody->VelocityAt(point.point) - firstBody->VelocityAt(point.point);
            }
            point.thisCollider = pair.first;
            point.otherCollider = pair.second;
            pair.points.push_back(point);
        }
    }
    return now;
}

std::vector<ContactEvent> ContactTracker::Update(btDispatcher& dispatcher) {
    const std::map<Key, Current> now = Gather(dispatcher);
    std::vector<ContactEvent> events;
    for (auto it = _touching.begin(); it != _touching.end();) {
        // A destroyed collider's address may come back for a new one: its pair ended.
        const bool bothAlive = it->second.first && it->second.second;
        if (bothAlive && now.count(it->first)) {
            ++it;
            continue;
        }
        if (bothAlive) AddExits(events, it->second);
        it = _touching.erase(it);
    }
    for (const auto& [key, pair] : now) {
        if (_touching.count(key)) continue;
        AddEnters(events, pair);
        _touching.emplace(key, Touch{Ref<Collider>(pair.first), Ref<Collider>(pair.second)});
    }
    return events;
}

void ContactTracker::AddEnters(std::vector<ContactEvent>& events, const Current& pair) {
    ContactEvent first;
    first.self = pair.first;
    first.other = pair.second;
    first.collision.relativeVelocity = pair.relativeVelocity;
    first.collision.contacts = pair.points;

    ContactEvent second;
    second.self = pair.second;
    second.other = pair.first;
    second.collision.relativeVelocity = -pair.relativeVelocity;
    second.collision.contacts = pair.points;
    for (ContactPoint& p : second.collision.contacts) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
    }
    for (ContactEvent* e : {&first, &second}) {
        e->collision.relativeSpeed = glm::length(e->collision.relativeVelocity);
        e->collision.point = e->collision.contacts.front().point;
        e->collision.normal = e->collision.contacts.front().normal;
        events.push_back(std::move(*e));
    }
}

void ContactTracker::AddExits(std::vector<ContactEvent>& events, const Touch& pair) {
    const Vec3 relative = LinearVelocityOf(*pair.second) - LinearVelocityOf(*pair.first);
    ContactEvent first;
    first.enter = false;
    first.self = pair.first;
    first.other = pair.second;
    first.collision.relativeVelocity = relative;
    ContactEvent second = first;
    second.self = pair.second;
    second.other = pair.first;
    second.collision.relativeVelocity = -relative;
    for (ContactEvent* e : {&first, &second}) {
        e->collision.relativeSpeed = glm::length(e->collision.relativeVelocity);
        events.push_back(std::move(*e));
    }
}

void ContactTracker::Forget(const Scene& scene) {
    for (auto it = _touching.begin(); it != _touching.end();) {
        const Collider* a = it->second.first.Get();
        const Collider* b = it->second.second.Get();
        const bool gone = !a || !b || &a->scene() == &scene || &b->scene() == &scene;
        it = gone ? _touching.erase(it) : std::next(it);
    }
}

}  // namespace lex
