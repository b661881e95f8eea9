// Behaviour attached to an object, called at creation, at first start and every frame.
#pragma once

#include <string>

#include "engine/scene/object.h"
#include "engine/scene/ref.h"

namespace engine {

class FieldVisitor;
class Scene;
struct Clock;
struct RoutineFailure;

class Component {
public:
    // What a component draws, so the draw list needs no type test of every component each frame.
    enum class Drawn { Nothing, Sprite, Line, Text };

    virtual ~Component() = default;

    // Once, when the object is first live in the scene (at creation for active objects).
    virtual void awake() {}
    // Once, before the first frame in which the component is live.
    virtual void start() {}
    // Every frame while live.
    virtual void update() {}
    // Every frame while live, after the routines and tweens have run: for what follows the camera
    // wherever this frame's glides and shakes have left it.
    virtual void lateUpdate() {}
    // The pointer went down on this object's collision shape.
    virtual void onPress() {}
    // The object is being destroyed (it already reads as absent).
    virtual void onDestroy() {}
    // A routine this object owns ended by throwing (the scene has logged it): the component's way out.
    // True when it has dealt with it; when none of the object's components has, the scene's
    // RoutineFailureHandler is told.
    virtual bool onRoutineFailed(const RoutineFailure&) { return false; }
    // Lists the fields that scene data may set, once, for the loader.
    virtual void fields(FieldVisitor&) {}
    // Reads and checks the data files the component will load when it comes to life (a level file,
    // say), throwing SceneDataError for a bad one. Called on a copy that never comes to life, when
    // scene data is checked before the game starts (TemplateLibrary::check).
    virtual void checkFiles() {}
    // The type name used in scene data.
    virtual const char* typeName() const = 0;
    virtual Drawn drawn() const { return Drawn::Nothing; }

    Object& object() const { return *object_; }
    Scene& scene() const;
    const Clock& clock() const;
    bool enabled = true;
    bool isLive() const { return enabled && object_->activeInHierarchy() && !object_->isDestroyed(); }

private:
    friend class Object;
    friend class Scene;
    Object* object_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
};

// Declares the scene-data type name of a component class.
#define MOONSHIFT_COMPONENT(Name)                   \
    static constexpr const char* kTypeName = #Name; \
    const char* typeName() const override { return kTypeName; }

}  // namespace engine
