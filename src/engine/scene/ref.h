// A reference to an object or component that reads as null once its object is destroyed.
#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/scene/life.h"

namespace engine {

class Object;
class Component;

// Overloads for the two kinds of target, so that Ref itself needs no more than the forward
// declarations above.
LifeToken lifeOf(const Object& object);
LifeToken lifeOf(const Component& component);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? lifeOf(*p) : LifeToken{}) {}
    Ref(T& p) : Ref(&p) {}
    // Converts a Ref to a derived type into one to its base. A dead source gives an empty Ref.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? lifeOf(*other.get()) : LifeToken{}) {}

    // The token is read first because ptr_ may dangle once the object is freed.
    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Compares what the two read as now, so Refs to two different destroyed objects are equal:
    // both are null.
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    LifeToken life_;
};

}  // namespace engine
