#include "engine/platform/json_path_parser.h"

#include <set>
#include <vector>

namespace engine {

using nlohmann::json;

namespace {

// The library's own document builder, with the path followed alongside. (The library's parser with a
// callback would do the same, but it searches each finished object's parent: quadratic time.)
// The method names are the library's SAX interface.
// NOLINTBEGIN(readability-identifier-naming)
class PathSax {
public:
    PathSax(json& root, const JsonPathChecks& checks) : builder_(root, true), checks_(checks) {}

    bool null() { return value(builder_.null()); }
    bool boolean(bool v) { return value(builder_.boolean(v)); }
    bool number_integer(json::number_integer_t v) { return value(builder_.number_integer(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return value(builder_.number_unsigned(v)); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return value(builder_.number_float(v, s)); }
    bool string(json::string_t& v) { return value(builder_.string(v)); }
    bool binary(json::binary_t& v) { return value(builder_.binary(v)); }

    bool start_object(std::size_t n) { return open(false) && builder_.start_object(n); }
    bool key(json::string_t& k) {
        Frame& frame = frames_.back();
        frame.key = k;
        if (!frame.keys.insert(k).second && checks_.repeatedKey) checks_.repeatedKey(path());
        return builder_.key(k);
    }
    bool end_object() { return close() && builder_.end_object(); }
    bool start_array(std::size_t n) { return open(true) && builder_.start_array(n); }
    bool end_array() { return close() && builder_.end_array(); }
    // A template, as the builder's: it throws the exception as its own type (parse error, out of range).
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        return builder_.parse_error(position, token, e);
    }

    // NOLINTEND(readability-identifier-naming)

    // The open containers and the key or index being read.
    std::string path() const {
        std::string p;
        for (const Frame& frame : frames_) p += frame.label;
        if (!frames_.empty()) p += labelOfNext();
        return p;
    }

private:
    struct Frame {
        bool isArray;
        std::string label;  // how its parent names it
        std::set<std::string> keys;
        std::string key;
        std::size_t index = 0;
    };

    std::string labelOfNext() const {
        if (frames_.empty()) return {};
        const Frame& parent = frames_.back();
        if (parent.isArray) return "[" + std::to_string(parent.index) + "]";
        return (frames_.size() > 1 ? "." : "") + parent.key;
    }
    bool value(bool ok) {
        if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
        return ok;
    }
    bool open(bool isArray) {
        if (checks_.maxDepth > 0 && static_cast<int>(frames_.size()) >= checks_.maxDepth && checks_.tooDeep)
            checks_.tooDeep(path());
        frames_.push_back(Frame{isArray, labelOfNext(), {}, {}, 0});
        return true;
    }
    bool close() {
        frames_.pop_back();
        return value(true);
    }

    nlohmann::detail::json_sax_dom_parser<json> builder_;
    const JsonPathChecks& checks_;
    std::vector<Frame> frames_;
};

}  // namespace

json parseJsonWithPaths(std::string_view text, const JsonPathChecks& checks, std::string& pathAtError) {
    json root;
    PathSax sax(root, checks);
    try {
        json::sax_parse(text.begin(), text.end(), &sax);
    } catch (...) {
        pathAtError = sax.path();
        throw;
    }
    return root;
}

}  // namespace engine
