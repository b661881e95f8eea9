/*
 * Turns JSON object descriptions into object trees, for scenes and for copies of templates, and
 * keeps the data files it has loaded. open() parses and stores a file and builds one prototype per
 * template; later copies are built afresh from the stored JSON, not from the prototypes. A Builder
 * makes the tree first and resolves references by id afterwards, with an inner Builder for a
 * template used inside a tree. Nested builds share the library's building() chain, which exposes a
 * template that contains itself. The Builder ends before the new objects are woken.
 */
#include "engine/scene/template.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "engine/platform/log.h"
#include "engine/scene/json_document.h"
#include "engine/scene/json_field_reader.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_data_error.h"

namespace engine {

using nlohmann::json;

const std::string& TemplateRef::name() const {
    static const std::string none;
    return template_ ? template_->name() : none;
}

Object* TemplateRef::prototype() const { return template_ ? template_->prototype() : nullptr; }

namespace {

// build() refuses a key that is not listed here, so a new key has to be added here as well as read
// there.
const std::set<std::string> kObjectKeys = {"id",    "name",       "tag",      "active",   "position", "rotation",
                                           "scale", "components", "children", "template", "overrides"};

// Joins JSON paths for error messages: sub("children[2]", "tag") gives "children[2].tag", and
// sub("", "tag") gives just "tag".
std::string sub(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

// The faults of a reference to a template its file does not hold.
constexpr std::string_view kNamedTemplatesOnly = "the file holds named templates; say which one";
// Matched as a prefix in instanceOf(), because get() appends the quoted name.
constexpr std::string_view kNoTemplateNamed = "no template named ";

// Marks a template as being built for as long as its copy is made.
class BuildingTemplate {
public:
    BuildingTemplate(std::vector<const Template*>& chain, const Template& t) : chain_(chain) { chain_.push_back(&t); }
    ~BuildingTemplate() { chain_.pop_back(); }
    BuildingTemplate(const BuildingTemplate&) = delete;
    BuildingTemplate& operator=(const BuildingTemplate&) = delete;

private:
    std::vector<const Template*>& chain_;
};

// Builds object trees from descriptions into one scene, then resolves references by id.
class Builder {
public:
    // `depth` is how deep the first object of this tree stands: 0 for a scene root or a prototype,
    // more for a template used inside another tree.
    Builder(Scene& scene, TemplateLibrary& library, std::string file, int depth = 0)
        : scene_(scene), library_(library), file_(std::move(file)), spotDepth_(depth) {
        // The scene counts these calls, so an inner Builder that ends does not switch waking back
        // on while an outer one is still at work.
        scene_.deferAwake(true);
    }
    ~Builder() { scene_.deferAwake(false); }

    [[noreturn]] void fail(const std::string& path, const std::string& fault) const {
        throw SceneDataError(file_, path, fault);
    }

    // The template copy comes first and this description's own values and overrides after it, so
    // what is written here wins over the template. A fault leaves the objects made so far in the
    // scene; for loadScene() and instantiate(), wholeOrNothing() removes them.
    Object& build(const json& d, const std::string& path, Object* parent, int depth = 0) {
        if (!d.is_object()) fail(path, "expected an object description");
        // The root of a template copy is the object that names the template, so it counts once.
        // With the limit of 32, a template used at depth 31 passes with its root (31 + 0), but a
        // child of that root fails (31 + 1).
        if (spotDepth_ + depth >= kMaxObjectDepth)
            fail(path, "objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
        for (auto it = d.begin(); it != d.end(); ++it)
            if (!kObjectKeys.count(it.key())) fail(sub(path, it.key()), "unknown key");

        Object* o = nullptr;
        if (auto t = d.find("template"); t != d.end()) {
            o = &instanceOf(*t, sub(path, "template"), parent, depth);
        } else {
            o = &scene_.create("Object", parent);
        }
        Object& obj = *o;
        if (auto n = d.find("name"); n != d.end()) {
            if (!n->is_string()) fail(sub(path, "name"), "expected a text");
            obj.name = n->get<std::string>();
        }
        if (auto n = d.find("tag"); n != d.end()) {
            if (!n->is_string()) fail(sub(path, "tag"), "expected a text");
            obj.tag = n->get<std::string>();
        }
        std::vector<PendingReference> ignoredRefs;
        JsonFieldReader transform(d, file_, path, &library_, ignoredRefs);
        transform.field("position", obj.localPosition);
        transform.field("rotation", obj.localRotation);
        transform.field("scale", obj.localScale);
        // Ids belong to one Builder: an id inside a template copy cannot clash with one in the
        // outer file, nor be reached from it. An id written beside "template" names the root of
        // the copy.
        if (auto id = d.find("id"); id != d.end()) {
            if (!id->is_string()) fail(sub(path, "id"), "expected a text");
            const std::string key = id->get<std::string>();
            if (ids_.count(key)) fail(sub(path, "id"), "duplicate id \"" + key + "\"");
            ids_[key] = &obj;
        }
        if (auto cs = d.find("components"); cs != d.end()) {
            if (!cs->is_array()) fail(sub(path, "components"), "expected a list");
            for (std::size_t i = 0; i < cs->size(); ++i)
                addComponent(obj, (*cs)[i], sub(path, "components[" + std::to_string(i) + "]"));
        }
        if (auto ov = d.find("overrides"); ov != d.end()) applyOverrides(obj, *ov, sub(path, "overrides"));
        if (auto ch = d.find("children"); ch != d.end()) {
            if (!ch->is_array()) fail(sub(path, "children"), "expected a list");
            for (std::size_t i = 0; i < ch->size(); ++i)
                build((*ch)[i], sub(path, "children[" + std::to_string(i) + "]"), &obj, depth + 1);
        }
        if (auto a = d.find("active"); a != d.end()) {
            if (!a->is_boolean()) fail(sub(path, "active"), "expected true or false");
            obj.setActive(a->get<bool>());
        }
        return obj;
    }

    // Runs once the whole tree stands, so a reference may name an object described later in the
    // file.
    void resolve() {
        for (auto& p : pending_) {
            std::vector<Object*> found;
            for (const auto& id : p.ids) {
                auto it = ids_.find(id);
                if (it == ids_.end()) fail(p.path, "no object with id \"" + id + "\"");
                found.push_back(it->second);
            }
            if (p.list) p.setList(found);
            else p.set(found.front());
        }
        pending_.clear();
    }

private:
    // Accepts three forms: "ui.json#button" is the template button of ui.json, "ui.json" is the
    // whole file as one template, and "button" is a template of the file being built.
    Object& instanceOf(const json& t, const std::string& path, Object* parent, int depth) {
        if (!t.is_string()) fail(path, "expected the name of a template");
        const std::string ref = t.get<std::string>();
        TemplateRef tr;
        try {
            const auto hash = ref.find('#');
            if (hash != std::string::npos) tr = library_.get(ref.substr(0, hash), ref.substr(hash + 1));
            else if (ref.size() > 5 && ref.compare(ref.size() - 5, 5, ".json") == 0) tr = library_.get(ref);
            else tr = library_.get(file_, ref);
        } catch (const SceneDataError& e) {
            // A file that is there but holds no such template: the fault is this reference's.
            if (e.fault() == kNamedTemplatesOnly || e.fault().rfind(kNoTemplateNamed, 0) == 0)
                fail(path, "\"" + ref + "\": " + e.fault());
            // The fault lies inside the other file, which the error already names. A bad reference
            // found there also ends up here: fail() put the quoted reference in front of the text,
            // so it no longer starts with kNoTemplateNamed.
            throw;
        }
        const Template& used = *tr.get();
        auto& chain = library_.building();
        // A template still in the chain is being built further out, so copying it again would
        // never end. The names start where it first appears: with the chain menu, a, b and a
        // reference to a, the message shows "a -> b -> a".
        if (std::find(chain.begin(), chain.end(), &used) != chain.end()) {
            std::string names;
            for (auto it = std::find(chain.begin(), chain.end(), &used); it != chain.end(); ++it)
                names += (*it)->name() + " -> ";
            fail(path, "the template contains itself (" + names + used.name() + ")");
        }
        BuildingTemplate entered(chain, used);
        Builder inner(scene_, library_, used.file(), spotDepth_ + depth);
        Object& o = inner.build(used.description(), used.path(), parent);
        // Done before the caller applies its overrides; a reference set by an override is resolved
        // later, by the outer Builder, and so replaces the template's.
        inner.resolve();
        return o;
    }

    void addComponent(Object& obj, const json& c, const std::string& path) {
        if (!c.is_object()) fail(path, "expected a component description");
        auto type = c.find("type");
        if (type == c.end() || !type->is_string()) fail(sub(path, "type"), "missing component type");
        const auto* factory = library_.registry().find(type->get<std::string>());
        if (!factory) fail(sub(path, "type"), "unknown component type \"" + type->get<std::string>() + "\"");
        Component& comp = (*factory)(obj);
        JsonFieldReader reader(c, file_, path, &library_, pending_);
        comp.fields(reader);
        reader.rejectUnknown({"type"});
    }

    // Reads the component's fields again, from the override object, into the first component whose
    // type name matches; a second one of the same type cannot be reached. References are looked up
    // among the ids of the overriding file, not the template's.
    void applyOverrides(Object& obj, const json& ov, const std::string& path) {
        if (!ov.is_object()) fail(path, "expected { \"ComponentType\": { fields } }");
        for (auto it = ov.begin(); it != ov.end(); ++it) {
            Component* target = nullptr;
            for (const auto& c : obj.components())
                if (it.key() == c->typeName()) {
                    target = c.get();
                    break;
                }
            if (!target) fail(sub(path, it.key()), "the object has no such component");
            if (!it.value().is_object()) fail(sub(path, it.key()), "expected the fields to change");
            JsonFieldReader reader(it.value(), file_, sub(path, it.key()), &library_, pending_);
            target->fields(reader);
            reader.rejectUnknown({});
        }
    }

    Scene& scene_;
    TemplateLibrary& library_;
    std::string file_;
    int spotDepth_;  // of the object that holds this template's copy
    std::map<std::string, Object*> ids_;
    std::vector<PendingReference> pending_;
};

}  // namespace

TemplateLibrary::TemplateLibrary(std::string dataDir, const ComponentRegistry& registry)
    : dataDir_(std::move(dataDir)), registry_(registry), prototypes_(std::make_unique<Scene>()) {
    // Never switched back, so the count stays above zero and Builders that come and go in this
    // scene do not let prototypes wake.
    prototypes_->deferAwake(true);
}

TemplateLibrary::~TemplateLibrary() = default;

json TemplateLibrary::readJson(const std::string& file) const {
    if (file.find("..") != std::string::npos || (!file.empty() && file[0] == '/'))
        throw SceneDataError(file, "", "data files are named relative to the data folder");
    return parseDataJson(readDataFile(dataDir_ + "/" + file, file), file);
}

// The template copies its JSON but holds a plain pointer to this library, so the library has to
// outlive every build from it.
std::shared_ptr<Template> TemplateLibrary::make(const std::string& name, const std::string& file,
                                                const std::string& path, const json& description) {
    return std::make_shared<Template>(name, file, path, description, *this);
}

namespace {
// Sets `out` only once the build and its references have succeeded, so prototype() is null until
// then. `t` enters the chain first, so a reference back to it is caught the first time it is met.
void buildPrototype(Template& t, Scene& prototypes, TemplateLibrary& library, Object*& out) {
    BuildingTemplate entered(library.building(), t);
    Builder b(prototypes, library, t.file());
    Object& o = b.build(t.description(), t.path(), nullptr);
    b.resolve();
    out = &o;
}
}  // namespace

TemplateLibrary::File& TemplateLibrary::open(const std::string& file) {
    if (auto it = files_.find(file); it != files_.end()) return it->second;
    if (std::find(loading_.begin(), loading_.end(), file) != loading_.end())
        throw SceneDataError(file, "", "the file refers to itself through other files");
    loading_.push_back(file);
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{loading_};

    File f;
    f.json = readJson(file);
    if (!f.json.is_object()) throw SceneDataError(file, "", "expected a JSON object");
    // Stored before the prototypes are built, because they look up templates through open() again,
    // in this file too. If a.json and b.json use each other, the second lookup of a.json finds
    // this entry and the building() chain then reports the cycle.
    File& stored = files_[file] = std::move(f);
    try {
        const bool isCollection = stored.json.contains("templates") || stored.json.contains("objects");
        if (isCollection) {
            for (auto it = stored.json.begin(); it != stored.json.end(); ++it)
                if (it.key() != "templates" && it.key() != "objects")
                    throw SceneDataError(file, it.key(), "unknown key (expected \"templates\" or \"objects\")");
            if (auto t = stored.json.find("templates"); t != stored.json.end()) {
                if (!t->is_object()) throw SceneDataError(file, "templates", "expected { name: object }");
                // All templates are registered before the first one is built, so they may use each
                // other whatever their order.
                for (auto it = t->begin(); it != t->end(); ++it)
                    stored.templates[it.key()] = make(it.key(), file, "templates." + it.key(), it.value());
            }
        } else {
            stored.whole = make(file, file, "", stored.json);
        }
        // Building every prototype once checks the whole file.
        for (auto& [name, t] : stored.templates) buildPrototype(*t, *prototypes_, *this, t->prototype_);
        if (stored.whole) buildPrototype(*stored.whole, *prototypes_, *this, stored.whole->prototype_);
    } catch (...) {
        // An entry left here would be returned by the next open() as if it had loaded; without it,
        // the file is read again.
        files_.erase(file);
        throw;
    }
    return stored;
}

void TemplateLibrary::check(const std::string& file) {
    File& f = open(file);
    auto objects = f.json.find("objects");
    if (objects == f.json.end()) return;
    if (!objects->is_array()) throw SceneDataError(file, "objects", "expected a list");
    // Built once into a scene that never runs a frame (nothing wakes), then thrown away.
    Scene scratch(SceneServices{nullptr, nullptr, this});
    {
        // One Builder for the whole list, so objects under different roots can refer to each other
        // and a duplicate id among them is found.
        Builder b(scratch, *this, file);
        for (std::size_t i = 0; i < objects->size(); ++i)
            b.build((*objects)[i], "objects[" + std::to_string(i) + "]", nullptr);
        b.resolve();
    }
    for (Component* c : scratch.components()) c->checkFiles();
}

TemplateRef TemplateLibrary::get(const std::string& file, const std::string& name) {
    // A template of a file that is being loaded (a reference between its own templates).
    File& f = open(file);
    if (name.empty()) {
        if (!f.whole) throw SceneDataError(file, "", std::string(kNamedTemplatesOnly));
        return TemplateRef(f.whole);
    }
    auto it = f.templates.find(name);
    if (it == f.templates.end())
        throw SceneDataError(file, "templates", std::string(kNoTemplateNamed) + "\"" + name + "\"");
    return TemplateRef(it->second);
}

// `label` takes the place of the file name, so a plain template name inside `object` is looked up
// in a data file called `label`. Nothing is cached by label: a second call makes a second
// template.
TemplateRef TemplateLibrary::fromJson(const std::string& label, const json& object) {
    auto t = make(label, label, "", object);
    buildPrototype(*t, *prototypes_, *this, t->prototype_);
    loose_.push_back(t);
    return TemplateRef(t);
}

namespace {

// Runs `build`, which makes objects in `scene`; when it throws, every object it made goes before the
// error goes on, so that no half of a broken file is ever woken, drawn or played.
template <class Build>
decltype(auto) wholeOrNothing(Scene& scene, Build build) {
    // With 10 objects before and 3 made when the error comes, destroyMadeSince(10) takes those 3.
    // The count holds only within one frame, since the clean-up at its end changes it.
    const std::size_t before = scene.objectCount();
    try {
        // Both callers also wake the objects in here, so an error from awake code removes them
        // too.
        return build();
    } catch (...) {
        scene.destroyMadeSince(before);
        throw;
    }
}

// On return the Builder and the chain entry are gone, so awake code that runs next may instantiate
// a template containing this one without it being taken for a cycle.
Object& buildCopy(Scene& scene, const TemplateRef& t, Object* parent) {
    BuildingTemplate entered(t.get()->library().building(), *t.get());
    Builder b(scene, t.get()->library(), t.get()->file());
    Object& root = b.build(t.get()->description(), t.get()->path(), parent);
    b.resolve();
    return root;
}

}  // namespace

std::vector<Object*> TemplateLibrary::loadScene(const std::string& file, Scene& scene) {
    File& f = open(file);
    std::vector<Object*> roots;
    auto objects = f.json.find("objects");
    if (objects == f.json.end()) return roots;
    if (!objects->is_array()) throw SceneDataError(file, "objects", "expected a list");
    return wholeOrNothing(scene, [&] {
        {
            Builder b(scene, *this, file);
            for (std::size_t i = 0; i < objects->size(); ++i)
                roots.push_back(&b.build((*objects)[i], "objects[" + std::to_string(i) + "]", nullptr));
            b.resolve();
        }
        // Waits until every root is built and resolved, so awake code can follow references into
        // other roots.
        for (Object* r : roots) scene.awakeTree(*r);
        return roots;
    });
}

Object& instantiate(Scene& scene, const TemplateRef& t, Object* parent) {
    if (!t) throw SceneDataError("(code)", "", "instantiating an empty template");
    // The explicit return type keeps the result a reference; without it the lambda would return an
    // Object by value.
    return wholeOrNothing(scene, [&]() -> Object& {
        Object& root = buildCopy(scene, t, parent);
        scene.awakeTree(root);
        return root;
    });
}

Object& instantiate(Scene& scene, const TemplateRef& t, Vec3 position, float rotation, Object* parent) {
    if (!t) throw SceneDataError("(code)", "", "instantiating an empty template");
    return wholeOrNothing(scene, [&]() -> Object& {
        Object& root = buildCopy(scene, t, parent);
        // Set before awakeTree(), so awake code already sees the final place; these replace the
        // root position and rotation from the template.
        root.setPosition(position);
        root.setRotation(rotation);
        scene.awakeTree(root);
        return root;
    });
}

}  // namespace engine
