#include "engine/scene/json_document.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/scene/scene_data_error.h"

namespace engine {

using nlohmann::json;

namespace {

// Follows the parser's events to know the path of the value being read.
class PathTracker {
public:
    explicit PathTracker(const std::string& file) : file_(file) {}

    void onEvent(int depth, json::parse_event_t event, const json& parsed) {
        using Event = json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (depth >= kMaxJsonDepth)
                    throw SceneDataError(file_, path(),
                                         "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
                frames_.push_back(Frame{event == Event::array_start, labelOfNext(), {}, {}, 0});
                break;
            case Event::key: {
                Frame& frame = frames_.back();
                frame.key = parsed.get<std::string>();
                if (!frame.keys.insert(frame.key).second)
                    throw SceneDataError(file_, path(), "the key appears twice in the same object");
                break;
            }
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                finishElement();
                break;
            case Event::value: finishElement(); break;
        }
    }

    // Where the parser is: the open containers and the key or index being read.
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

    const std::string& file_;
    std::vector<Frame> frames_;
};

std::string lineAt(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte, text.size());
    const auto newlines = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
    return "line " + std::to_string(1 + newlines);
}

}  // namespace

json parseDataJson(std::string_view text, const std::string& file) {
    PathTracker tracker(file);
    try {
        return json::parse(text.begin(), text.end(), [&tracker](int depth, json::parse_event_t event, json& parsed) {
            tracker.onEvent(depth, event, parsed);
            return true;
        });
    } catch (const json::parse_error& e) {
        throw SceneDataError(file, lineAt(text, e.byte), "malformed JSON");
    } catch (const json::out_of_range&) {
        // The parser refuses a number too large for a double ("1e309").
        throw SceneDataError(file, tracker.path(), "number out of range");
    } catch (const json::exception&) {
        throw SceneDataError(file, tracker.path(), "malformed JSON");
    }
}

}  // namespace engine
