// The scene's services: one provider per type, found by type, gone when its object is destroyed.
//
//   void Music::awake() { scene().services().provide<Music>(*this); }
//   if (Music* music = scene().service<Music>()) music->pause();
//
// A service is looked up through the scene that holds it, so two scenes (or two tests) never share
// one by accident, and a destroyed provider reads as absent at once, like a Ref.
#pragma once

#include <concepts>
#include <type_traits>
#include <unordered_map>

#include "engine/scene/component.h"

namespace engine {

class Services {
public:
    // `provider` serves as T (itself or an interface it implements) until its object is destroyed.
    // A later provider of T replaces it; the earlier one is dropped for good, even if it outlives the
    // later one, so the service is always the one that asked last.
    template <class T, class Provider>
    requires std::derived_from<Provider, Component> && std::convertible_to<Provider*, T*>
    void provide(Provider& provider) { provide<T>(provider, provider.object()); }
    // The same for a service that is not a component: it lasts as long as `owner`.
    // (T is always named, never deduced, so that it is the type the users look up.)
    template <class T>
    void provide(std::type_identity_t<T>& service, const Object& owner) {
        entries_[key<T>()] = Entry{&service, owner.life()};
    }

    // Stops `service` serving as T; does nothing when another provider has replaced it since.
    template <class T>
    void withdraw(const std::type_identity_t<T>& service) {
        auto it = entries_.find(key<T>());
        if (it != entries_.end() && it->second.service == &service) entries_.erase(it);
    }

    // The provider of T, or null when there is none or its object has been destroyed.
    template <class T>
    T* get() const {
        auto it = entries_.find(key<T>());
        if (it == entries_.end() || !it->second.life->alive) return nullptr;
        return static_cast<T*>(it->second.service);
    }

private:
    struct Entry {
        void* service;  // a T*, converted from exactly that type, so it converts back without adjustment
        LifeToken life;
    };

    // One address per type, fixed at link time; unlike type names it needs no run-time type data.
    // Not const, so that no linker may fold the tags of two types into one.
    template <class T>
    static inline char tag = 0;
    template <class T>
    static const void* key() {
        return &tag<T>;
    }

    std::unordered_map<const void*, Entry> entries_;
};

}  // namespace engine
