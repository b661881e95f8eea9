// Templates from scene data, the library that loads and caches them, and instantiation.
//
// A scene-data file is JSON:
//   { "templates": { "name": OBJECT, ... },   optional, copied at run time by name
//     "objects": [ OBJECT, ... ] }            optional, built when the file is loaded as a scene
// or a single OBJECT (a file that is one template). An OBJECT is
//   { "id": "cam", "name": "Camera", "tag": "MainCamera", "active": true,
//     "position": [x, y, z], "rotation": degrees, "scale": [x, y, z],
//     "components": [ { "type": "Camera", "halfHeight": 8 }, ... ],
//     "children": [ OBJECT, ... ] }
// A reference field holds the id of an object of the same file; a template field holds the
// name of a template of the same file or the path of a file below the data folder.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_ref.h"

namespace engine {

class Scene;
class TemplateLibrary;

class Template {
public:
    Template(std::string name, std::string file, std::string path, nlohmann::json description, TemplateLibrary& library)
        : name_(std::move(name)),
          file_(std::move(file)),
          path_(std::move(path)),
          description_(std::move(description)),
          library_(&library) {}

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }  // JSON path inside the file
    const nlohmann::json& description() const { return description_; }
    TemplateLibrary& library() const { return *library_; }

    Object* prototype() const { return prototype_; }

private:
    friend class TemplateLibrary;
    std::string name_, file_, path_;
    nlohmann::json description_;
    TemplateLibrary* library_;
    Object* prototype_ = nullptr;
};

class TemplateLibrary {
public:
    TemplateLibrary(std::string dataDir, const ComponentRegistry& registry);
    ~TemplateLibrary();

    const std::string& dataDir() const { return dataDir_; }
    const ComponentRegistry& registry() const { return registry_; }

    // The template of a file (the whole file as one object) or of a name inside a file.
    // Throws SceneDataError when the file is missing or malformed.
    TemplateRef get(const std::string& file, const std::string& name = "");
    // A template from JSON held in memory (tests, generated content).
    TemplateRef fromJson(const std::string& label, const nlohmann::json& object);

    // Builds the "objects" of a file into `scene`; returns the roots.
    std::vector<Object*> loadScene(const std::string& file, Scene& scene);

    // Reads a whole data file as JSON; throws SceneDataError naming the file and line.
    nlohmann::json readJson(const std::string& file) const;

    // Loads a file and builds each of its templates and objects once (the objects into a scene that
    // is thrown away, whose components check the files they would load), so that broken data is
    // found before it is used.
    void check(const std::string& file);

    // The templates whose copies are being built, outermost first: one met again is a cycle.
    std::vector<const Template*>& building() { return building_; }

private:
    // clang-tidy flags File's implicit moves as throwing; the static_assert below shows they do not.
    struct File {  // NOLINT(bugprone-exception-escape)
        nlohmann::json json;
        std::map<std::string, std::shared_ptr<Template>> templates;
        std::shared_ptr<Template> whole;
    };
    static_assert(std::is_nothrow_move_constructible_v<File> && std::is_nothrow_move_assignable_v<File>);
    File& open(const std::string& file);
    std::shared_ptr<Template> make(const std::string& name, const std::string& file, const std::string& path,
                                   const nlohmann::json& description);

    std::string dataDir_;
    const ComponentRegistry& registry_;
    std::map<std::string, File> files_;
    std::vector<std::shared_ptr<Template>> loose_;
    std::unique_ptr<Scene> prototypes_;  // never runs a frame
    std::vector<std::string> loading_;   // guards against files that load themselves
    std::vector<const Template*> building_;
};

// Objects nested deeper than this (counting through templates) are refused; no scene needs it.
inline constexpr int kMaxObjectDepth = 32;

// Builds a fresh copy of the template in `scene`, at a world position and rotation, under a parent.
Object& instantiate(Scene& scene, const TemplateRef& t, Vec3 position, float rotation, Object* parent = nullptr);
// The same, keeping the template's own position and rotation (local to the parent).
Object& instantiate(Scene& scene, const TemplateRef& t, Object* parent = nullptr);

}  // namespace engine
