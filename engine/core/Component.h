#pragma once
// A piece of behaviour on an object. The scene calls its hooks:
//   Awake      once, when the object is first active (after its whole template is built)
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first Update
//   Update / LateUpdate every frame while active, enabled and not resting; FixedUpdate every physics step
//   OnWake     when it wakes from a rest (Rest / Wake)
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  once, when it goes away (also when its scene unloads)
// A component's routines die with it, and stop when its object is deactivated.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace lex {

class Scene;
class Transform;
struct Collision;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const { return _gameObject->transform(); }
    Scene& scene() const { return _gameObject->scene(); }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _enabled && _gameObject->ActiveInHierarchy(); }
    // Grows with every component any scene takes in, so a scene's components
    // run in increasing order: what is newer than one already seen is newer.
    std::uint64_t Serial() const { return _serial; }

    // A resting component's Update and LateUpdate are not called (nor
    // looked at) until it wakes; for what only animates a look while nobody
    // sees it (see SeenByCamera::WakeWhenSeen). Waking calls OnWake at once,
    // so a look is brought up to date before it is next drawn.
    void Rest() { _resting = true; }
    void Wake();
    bool IsResting() const { return _resting; }

    // Runs the routine at once up to its first wait; later steps happen in the
    // frame's routine phase. Refused (empty handle, one log line) on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const { return _gameObject->GetComponent<T>(); }
    template <class T>
    T* GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return _gameObject->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The plain per-frame hooks do nothing but say so: the scene stops
    // calling a hook once it has found it plain, so the many components
    // that never update cost nothing a frame.
    virtual void Update() { _plainHooks |= PLAIN_UPDATE; }
    virtual void FixedUpdate() { _plainHooks |= PLAIN_FIXED_UPDATE; }
    virtual void LateUpdate() { _plainHooks |= PLAIN_LATE_UPDATE; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnWake() {}
    // Physics contacts (the physics module calls these on both bodies' objects).
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class PhysicsWorld;

    static constexpr unsigned PLAIN_UPDATE = 1, PLAIN_FIXED_UPDATE = 2, PLAIN_LATE_UPDATE = 4;

    GameObject* _gameObject;
    std::uint64_t _serial = 0;
    unsigned _plainHooks = 0;
    bool _resting = false;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
};

}  // namespace lex

#include "engine/core/Scene.h"

namespace lex {

template <class T>
T* Component::FindObjectOfType(bool includeInactive) const {
    return scene().template FindObjectOfType<T>(includeInactive);
}

template <class T>
std::vector<T*> Component::FindObjectsOfType(bool includeInactive) const {
    return scene().template FindObjectsOfType<T>(includeInactive);
}

}  // namespace lex
