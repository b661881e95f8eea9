// A reference to a template: a tree of objects described in scene data, copied at run time.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Object;
class Template;

class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::shared_ptr<const Template> t) : template_(std::move(t)) {}

    explicit operator bool() const { return template_ != nullptr; }
    const Template* get() const { return template_.get(); }
    const std::string& name() const;
    // The never-started copy kept for reading the template's values (e.g. a piece's colour).
    Object* prototype() const;
    template <class T>
    T* prototype() const;

private:
    std::shared_ptr<const Template> template_;
};

}  // namespace engine

#include "engine/scene/object.h"

namespace engine {
template <class T>
T* TemplateRef::prototype() const {
    Object* o = prototype();
    return o ? o->getComponent<T>() : nullptr;
}
}  // namespace engine
