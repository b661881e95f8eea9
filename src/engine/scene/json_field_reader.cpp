/*
 * Reads one JSON object through the field visitor: each overload looks up its key, checks the
 * value and writes it to the variable it was given. A missing key leaves that variable as it was,
 * so defaults survive. The keys asked for are remembered, which lets a check after the last field
 * refuse the rest. Faults throw SceneDataError with the path of the value, such as "a.b[1]".
 * References to objects are not resolved here; their ids and setters are queued in a list that
 * belongs to the caller.
 */
#include "engine/scene/json_field_reader.h"

#include <cmath>

#include "engine/scene/scene_data_error.h"
#include "engine/scene/template.h"

namespace engine {

using nlohmann::json;

// The JSON object and the pending list are held by reference, so both must outlive the reader.
// `library` may be null; naming a template then is a fault.
JsonFieldReader::JsonFieldReader(const json& object, std::string file, std::string path, TemplateLibrary* library,
                                 std::vector<PendingReference>& pending)
    : object_(object), file_(std::move(file)), path_(std::move(path)), library_(library), pending_(pending) {}

void JsonFieldReader::fail(const std::string& path, const std::string& fault) const {
    throw SceneDataError(file_, path, fault);
}

// Must be called before the field it concerns, because the lookup consults this map at the moment
// the field is read.
void JsonFieldReader::formerly(const char* name, const char* oldName) { oldNames_[name] = oldName; }

// Returns the value for a field, or null when the data leaves it out. Both spellings are marked as
// taken before the lookup, so neither is later reported as unknown. If only the old key is
// present, its value is used and faults inside it are still reported under the new name.
const json* JsonFieldReader::take(const char* name) {
    taken_.insert(name);
    auto it = object_.find(name);
    const auto old = oldNames_.find(name);
    if (old == oldNames_.end()) return it == object_.end() ? nullptr : &*it;
    taken_.insert(old->second);
    auto was = object_.find(old->second);
    if (was == object_.end()) return it == object_.end() ? nullptr : &*it;
    if (it != object_.end()) fail(at(name), "given twice, also under its old name \"" + old->second + "\"");
    return &*was;
}

// Call this after all fields have been visited; a key whose field has not been read yet would
// count as unknown.
void JsonFieldReader::rejectUnknown(const std::set<std::string>& ignored) const {
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!taken_.count(it.key()) && !ignored.count(it.key())) fail(at(it.key().c_str()), "unknown field");
}

// Range checks run on the double, before narrowing, so a value is judged as it was written. Whole
// numbers are accepted as well.
float JsonFieldReader::number(const json& j, const std::string& path) const {
    if (!j.is_number()) fail(path, "expected a number");
    const double d = j.get<double>();
    if (!std::isfinite(d)) fail(path, "expected a finite number");
    // Positions, sizes and times all stay far inside this; beyond it the drawing's arithmetic overflows.
    if (std::fabs(d) > kMaxDataNumber) fail(path, "number out of range (at most 1e6 either way)");
    // A number too small for a float's full precision (a denormal) is slow to compute with and
    // turns into infinity when divided by.
    const auto f = static_cast<float>(d);
    // 1e-40 becomes a denormal float and 1e-50 becomes 0, so both are refused; the test on `d`
    // lets a written 0 through.
    if (d != 0 && (f == 0 || std::fpclassify(f) == FP_SUBNORMAL))
        fail(path, "number too small (use 0 or at least 1e-37)");
    return f;
}

float JsonFieldReader::sizeNumber(const json& j, const std::string& path) const {
    const float f = number(j, path);
    // The comparison is made in double: 0.001 as a float is about 0.00100000005, just above the
    // limit, so a size of exactly 0.001 passes. Zero and negative sizes fail here.
    if (!(f >= kMinDataSize)) fail(path, "a size is at least 0.001");
    return f;
}

void JsonFieldReader::size(const char* name, float& v) {
    if (const json* j = take(name)) v = sizeNumber(*j, at(name));
}

void JsonFieldReader::size(const char* name, Vec2& v) {
    if (const json* j = take(name)) {
        if (!j->is_array() || j->size() != 2) fail(at(name), "expected [x, y]");
        // Both entries are checked before `v` is assigned, so a bad one leaves it unchanged.
        v = {sizeNumber((*j)[0], at(name) + "[0]"), sizeNumber((*j)[1], at(name) + "[1]")};
    }
}

int JsonFieldReader::wholeNumber(const json& j, const std::string& path) const {
    // This tests how the number was written, not its value: 3 passes, while 3.0 is held as
    // floating point and fails.
    if (!j.is_number_integer()) fail(path, "expected a whole number");
    // A number past the signed range is held unsigned; reading it signed would wrap it.
    if (j.is_number_unsigned() && j.get<unsigned long long>() > INT32_MAX) fail(path, "number out of range");
    // The value is read in 64 bits so that one such as -3000000000 can be compared with the limits
    // before it is narrowed to int.
    const auto i = j.get<long long>();
    if (i < INT32_MIN || i > INT32_MAX) fail(path, "number out of range");
    return static_cast<int>(i);
}

Color JsonFieldReader::color(const json& j, const std::string& path) const {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) fail(path, "expected a colour [r, g, b] or [r, g, b, a]");
    const auto channel = [&](std::size_t i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        const float value = number(j[i], at);
        if (value < 0.0f || value > 1.0f) fail(at, "a colour channel runs from 0 to 1");
        return value;
    };
    Color c;
    c.r = channel(0);
    c.g = channel(1);
    c.b = channel(2);
    // With three channels alpha becomes 1, so [1, 0, 0] reads the same as [1, 0, 0, 1].
    c.a = j.size() == 4 ? channel(3) : 1.0f;
    return c;
}

void JsonFieldReader::field(const char* name, bool& v) {
    if (const json* j = take(name)) {
        if (!j->is_boolean()) fail(at(name), "expected true or false");
        v = j->get<bool>();
    }
}

void JsonFieldReader::field(const char* name, int& v) {
    if (const json* j = take(name)) {
        v = wholeNumber(*j, at(name));
    }
}

void JsonFieldReader::field(const char* name, float& v) {
    if (const json* j = take(name)) v = number(*j, at(name));
}

void JsonFieldReader::field(const char* name, std::string& v) {
    if (const json* j = take(name)) {
        if (!j->is_string()) fail(at(name), "expected a text");
        v = j->get<std::string>();
    }
}

void JsonFieldReader::field(const char* name, Vec2& v) {
    if (const json* j = take(name)) {
        if (!j->is_array() || j->size() != 2) fail(at(name), "expected [x, y]");
        v = {number((*j)[0], at(name) + "[0]"), number((*j)[1], at(name) + "[1]")};
    }
}

void JsonFieldReader::field(const char* name, Vec3& v) {
    if (const json* j = take(name)) {
        if (!j->is_array() || (j->size() != 2 && j->size() != 3)) fail(at(name), "expected [x, y] or [x, y, z]");
        // A two-entry list sets z to 0; it does not keep the z that `v` had before.
        v = {number((*j)[0], at(name) + "[0]"), number((*j)[1], at(name) + "[1]"),
             j->size() == 3 ? number((*j)[2], at(name) + "[2]") : 0.0f};
    }
}

void JsonFieldReader::field(const char* name, Color& v) {
    if (const json* j = take(name)) v = color(*j, at(name));
}

// Runs `body` for each entry of a list, with `item` and `itemPath` in scope, so a fault in the
// third entry names "[2]". The do/while makes it a single statement, and `path` is evaluated anew
// for each entry. A comma in `body` outside parentheses would split the macro's argument, even
// within braces.
#define MOONSHIFT_EACH(j, path, body)                                             \
    do {                                                                          \
        if (!(j).is_array()) fail(path, "expected a list");                       \
        for (std::size_t i_ = 0; i_ < (j).size(); ++i_) {                         \
            const json& item = (j)[i_];                                           \
            const std::string itemPath = (path) + "[" + std::to_string(i_) + "]"; \
            body;                                                                 \
        }                                                                         \
    } while (0)

// As in the other list overloads, the list in the data replaces the default instead of extending
// it: [] empties `v`, while a missing key keeps its contents. An entry that fails leaves `v`
// partly filled as the exception leaves.
void JsonFieldReader::field(const char* name, std::vector<int>& v) {
    if (const json* j = take(name)) {
        v.clear();
        MOONSHIFT_EACH(*j, at(name), { v.push_back(wholeNumber(item, itemPath)); });
    }
}

void JsonFieldReader::field(const char* name, std::vector<float>& v) {
    if (const json* j = take(name)) {
        v.clear();
        MOONSHIFT_EACH(*j, at(name), v.push_back(number(item, itemPath)));
    }
}

void JsonFieldReader::field(const char* name, std::vector<std::string>& v) {
    if (const json* j = take(name)) {
        v.clear();
        MOONSHIFT_EACH(*j, at(name), {
            if (!item.is_string()) fail(itemPath, "expected a text");
            v.push_back(item.get<std::string>());
        });
    }
}

void JsonFieldReader::field(const char* name, std::vector<Color>& v) {
    if (const json* j = take(name)) {
        v.clear();
        MOONSHIFT_EACH(*j, at(name), v.push_back(color(item, itemPath)));
    }
}

// Null gives an empty reference and is accepted even without a library, since that check comes
// later.
TemplateRef JsonFieldReader::templateRef(const json& j, const std::string& path) const {
    if (j.is_null()) return {};
    if (!j.is_string()) fail(path, "expected the name of a template");
    if (!library_) fail(path, "templates cannot be used here");
    const std::string ref = j.get<std::string>();
    try {
        // A name of this file's templates, else a file (optionally "file#name").
        const auto hash = ref.find('#');
        // "a.json#b" asks for "b" in "a.json", "a.json" for the file alone, and "b" for that name
        // in the current file. The '#' test comes first, so "a.json#b.json" is split and not taken
        // as one file name.
        if (hash != std::string::npos) return library_->get(ref.substr(0, hash), ref.substr(hash + 1));
        if (ref.size() > 5 && ref.compare(ref.size() - 5, 5, ".json") == 0) return library_->get(ref);
        return library_->get(file_, ref);
    } catch (const SceneDataError& e) {
        // A lookup that fails in this file, or finds no such name, is reported at the field that
        // made the reference. Other faults keep the location they carry. The test depends on the
        // wording of the library's message, so the two must change together.
        if (e.file() == file_ || e.fault().find("no template named") != std::string::npos)
            fail(path, "unknown template \"" + ref + "\"");
        throw;
    }
}

void JsonFieldReader::field(const char* name, TemplateRef& v) {
    if (const json* j = take(name)) v = templateRef(*j, at(name));
}

void JsonFieldReader::field(const char* name, std::vector<TemplateRef>& v) {
    if (const json* j = take(name)) {
        v.clear();
        MOONSHIFT_EACH(*j, at(name), v.push_back(templateRef(item, itemPath)));
    }
}

// Accepts a name or its index: with three names, the last name and the number 2 both give 2, while
// 3 is refused. Names are compared exactly, including case.
int JsonFieldReader::enumValue(const json& j, const std::string& path, const std::vector<std::string>& names) const {
    if (j.is_string()) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == j.get<std::string>()) return static_cast<int>(i);
        std::string known;
        for (const auto& n : names) known += (known.empty() ? "" : ", ") + n;
        fail(path, "unknown value \"" + j.get<std::string>() + "\" (expected one of " + known + ")");
    }
    if (j.is_number_integer()) {
        const auto i = j.get<long long>();
        // An unsigned number past the signed 64-bit range turns negative in the conversion above
        // and so is refused here too.
        if (i < 0 || i >= static_cast<long long>(names.size())) fail(path, "value out of range");
        return static_cast<int>(i);
    }
    fail(path, "expected a name");
}

void JsonFieldReader::enumeration(const char* name, int& v, const std::vector<std::string>& names) {
    if (const json* j = take(name)) v = enumValue(*j, at(name), names);
}

void JsonFieldReader::enumerationList(const char* name, std::vector<int>& v, const std::vector<std::string>& names) {
    if (const json* j = take(name)) {
        v.clear();
        MOONSHIFT_EACH(*j, at(name), v.push_back(enumValue(item, itemPath, names)));
    }
}

// Null leaves the reference as it was, because the setter is then not queued.
void JsonFieldReader::reference(const char* name, std::function<void(Object*)> set) {
    if (const json* j = take(name)) {
        if (j->is_null()) return;
        if (!j->is_string()) fail(at(name), "expected the id of an object");
        // The setter made by the Ref overload of field() holds a reference to the component's
        // variable, so the component must still exist at the same address when the queue is worked
        // off.
        pending_.push_back({at(name), {j->get<std::string>()}, false, std::move(set), nullptr});
    }
}

// Unlike a single reference, null is a fault here. An empty list is still queued, so that its
// setter runs and can clear the old entries.
void JsonFieldReader::referenceList(const char* name, std::function<void(const std::vector<Object*>&)> set) {
    if (const json* j = take(name)) {
        PendingReference p{at(name), {}, true, nullptr, std::move(set)};
        MOONSHIFT_EACH(*j, at(name), {
            if (!item.is_string()) fail(itemPath, "expected the id of an object");
            p.ids.push_back(item.get<std::string>());
        });
        // Queued after the whole list has passed its checks, so a bad entry leaves nothing of it
        // behind.
        pending_.push_back(std::move(p));
    }
}

}  // namespace engine
