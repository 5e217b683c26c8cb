#pragma once
// One slot per type for the components a scene's code reaches by type (a
// scene's "the one X"): a component takes its slot on Awake, and the scene
// empties it when the component goes. Each scene keeps its own slots, so a
// scene being built in the background, or another engine's, is never seen.
#include <typeindex>
#include <unordered_map>

namespace lex {

class Component;

class ServiceSlots {
public:
    // The newest one set is the one found.
    template <class T>
    void Set(T& service) {
        _slots[std::type_index(typeid(T))] = Slot{&service, static_cast<void*>(&service)};
    }
    template <class T>
    T* Get() const {
        auto it = _slots.find(std::type_index(typeid(T)));
        return it == _slots.end() ? nullptr : static_cast<T*>(it->second.service);
    }
    // Empties every slot the component holds.
    void Forget(const Component* owner) {
        std::erase_if(_slots, [owner](const auto& entry) { return entry.second.owner == owner; });
    }

private:
    struct Slot {
        const Component* owner = nullptr;
        void* service = nullptr;
    };
    std::unordered_map<std::type_index, Slot> _slots;
};

}  // namespace lex
