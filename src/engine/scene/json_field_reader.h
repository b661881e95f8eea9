// Fills a component's fields from its JSON object, checking every type and rejecting unknown keys.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/fields.h"

namespace engine {

class TemplateLibrary;

// The largest magnitude a number of scene data may have.
inline constexpr double kMaxDataNumber = 1e6;
// The smallest a size may be (world units); a smaller one draws nothing and breaks the arithmetic
// that divides by it.
inline constexpr double kMinDataSize = 1e-3;

// A reference waiting for all objects of the data to exist.
struct PendingReference {
    // Where the reference stands in the data, kept because the reader's own path is gone by the
    // time the ids are looked up.
    std::string path;
    // Exactly one id for a single reference; any number, even none, for a list.
    std::vector<std::string> ids;
    // Tells which setter is filled: `setList` when true, `set` when false. The other one is null.
    bool list = false;
    std::function<void(Object*)> set;
    std::function<void(const std::vector<Object*>&)> setList;
};

class JsonFieldReader : public FieldVisitor {
public:
    // `object` and `pending` are held by reference and must outlive the reader. `library` may be
    // null, and then any template field that is not null in the data fails.
    JsonFieldReader(const nlohmann::json& object, std::string file, std::string path, TemplateLibrary* library,
                    std::vector<PendingReference>& pending);

    // Throws for keys that no field took (besides those in `ignored`).
    void rejectUnknown(const std::set<std::string>& ignored) const;

    void field(const char* name, bool& v) override;
    void field(const char* name, int& v) override;
    void field(const char* name, float& v) override;
    void field(const char* name, std::string& v) override;
    void field(const char* name, Vec2& v) override;
    void field(const char* name, Vec3& v) override;
    void field(const char* name, Color& v) override;
    void field(const char* name, std::vector<int>& v) override;
    void field(const char* name, std::vector<float>& v) override;
    void field(const char* name, std::vector<std::string>& v) override;
    void field(const char* name, std::vector<Color>& v) override;
    void field(const char* name, TemplateRef& v) override;
    void field(const char* name, std::vector<TemplateRef>& v) override;
    void size(const char* name, float& v) override;
    void size(const char* name, Vec2& v) override;
    void enumeration(const char* name, int& v, const std::vector<std::string>& names) override;
    void enumerationList(const char* name, std::vector<int>& v, const std::vector<std::string>& names) override;
    void reference(const char* name, std::function<void(Object*)> set) override;
    void referenceList(const char* name, std::function<void(const std::vector<Object*>&)> set) override;

    using FieldVisitor::field;

private:
    void formerly(const char* name, const char* oldName) override;
    const nlohmann::json* take(const char* name);
    [[noreturn]] void fail(const std::string& path, const std::string& fault) const;
    std::string at(const char* name) const { return path_.empty() ? name : path_ + "." + name; }
    float number(const nlohmann::json& j, const std::string& path) const;
    float sizeNumber(const nlohmann::json& j, const std::string& path) const;
    int wholeNumber(const nlohmann::json& j, const std::string& path) const;
    Color color(const nlohmann::json& j, const std::string& path) const;
    int enumValue(const nlohmann::json& j, const std::string& path, const std::vector<std::string>& names) const;
    TemplateRef templateRef(const nlohmann::json& j, const std::string& path) const;

    const nlohmann::json& object_;
    std::string file_, path_;
    TemplateLibrary* library_;
    std::vector<PendingReference>& pending_;
    std::set<std::string> taken_;
    std::map<std::string, std::string> oldNames_;  // field name -> its earlier spelling
};

}  // namespace engine
