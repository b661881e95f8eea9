/*
 * Activation, transform and tree operations of a scene object. World values are not stored: each
 * call works them out by recursing up the parent chain, so moving a parent shows at once in
 * everything below it. Parent and child links are plain pointers that own nothing, while an object
 * does own its components. Waking, registering and destroying are handed to the Scene, which works
 * on the same private fields as a friend.
 */
#include "engine/scene/object.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"

namespace engine {

Object::Object(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), id_(0), life_(std::make_shared<Life>()) {}

// Holders of the token share its ownership, so they can still read this flag after the object's
// memory is gone.
Object::~Object() { life_->alive = false; }

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    // Its own token is enough here, because destroying a parent marks the whole tree below it.
    return !isDestroyed();
}

void Object::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // awakeTree returns at once if a parent is still inactive, and components woken before are
    // skipped.
    if (active) scene_->awakeTree(*this);
}

namespace {
// Scales first, then turns about z: with 90 degrees and a scale of 2, (1, 0, 0) becomes (2, 0, 0)
// and then (0, 2, 0).
Vec3 rotateScale(Vec3 p, float degrees, Vec3 scale) {
    const float r = degrees * kDegToRad;
    const float x = p.x * scale.x, y = p.y * scale.y;
    return {x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r), p.z * scale.z};
}
}  // namespace

Vec3 Object::transformPoint(Vec3 local) const {
    Vec3 p = rotateScale(local, localRotation, localScale) + localPosition;
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Object::inverseTransformPoint(Vec3 world) const {
    // Undoes transformPoint in reverse order: the ancestors first, then this object's offset,
    // rotation and scale.
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p -= localPosition;
    const float r = -localRotation * kDegToRad;
    const Vec3 q{p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r), p.z};
    // An axis scaled to zero is divided by 1e-9 instead, so 0 / 0 gives 0 and not NaN.
    auto safe = [](float v) { return std::fabs(v) > 1e-9f ? v : 1e-9f; };
    return {q.x / safe(localScale.x), q.y / safe(localScale.y), q.z / safe(localScale.z)};
}

Vec3 Object::position() const { return parent_ ? parent_->transformPoint(localPosition) : localPosition; }

void Object::setPosition(Vec3 world) { localPosition = parent_ ? parent_->inverseTransformPoint(world) : world; }

float Object::rotation() const { return parent_ ? parent_->rotation() + localRotation : localRotation; }

void Object::setRotation(float worldDegrees) {
    // Under a parent turned by 30 degrees, a world rotation of 90 is stored as 60.
    localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vec3 Object::lossyScale() const {
    if (!parent_) return localScale;
    const Vec3 p = parent_->lossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

void Object::setParent(Object* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this) return;
    for (Object* a = newParent; a; a = a->parent_)
        if (a == this) return;  // would make a cycle
    // These are computed through parent_, so they must be read before the link changes.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 3 under a parent scale of 2 is stored as 1.5. Where the parent's axis
        // is flat, the world value is kept undivided.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
}

Object* Object::findChild(const std::string& childName) const {
    for (Object* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

Object* Object::findDescendant(const std::string& childName) const {
    for (Object* c : children_) {
        if (c->name == childName) return c;
        if (Object* d = c->findDescendant(childName)) return d;
    }
    return nullptr;
}

Component& Object::attach(std::unique_ptr<Component> component) {
    // Set before registering, since registerComponent may call awake at once and awake may ask for
    // its object.
    component->object_ = this;
    components_.push_back(std::move(component));
    Component& c = *components_.back();
    scene_->registerComponent(c);
    return c;
}

void Object::collectActiveComponents(std::vector<Component*>& out, bool includeInactive) const {
    if (isDestroyed() || (!includeInactive && !activeInHierarchy())) return;
    for (const auto& c : components_) out.push_back(c.get());
    for (Object* c : children_) c->collectActiveComponents(out, includeInactive);
}

void Object::destroy() { scene_->destroy(*this); }

}  // namespace engine
