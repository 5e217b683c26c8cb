#pragma once
// A thing in a scene: a name, a tag, an active flag, a transform and its
// components. An inactive object (or one under an inactive parent) does not
// update, its routines are stopped, it is not drawn, it does not collide and
// it takes no clicks.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lex {

class Component;
class Scene;

inline constexpr const char* TAG_UNTAGGED = "Untagged";
inline constexpr const char* TAG_INTERACT = "Interact";

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    // Kept up to date as objects are switched and moved between parents: the
    // frame asks it of every component three times.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }

    template <class T, class... A>
    T& AddComponent(A&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Transform;
    friend class Scene;

    void AttachComponent(std::unique_ptr<Component> component);
    static bool IsLive(const Component* component);
    // Runs the enable/disable hooks of this subtree after an activation change.
    void OnHierarchyActiveMaybeChanged(bool wasActive);
    void RefreshActiveInHierarchy();
    void ApplyActivation(bool nowActive);

    Scene* _scene;
    std::string _name;
    std::string _tag = TAG_UNTAGGED;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
};

namespace detail {
// The object a component under construction belongs to, so that a component's
// constructor can already reach its object and transform.
GameObject*& ConstructingOwner();
}  // namespace detail

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    GameObject* previous = detail::ConstructingOwner();
    detail::ConstructingOwner() = this;
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    detail::ConstructingOwner() = previous;
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && IsLive(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && IsLive(c.get())) found.push_back(t);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.Children()) {
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !ActiveInHierarchy()) return found;
    for (T* t : GetComponents<T>()) found.push_back(t);
    for (Transform* child : _transform.Children()) {
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->Parent()) {
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace lex
