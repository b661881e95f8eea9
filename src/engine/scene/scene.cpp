/*
 * Owns the objects of a scene and runs them frame by frame. Objects sit in one list in creation
 * order, and a second list of plain pointers holds the components that the frame walks. Destroying
 * an object clears its life flag at once but frees its memory at the end of the frame, so code
 * still running can ask whether it is gone. Errors thrown by routines are logged and offered to
 * the owner's components, then to the game's handler.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/input/camera.h"
#include "engine/input/collider.h"
#include "engine/platform/log.h"
#include "engine/platform/log_quote.h"
#include "engine/scene/routine_failure.h"

namespace engine {

LifeToken lifeOf(const Object& object) { return object.life(); }
LifeToken lifeOf(const Component& component) { return component.object().life(); }

Scene& Component::scene() const { return object_->scene(); }
const Clock& Component::clock() const { return object_->scene().clock(); }

// The callback captures `this`, so it is tied to the scene's address.
Scene::Scene(SceneServices services) : outside_(services) {
    routines_.onError = [this](const RoutineError& error) { routineFailed(error); };
}

namespace {

// Rethrowing is how the type behind an exception_ptr is recovered; `error` must not be null.
std::string messageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an error that is no std::exception";
    }
}

// "Parent/Child": which object it was, in the log.
std::string pathOf(const Object& object) {
    std::string path = object.name;
    for (const Object* up = object.parent(); up; up = up->parent()) path = up->name + "/" + path;
    return path;
}

}  // namespace

// A failing routine ends alone; the frame, the other routines and the game go on.
void Scene::routineFailed(const RoutineError& error) {
    const std::string message = messageOf(error.error);
    Object* owner = nullptr;
    // The owner is found by comparing life tokens, because the object itself may already have been
    // freed.
    for (const auto& o : objects_)
        if (o->life() == error.owner) owner = o.get();
    if (!owner || owner->isDestroyed()) {
        log("a routine failed after its owner was destroyed: " + message);
        return;
    }
    log("a routine of " + quotedForLog(pathOf(*owner)) + " failed: " + message);
    const RoutineFailure failure{*owner, message, error.error};
    bool handled = false;
    // Iterates over a copy, since a component may add others to the owner while it is being told.
    std::vector<Component*> told;
    for (const auto& c : owner->components_) told.push_back(c.get());
    // The call stands left of ||, so the remaining components are told even after one has handled
    // the failure.
    for (Component* c : told) handled = c->onRoutineFailed(failure) || handled;
    if (!handled)
        if (RoutineFailureHandler* handler = service<RoutineFailureHandler>()) handler->routineFailed(failure);
}

// Tokens can outlive the scene, so they are marked dead before the objects go.
Scene::~Scene() {
    for (auto& o : objects_) o->life()->alive = false;
}

Object& Scene::create(const std::string& name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, name));
    Object& o = *objects_.back();
    o.id_ = nextId_++;
    if (parent) o.setParent(parent, false);
    return o;
}

// Unlinks just the top object from its parent; its descendants stay linked below it, which is how
// markDestroyed reaches them.
void Scene::destroy(Object& object) {
    if (object.isDestroyed()) return;
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.parent_ = nullptr;
    }
    markDestroyed(object);
}

// With `count` 5 and 8 objects, those at 5 to 7 go; a child already destroyed along with its
// parent is skipped.
void Scene::destroyMadeSince(std::size_t count) {
    // Objects are freed only at the end of a frame, so those made since then are still at the end.
    for (std::size_t i = count; i < objects_.size(); ++i)
        if (!objects_[i]->isDestroyed()) destroy(*objects_[i]);
}

// The flag is cleared before onDestroy, so isDestroyed() is already true there; a parent is told
// before its children.
void Scene::markDestroyed(Object& o) {
    o.life_->alive = false;
    pendingFree_.push_back(&o);
    for (auto& c : o.components_) c->onDestroy();
    for (Object* child : o.children_) markDestroyed(*child);
}

void Scene::freeDestroyed() {
    if (pendingFree_.empty()) return;
    // Components must be dropped first: the test reads their object, which the next line frees.
    std::erase_if(components_, [](Component* c) { return c->object().isDestroyed(); });
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->isDestroyed(); });
    pendingFree_.clear();
}

Object* Scene::find(const std::string& name) const {
    for (const auto& o : objects_)
        if (!o->isDestroyed() && o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

Object* Scene::findWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (!o->isDestroyed() && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<Object*> Scene::findAllWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (!o->isDestroyed() && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

Camera* Scene::mainCamera() const {
    Object* o = findWithTag("MainCamera");
    return o ? o->getComponent<Camera>() : nullptr;
}

// While deferAwake_ is nonzero, awake waits for awakeTree or for the component's first start.
void Scene::registerComponent(Component& c) {
    components_.push_back(&c);
    if (deferAwake_ == 0 && c.object().activeInHierarchy()) wake(c);
}

void Scene::wake(Component& c) {
    if (c.awoken_ || c.object().isDestroyed()) return;
    // Set before the call, so that awake() cannot be entered twice if it leads back here.
    c.awoken_ = true;
    c.awake();
}

void Scene::awakeTree(Object& root) {
    if (root.isDestroyed() || !root.activeInHierarchy()) return;
    for (auto& c : root.components_) wake(*c);
    for (Object* child : root.children()) awakeTree(*child);
}

void Scene::frame(float dt, const PointerState& pointer, Vec2 screenSize, const std::vector<std::string>& keys) {
    clock_.advance(dt);
    pointer_ = pointer;
    keys_ = keys;
    screenSize_ = screenSize;
    // Cameras get the new size before the press below is cast through one of them.
    for (Component* c : components_)
        if (auto* cam = dynamic_cast<Camera*>(c)) cam->screenSize = screenSize;

    // 1. Input: a press goes to the object under the pointer.
    if (pointer_.down) {
        if (Camera* cam = mainCamera()) {
            if (Collider* hit = raycast(*this, *cam, pointer_.position)) {
                Object& target = hit->object();
                // onPress may change the target's component list, hence the copy; isLive is asked
                // before each call because an earlier receiver may have ended the next one.
                std::vector<Component*> receivers;
                for (auto& c : target.components_) receivers.push_back(c.get());
                for (Component* c : receivers)
                    if (c->isLive()) c->onPress();
            }
        }
    }

    // 2. Start, then update, the components that exist now, in creation order.
    const std::size_t n = components_.size();
    // Indexes are used because start() may append to the list and invalidate iterators. What is
    // appended lies beyond `n` and waits for the next frame.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->isLive() || c->started_) continue;
        wake(*c);
        c->started_ = true;
        c->start();
    }
    for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i];
        // A component activated by an earlier update has not been started yet, so it is passed
        // over until the next frame.
        if (c->started_ && c->isLive()) c->update();
    }

    // 3. Routines whose wait has ended.
    routines_.resume();
    // 4. Tweens and their callbacks, then whatever follows where they left things.
    tweens_.advance();
    // The size is taken afresh, but the started_ test below still holds back components that have
    // not had their start.
    const std::size_t late = components_.size();
    for (std::size_t i = 0; i < late && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->started_ && c->isLive()) c->lateUpdate();
    }
    // 5. Free what was destroyed.
    freeDestroyed();
}

}  // namespace engine
