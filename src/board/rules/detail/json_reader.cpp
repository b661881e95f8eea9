// JSON parsing with line numbers for syntax errors and a check for repeated keys.
#include "board/rules/detail/json_reader.h"

#include <algorithm>
#include <set>

namespace board::detail {

namespace {

// Follows the parser's events to know the path of the value being read.
class PathTracker {
public:
    explicit PathTracker(std::vector<JsonProblem>& problems) : problems_(problems) {}

    bool onEvent(int /*depth*/, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                frames_.push_back(Frame{event == Event::array_start, labelOfNext(), {}, {}, 0});
                break;
            case Event::key: {
                Frame& frame = frames_.back();
                frame.key = parsed.get<std::string>();
                if (!frame.keys.insert(frame.key).second)
                    problems_.push_back({pathWith(frame.key), "appears twice in the same object", 0});
                break;
            }
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                finishElement();
                break;
            case Event::value: finishElement(); break;
        }
        return true;
    }

private:
    struct Frame {
        bool isArray;
        std::string label;  // how its parent names it
        std::set<std::string> keys;
        std::string key;
        int index;
    };

    std::string labelOfNext() const {
        if (frames_.empty()) return {};
        const Frame& parent = frames_.back();
        if (parent.isArray) return "[" + std::to_string(parent.index) + "]";
        return (frames_.size() > 1 ? "." : "") + parent.key;
    }
    void finishElement() {
        if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
    }
    std::string pathWith(const std::string& key) const {
        std::string path;
        for (const Frame& frame : frames_) path += frame.label;
        return path.empty() ? key : path + "." + key;
    }

    std::vector<JsonProblem>& problems_;
    std::vector<Frame> frames_;
};

int lineAt(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

// The library's message without its "[json.exception...] parse error at line L, column C: " prefix.
std::string detailOf(const std::string& what) {
    const std::size_t colon = what.find(": ");
    if (what.find("parse error") != std::string::npos && colon != std::string::npos) return what.substr(colon + 2);
    const std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, std::vector<JsonProblem>& problems) {
    std::vector<JsonProblem> found;
    PathTracker tracker(found);
    try {
        nlohmann::json document =
            nlohmann::json::parse(text.begin(), text.end(),
                                  [&tracker](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                                      return tracker.onEvent(depth, event, parsed);
                                  });
        problems.insert(problems.end(), found.begin(), found.end());
        return document;
    } catch (const nlohmann::json::parse_error& error) {
        const std::size_t byte = error.byte > 0 ? error.byte - 1 : 0;
        problems.push_back({{}, "malformed JSON: " + detailOf(error.what()), lineAt(text, byte)});
    } catch (const nlohmann::json::exception& error) {
        problems.push_back({{}, "malformed JSON: " + detailOf(error.what()), 0});
    }
    return std::nullopt;
}

}  // namespace board::detail
