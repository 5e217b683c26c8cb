/*
 * Turns Bullet's contact points into enter and exit events. Gather lists the touching points
 * sorted by collider pair, and Update compares those pairs with the ones remembered in _touching.
 * Pairs that are gone yield exits, and new ones are read in full by Read and yield enters. Each
 * reported pair produces two events, one from each collider's side.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace lex {

using bullet::ToVec3;

namespace {

// A collider without a Rigidbody counts as standing still.
Vec3 LinearVelocityOf(const Collider& collider) {
    const Rigidbody* rb = collider.AttachedRigidbody();
    return rb ? rb->Velocity() : Vec3(0.0f);
}

}  // namespace

std::vector<ContactTracker::Found> ContactTracker::Gather(btDispatcher& dispatcher) {
    std::vector<Found> found;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        auto* bodyA = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
        auto* bodyB = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
        if (!bodyA || !bodyB) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > CONTACT_DISTANCE) continue;
            const Collider* a = bodyA->ColliderAt(p.m_index0);
            const Collider* b = bodyB->ColliderAt(p.m_index1);
            // One body can hold several colliders, so the contact index picks the one that was
            // hit; points that lead to no collider, or to the same one twice, are left out.
            if (!a || !b || a == b) continue;
            // Ordering the two addresses gives a pair one key whichever body Bullet lists first.
            // std::less is used because a plain < on unrelated pointers has no guaranteed order.
            const bool aFirst = std::less<const Collider*>()(a, b);
            found.push_back({aFirst ? Key(a, b) : Key(b, a), i, j});
        }
    }
    // A stable sort keeps Bullet's order within a pair, which decides the first contact point; one
    // pair's points may come from several manifolds.
    std::stable_sort(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
    return found;
}

// The range must hold one pair's points from a Gather on the same, unchanged dispatcher, because
// Found keeps only indices. Gather has already dropped null colliders, so they are not checked
// again.
ContactTracker::Current ContactTracker::Read(btDispatcher& dispatcher, const Found* begin, const Found* end) {
    Current pair;
    for (const Found* f = begin; f != end; ++f) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(f->manifold);
        auto* bodyA = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
        auto* bodyB = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
        const btManifoldPoint& p = m->getContactPoint(f->point);
        Collider* a = bodyA->ColliderAt(p.m_index0);
        Collider* b = bodyB->ColliderAt(p.m_index1);
        const bool aFirst = std::less<const Collider*>()(a, b);
        // Bullet's normal points from B towards A.
        const Vec3 towardsA = ToVec3(p.m_normalWorldOnB);
        ContactPoint point;
        point.point = (ToVec3(p.getPositionWorldOnA()) + ToVec3(p.getPositionWorldOnB())) * 0.5f;
        // Has to face the pair's first collider: if b sorts first, the normal towards A is flipped
        // to point towards B.
        point.normal = aFirst ? towardsA : -towardsA;
        point.separation = p.getDistance();
        if (pair.points.empty()) {
            pair.first = aFirst ? a : b;
            pair.second = aFirst ? b : a;
            PhysicsBody* firstBody = aFirst ? bodyA : bodyB;
            PhysicsBody* secondBody = aFirst ? bodyB : bodyA;
            // Taken at the first point only, as second minus first: if the first falls at (0,-3,0)
            // onto a still second, the result is (0,3,0).
            pair.relativeVelocity = secondBody->VelocityAt(point.point) - firstBody->VelocityAt(point.point);
        }
        point.thisCollider = pair.first;
        point.otherCollider = pair.second;
        pair.points.push_back(point);
    }
    return pair;
}

std::vector<ContactEvent> ContactTracker::Update(btDispatcher& dispatcher) {
    const std::vector<Found> now = Gather(dispatcher);
    const auto touchingNow = [&now](const Key& key) {
        // The binary search relies on Gather's sorting by key.
        const auto it = std::lower_bound(now.begin(), now.end(), key, [](const Found& f, const Key& k) { return f.key < k; });
        return it != now.end() && it->key == key;
    };
    std::vector<ContactEvent> events;
    for (auto it = _touching.begin(); it != _touching.end();) {
        // A destroyed collider's address may come back for a new one: its pair ended.
        const bool bothAlive = it->second.first && it->second.second;
        if (bothAlive && touchingNow(it->first)) {
            ++it;
            continue;
        }
        // A pair with a destroyed side is erased without exit events. Erasing it before the loop
        // below also lets a new collider at the old address count as a fresh enter.
        if (bothAlive) AddExits(events, it->second);
        it = _touching.erase(it);
    }
    for (std::size_t i = 0; i < now.size();) {
        // Equal keys lie side by side, so i to end spans one pair's points.
        std::size_t end = i + 1;
        while (end < now.size() && now[end].key == now[i].key) ++end;
        if (!_touching.count(now[i].key)) {
            // The end is computed from the first element because now[end] does not exist for the
            // last group.
            const Current pair = Read(dispatcher, &now[i], &now[0] + end);
            AddEnters(events, pair);
            // Refs are stored beside the raw key so that a later step can tell whether either
            // collider was destroyed.
            _touching.emplace(now[i].key, Touch{Ref<Collider>(pair.first), Ref<Collider>(pair.second)});
        }
        i = end;
    }
    return events;
}

// Builds the second collider's event by mirroring the first: velocity and normals change sign, and
// the this and other colliders swap. The pair needs at least one point, since front() is read
// below; Update passes groups that have one.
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

// Both colliders must be alive, as they are dereferenced here. No contact point is left to measure
// at, so the relative velocity comes from the bodies' present linear velocities.
void ContactTracker::AddExits(std::vector<ContactEvent>& events, const Touch& pair) {
    const Vec3 relative = LinearVelocityOf(*pair.second) - LinearVelocityOf(*pair.first);
    ContactEvent first;
    first.enter = false;
    first.self = pair.first;
    first.other = pair.second;
    first.collision.relativeVelocity = relative;
    // The copy has to be made before the loop moves from first.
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
        // One collider in the scene is enough to drop the pair, even if the other stays; pairs
        // with a destroyed side go as well, and that test comes first because scene() needs a live
        // collider.
        const bool gone = !a || !b || &a->scene() == &scene || &b->scene() == &scene;
        it = gone ? _touching.erase(it) : std::next(it);
    }
}

}  // namespace lex
