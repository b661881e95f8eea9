// The visitor through which a component lists its scene-data fields once; the loader and the
// gallery/debug tools walk the same list.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"

namespace engine {

class Object;

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // The field `name`, read next, was called `oldName` in earlier scene data; a reader takes either
    // spelling (never both), so a file written before the rename still loads.
    virtual void formerly(const char* name, const char* oldName) {
        (void)name;
        (void)oldName;
    }

    virtual void field(const char* name, bool& v) = 0;
    virtual void field(const char* name, int& v) = 0;
    virtual void field(const char* name, float& v) = 0;
    virtual void field(const char* name, std::string& v) = 0;
    virtual void field(const char* name, Vec2& v) = 0;
    virtual void field(const char* name, Vec3& v) = 0;
    virtual void field(const char* name, Color& v) = 0;
    virtual void field(const char* name, std::vector<int>& v) = 0;
    virtual void field(const char* name, std::vector<float>& v) = 0;
    virtual void field(const char* name, std::vector<std::string>& v) = 0;
    virtual void field(const char* name, std::vector<Color>& v) = 0;
    virtual void field(const char* name, TemplateRef& v) = 0;
    virtual void field(const char* name, std::vector<TemplateRef>& v) = 0;
    // A size that drawing or input scales by or divides by (a sprite's size, a camera's height): the
    // loader refuses one that is zero, negative or too small to tell from zero.
    virtual void size(const char* name, float& v) { field(name, v); }
    virtual void size(const char* name, Vec2& v) { field(name, v); }

    // An enumeration stored by name; `names[i]` is the name of value i.
    virtual void enumeration(const char* name, int& v, const std::vector<std::string>& names) = 0;
    template <class E>
    void field(const char* name, E& v, const std::vector<std::string>& names) {
        int i = static_cast<int>(v);
        enumeration(name, i, names);
        v = static_cast<E>(i);
    }
    template <class E>
    void field(const char* name, std::vector<E>& v, const std::vector<std::string>& names) {
        std::vector<int> ints;
        ints.reserve(v.size());
        for (E e : v) ints.push_back(static_cast<int>(e));
        enumerationList(name, ints, names);
        v.clear();
        for (int i : ints) v.push_back(static_cast<E>(i));
    }
    virtual void enumerationList(const char* name, std::vector<int>& v, const std::vector<std::string>& names) = 0;

    // A reference to an object of the same scene data, by its id; for a component type, the
    // first such component of that object.
    template <class T>
    void field(const char* name, Ref<T>& v) {
        reference(name, [&v](Object* o) { v = resolve<T>(o); });
    }
    template <class T>
    void field(const char* name, std::vector<Ref<T>>& v) {
        referenceList(name, [&v](const std::vector<Object*>& os) {
            v.clear();
            for (Object* o : os) v.push_back(resolve<T>(o));
        });
    }
    // Reference fields are filled once every object of the data exists.
    virtual void reference(const char* name, std::function<void(Object*)> set) = 0;
    virtual void referenceList(const char* name, std::function<void(const std::vector<Object*>&)> set) = 0;

private:
    template <class T>
    static T* resolve(Object* o);
};

}  // namespace engine

#include "engine/scene/object.h"

namespace engine {
template <class T>
T* FieldVisitor::resolve(Object* o) {
    if (!o) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
        return o;
    } else {
        return o->getComponent<T>();
    }
}
}  // namespace engine
