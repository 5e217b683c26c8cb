#pragma once
// A scene owns its objects (and through them their components) and runs
// them: the per-frame hooks, the routines, and destruction at one point of
// the frame.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/ServiceSlots.h"
#include "engine/core/Template.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lex {

class Component;
class GameObject;
class Transform;

class Scene {
public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds the template under parent, keeping the template's local placement.
    GameObject& Instantiate(const Template& recipe, Transform* parent = nullptr);
    // Builds the template at a world position and rotation.
    GameObject& Instantiate(const Template& recipe, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);

    // Destroyed at the end of this frame, or once delay seconds of game time have passed.
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);

    // Hooks are held back while a build is open; the scene assembly wraps its
    // work in one so every Awake sees the finished scene.
    void BeginBuild() { ++_buildDepth; }
    void EndBuild();

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // First object with this name (active ones unless includeInactive).
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    std::vector<GameObject*> RootObjects() const;
    int ObjectCount() const { return static_cast<int>(_objects.size()); }
    // In the order they were added (increasing Serial()); null where destroyed this frame.
    const std::vector<Component*>& AllComponents() const { return _components; }
    // The Serial() of the newest component: a reader of AllComponents that
    // remembers it finds what came since at the end.
    std::uint64_t LastSerial() const { return _lastSerial; }

    RoutineScheduler& Routines() { return _routines; }
    // The scene's one-of-a-kind components by type (see ServiceSlots).
    ServiceSlots& Services() { return _services; }

    // --- the frame, called by the engine in this order ---
    void RunStarts();
    void RunUpdates();
    void StepRoutines() { _routines.Step(); }
    void RunFixedUpdates();
    void RunLateUpdates();
    void ProcessDestroys();
    void RunApplicationQuit();

private:
    friend class GameObject;
    friend class Component;

    // Held through handles: what waits for its delay may go earlier with its parent.
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due = 0.0;
    };

    void Register(Component& component);
    // Awake (and OnEnable) for a component whose object is active, now or after the build.
    void Activate(Component& component);
    void WakeNow(Component& component);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    // What a batch of destructions has ended, swept from the scene's lists at once.
    struct Ending {
        std::unordered_set<const Component*> components;
        std::unordered_set<const GameObject*> objects;
        std::vector<Component*> loneComponents;  // destroyed alone, their objects staying
    };
    void EndOne(Component& component, Ending& ending);
    void EndComponent(Component& component, Ending& ending);
    void EndObject(GameObject& object, Ending& ending);
    void Sweep(Ending& ending);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void DropDestroyed();
    // Calls one per-frame hook of each component on `list` that is started and
    // active, then drops those whose hook turned out plain (or, if the hook
    // is one a rest stops, that rest).
    void RunHook(std::vector<Component*>& list, unsigned plain, void (Component::*hook)(), bool restable);
    // A woken component back on the lists of the hooks it has, in its place.
    void Rejoin(Component& component);
    static bool IsLive(const Component* c);

    // The components of one type, in the order they came, kept from one
    // search to the next: only what came since is looked at again.
    struct TypedEntry {
        Ref<Component> alive;
        void* typed = nullptr;  // the component as the type searched for
    };
    struct TypedList {
        std::uint64_t lastSerial = 0;
        std::vector<TypedEntry> entries;
    };
    using Cast = void* (*)(Component*);
    const std::vector<TypedEntry>& OfType(std::type_index type, Cast cast) const;
    static bool IsActive(const Component* c);

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;  // creation order; null where destroyed
    // Those whose Update, FixedUpdate or LateUpdate may do something (creation order, nulls likewise).
    std::vector<Component*> _updating, _fixedUpdating, _lateUpdating;
    std::vector<Ref<Component>> _rejoinLater;  // woken while a hook pass ran
    bool _inHook = false;
    std::vector<Component*> _unstarted;
    std::vector<Component*> _awaitingAwake;
    std::vector<PendingDestroy> _pendingDestroys;
    RoutineScheduler _routines;
    ServiceSlots _services;
    mutable std::unordered_map<std::type_index, TypedList> _typed;
    std::uint64_t _lastSerial = 0;
    int _buildDepth = 0;
    bool _tearingDown = false;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const TypedEntry& entry : OfType(typeid(T), [](Component* c) -> void* { return dynamic_cast<T*>(c); })) {
        Component* c = entry.alive.Get();
        if (IsLive(c) && (includeInactive || IsActive(c))) return static_cast<T*>(entry.typed);
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const TypedEntry& entry : OfType(typeid(T), [](Component* c) -> void* { return dynamic_cast<T*>(c); })) {
        Component* c = entry.alive.Get();
        if (IsLive(c) && (includeInactive || IsActive(c))) found.push_back(static_cast<T*>(entry.typed));
    }
    return found;
}

}  // namespace lex
