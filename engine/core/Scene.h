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
    const std::vector<Component*>& AllComponents() const { return _components; }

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
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    static bool IsLive(const Component* c);
    static bool IsActive(const Component* c);

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;  // creation order; null where destroyed
    std::vector<Component*> _unstarted;
    std::vector<Component*> _awaitingAwake;
    std::vector<PendingDestroy> _pendingDestroys;
    RoutineScheduler _routines;
    ServiceSlots _services;
    int _buildDepth = 0;
    bool _tearingDown = false;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Component* c : _components) {
        if (!IsLive(c)) continue;
        if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || IsActive(c))) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (Component* c : _components) {
        if (!IsLive(c)) continue;
        if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || IsActive(c))) found.push_back(t);
    }
    return found;
}

}  // namespace lex
