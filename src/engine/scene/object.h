// A scene object: name, tag, active flag, transform, parent and children, components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/life.h"

namespace engine {

class Component;
class Scene;

class Object {
public:
    Object(Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Scene& scene() const { return *scene_; }
    std::uint64_t id() const { return id_; }
    const LifeToken& life() const { return life_; }
    bool isDestroyed() const { return !life_->alive; }

    std::string name;
    std::string tag;

    // Activation: an object is live in the scene when it and all its parents are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Transform, relative to the parent. Rotation is in degrees about the view axis,
    // counter-clockwise on screen.
    Vec3 localPosition;
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;  // world
    void setPosition(Vec3 world);
    float rotation() const;  // world
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;
    Vec3 transformPoint(Vec3 local) const;         // local -> world
    Vec3 inverseTransformPoint(Vec3 world) const;  // world -> local

    Object* parent() const { return parent_; }
    // Re-parents; with keepWorld the object stays where it is on screen.
    void setParent(Object* parent, bool keepWorld = true);
    // A copy, so callers may destroy or re-parent children while walking it.
    std::vector<Object*> children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Object* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    Object* findChild(const std::string& childName) const;       // direct child by name
    Object* findDescendant(const std::string& childName) const;  // depth first

    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;  // self first, then depth first
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    void destroy();  // same as scene().destroy(*this)

private:
    friend class Scene;
    Component& attach(std::unique_ptr<Component> component);
    void collectActiveComponents(std::vector<Component*>& out, bool includeInactive) const;

    Scene* scene_;
    std::uint64_t id_;
    LifeToken life_;
    bool active_ = true;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/scene/object_inl.h"
