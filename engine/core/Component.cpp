/*
 * Ties a component to its object at construction and passes enabling, routines and waking on to
 * the object's scene. The owner is read from detail::ConstructingOwner, so it must be set before
 * the constructor runs.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace lex {

Component::Component() : _gameObject(detail::ConstructingOwner()) {
    if (!_gameObject) {
        Log::Error("A component was made outside GameObject::AddComponent");
        std::abort();
    }
}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    // On an inactive object only the flag changes, and no hook runs here.
    if (!_gameObject->ActiveInHierarchy()) return;
    if (enabled) {
        scene().Activate(*this);
    } else if (_enabledCalled) {
        // Disabling keeps the routines running, as in most engines; deactivating the object stops them.
        _enabledCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject->ActiveInHierarchy()) {
        Log::Warning("Routine not started: object '{}' is inactive", _gameObject->Name());
        return {};
    }
    return scene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { scene().Routines().Stop(handle); }

void Component::StopAllRoutines() { scene().Routines().StopAllOf(this); }

void Component::Wake() {
    if (!_resting) return;
    // Cleared before OnWake, so that hook may call Rest again.
    _resting = false;
    if (IsDestroyRequested()) return;
    scene().Rejoin(*this);
    OnWake();
}

}  // namespace lex
