// Maps the component type names used in scene data to factories.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<Component&(Object&)>;

    template <class T>
    void add() {
        factories_[T::kTypeName] = [](Object& o) -> Component& { return o.addComponent<T>(); };
    }
    // Adds the engine's own components (renderers, camera, colliders, animator, ...).
    void addEngineComponents();

    const Factory* find(const std::string& type) const {
        auto it = factories_.find(type);
        return it == factories_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace engine
