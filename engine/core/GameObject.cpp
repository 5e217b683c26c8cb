/*
 * Switching an object on or off takes two passes: the cached hierarchy flags of its subtree are
 * recomputed from the top down, then, if this object's effective state changed, the hooks run over
 * the active part of that subtree. Hooks therefore start with flags that are already up to date.
 * Components are owned here and registered with the scene as they are attached.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace lex {

namespace detail {
GameObject*& ConstructingOwner() {
    static GameObject* owner = nullptr;
    return owner;
}
}  // namespace detail

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::IsLive(const Component* component) { return component && !component->IsDestroyRequested(); }

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    // Reads the parent's cached flag, so a parent has to be refreshed before its children.
    _activeInHierarchy = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    for (Transform* child : _transform.Children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    OnHierarchyActiveMaybeChanged(wasActive);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    _components.push_back(std::move(component));
    _scene->Register(ref);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    RefreshActiveInHierarchy();
    const bool nowActive = ActiveInHierarchy();
    if (nowActive != wasActive) ApplyActivation(nowActive);
}

void GameObject::ApplyActivation(bool nowActive) {
    // Copy: a hook may add components to this object.
    std::vector<Component*> components;
    for (auto& c : _components) components.push_back(c.get());
    for (Component* c : components) {
        // An earlier hook in this loop may have asked for this component's destruction.
        if (!IsLive(c)) continue;
        if (nowActive) {
            _scene->Activate(*c);
        } else {
            if (c->_enabledCalled) {
                // Cleared before the hook runs, so a nested switch-off from inside OnDisable
                // cannot call it twice.
                c->_enabledCalled = false;
                c->OnDisable();
            }
            _scene->_routines.StopAllOf(c);
        }
    }
    const std::vector<Transform*> children = _transform.Children();
    for (Transform* child : children) {
        GameObject& go = child->gameObject();
        // A child that is off by its own flag was inactive before and stays so; its whole subtree
        // is skipped.
        if (go._activeSelf) go.ApplyActivation(nowActive);
    }
}

}  // namespace lex
