// A scene: owns its objects and runs the frame (start, update, routines, tweens, clean-up).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/pointer.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/services.h"
#include "engine/time/clock.h"
#include "engine/time/routine.h"
#include "engine/tween/tweens.h"

namespace engine {

class AudioDevice;
class Camera;
class SettingsStore;
class TemplateLibrary;

// What the scene needs from outside; any may be missing in tests (then the scene makes do).
// (The game's own services, provided by its components, are in Scene::services().)
struct SceneServices {
    AudioDevice* audio = nullptr;
    SettingsStore* settings = nullptr;
    TemplateLibrary* templates = nullptr;
};

class Scene {
public:
    explicit Scene(SceneServices services = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new, empty, active object (under `parent` when given, at its local origin).
    Object& create(const std::string& name, Object* parent = nullptr);
    // Marks the object and its children destroyed at once; they are freed at the end of the frame.
    void destroy(Object& object);

    Object* find(const std::string& name) const;  // first live object with this name
    Object* findWithTag(const std::string& tag) const;
    std::vector<Object*> findAllWithTag(const std::string& tag) const;
    template <class T>
    T* findComponent() const;  // first live component of this type

    // The camera of the object tagged "MainCamera".
    Camera* mainCamera() const;

    // Runs one frame of `dt` seconds with the pointer as it is this frame and the keys pressed in it.
    void frame(float dt, const PointerState& pointer, Vec2 screenSize, const std::vector<std::string>& keys = {});

    const Clock& clock() const { return clock_; }
    const PointerState& pointer() const { return pointer_; }
    // The keys pressed this frame, by name ("Escape", "AC Back", ...), in the order they came.
    const std::vector<std::string>& keys() const { return keys_; }
    Vec2 screenSize() const { return screenSize_; }
    Routines& routines() { return routines_; }
    Tweens& tweens() { return tweens_; }
    AudioDevice* audio() const { return outside_.audio; }
    SettingsStore* settings() const { return outside_.settings; }
    TemplateLibrary* templates() const { return outside_.templates; }

    // Services that components provide to the scene (usually in awake), in place of globals.
    Services& services() { return provided_; }
    template <class T>
    T* service() const {
        return provided_.get<T>();
    }

    // Starts a routine owned by `owner`.
    RoutineHandle startRoutine(Object& owner, Routine routine) {
        return routines_.start(owner.life(), std::move(routine));
    }

    // Every component in creation order (destroyed ones are gone after the frame's clean-up).
    const std::vector<Component*>& components() const { return components_; }
    std::size_t objectCount() const { return objects_.size(); }
    // Destroys every object made since objectCount() was `count` in this frame (what a load that
    // failed half way had built); with 0, every object.
    void destroyMadeSince(std::size_t count);

    // While deferred, new components are not woken at once (a template is being built).
    void deferAwake(bool on) { deferAwake_ += on ? 1 : -1; }
    void awakeTree(Object& root);

private:
    friend class Object;
    void registerComponent(Component& c);
    void wake(Component& c);
    void routineFailed(const RoutineError& error);
    void markDestroyed(Object& o);
    void freeDestroyed();

    SceneServices outside_;
    Services provided_;
    Clock clock_;
    PointerState pointer_;
    std::vector<std::string> keys_;
    Vec2 screenSize_{540, 960};
    Routines routines_{clock_};
    Tweens tweens_{clock_};
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> components_;
    std::vector<Object*> pendingFree_;
    std::uint64_t nextId_ = 1;
    int deferAwake_ = 0;
};

template <class T>
T* Scene::findComponent() const {
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c); t && !c->object().isDestroyed() && c->object().activeInHierarchy()) return t;
    return nullptr;
}

}  // namespace engine
