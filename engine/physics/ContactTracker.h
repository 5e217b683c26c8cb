#pragma once
// Which colliders touch, step by step. After each physics step it reads
// Bullet's contact manifolds, compares the touching pairs with the last
// step's and reports the pairs that began and ended touching.
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

#include <map>
#include <utility>
#include <vector>

class btDispatcher;

namespace lex {

class Scene;

// One side's view of a pair that began (enter) or ended touching. The
// collision's object, collider and body pointers are filled when delivered.
struct ContactEvent {
    bool enter = true;
    Ref<Collider> self;
    Ref<Collider> other;
    Collision collision;
};

class ContactTracker {
public:
    // Points farther apart than this do not count as touching.
    static constexpr float CONTACT_DISTANCE = 0.01f;

    std::vector<ContactEvent> Update(btDispatcher& dispatcher);
    // Drops the pairs of a scene that is going away (no exit events).
    void Forget(const Scene& scene);
    void Clear() { _touching.clear(); }
    int PairCount() const { return static_cast<int>(_touching.size()); }

private:
    using Key = std::pair<const Collider*, const Collider*>;
    struct Touch {
        Ref<Collider> first;
        Ref<Collider> second;
    };
    // A pair touching now, its points with normals facing the first collider.
    struct Current {
        Collider* first = nullptr;
        Collider* second = nullptr;
        Vec3 relativeVelocity{0.0f};  // second's relative to first's, at the first point
        std::vector<ContactPoint> points;
    };

    // A touching point as found: its pair, and where Bullet keeps it.
    struct Found {
        Key key;
        int manifold = 0;
        int point = 0;
    };

    // Every touching point, grouped by pair (in the order of the pairs' keys),
    // each pair's points in Bullet's order. Only a pair that begins touching
    // is then read in full: most pairs go on touching from step to step.
    static std::vector<Found> Gather(btDispatcher& dispatcher);
    static Current Read(btDispatcher& dispatcher, const Found* begin, const Found* end);
    static void AddEnters(std::vector<ContactEvent>& events, const Current& pair);
    static void AddExits(std::vector<ContactEvent>& events, const Touch& pair);

    std::map<Key, Touch> _touching;
};

}  // namespace lex
