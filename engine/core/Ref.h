#pragma once
// Ref<T>: a weak handle to an object or component. It reads as empty once its
// target is destroyed. Copy it freely; it owns nothing.
#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace lex {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    T* Get() const { return (_target && !_life.expired()) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    void Reset(T* target = nullptr) {
        _target = target;
        _life = target ? static_cast<const Object*>(target)->LifeToken() : std::weak_ptr<const void>();
    }

    // Same target, alive or not (a handle compares equal to itself after death).
    bool operator==(const Ref& other) const { return _target == other._target; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace lex
