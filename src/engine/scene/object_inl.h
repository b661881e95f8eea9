// Template members of Object (included by object.h).
#pragma once

#include "engine/scene/component.h"

namespace engine {

// The object owns the new component. The cast holds because attach returns the very one made here,
// which may already have run awake.
template <class T, class... Args>
T& Object::addComponent(Args&&... args) {
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Object::getComponent() const {
    // The cast also matches a T that is a base class or interface. The first one attached wins.
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Object* c : children_) {
        // With includeInactive, the activeInHierarchy test that also rejects destroyed objects is
        // skipped, so they are rejected here.
        if (c->isDestroyed()) continue;
        if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    // Collected as plain components first, parents before children, then filtered by type in that
    // order.
    std::vector<Component*> all;
    collectActiveComponents(all, includeInactive);
    std::vector<T*> out;
    for (Component* c : all)
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

}  // namespace engine
