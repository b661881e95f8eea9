// Level files: every field is checked and every fault is reported with its JSON path.
#include "board/rules/level_loader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "board/rules/detail/json_reader.h"
#include "engine/platform/log_quote.h"

namespace board {

// Linear search in file order; were an id repeated, the first spot with it would be found.
int LevelData::indexOf(const std::string& id) const {
    for (std::size_t i = 0; i < spots.size(); ++i)
        if (spots[i].id == id) return static_cast<int>(i);
    return -1;
}

namespace {

using nlohmann::json;

// The names a level may use at its top level. A field newly read below must be added here too, or
// read reports it as unknown; the set's sorted order is also the order in which the message lists
// them.
const std::set<std::string> kLevelFields = {
    "description",      "normalLineColor",     "bases",      "ItemLayout",     "dontRandomize",
    "dontSolve",        "stepsRequiredPreset", "isTutorial", "isLastTutorial", "tutorialSequence",
    "solverStateLimit", "expectUnsolvable",    "minMoves"};
// The same for the fields of one base, checked in readSpot.
const std::set<std::string> kSpotFields = {"id", "position", "color", "connectionsToBases", "basesColor"};
// Boards are about 9 units wide; anything far beyond is a typo, and must stay a finite float.
constexpr double kMaxCoordinate = 1000.0;

// Wording for the "found ..." part of a fault. The integer test has to come before the general
// number test, which is true for integers as well.
const char* typeName(const json& value) {
    if (value.is_boolean()) return "a boolean";
    if (value.is_number_integer()) return "an integer";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return "null";
}

// Text from the file, escaped so that a fault stays one line however the text is made.
std::string quoted(const std::string& text) { return engine::quotedForLog(text); }

// Spelled out as ASCII ranges, so the answer does not depend on the locale and bytes of accented
// letters are refused.
bool isIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Turns one parsed document into a LevelData. A fault is appended to the caller's list and reading
// goes on, so one run reports as many faults as it can; a field that was refused keeps its
// default. The level is therefore only meaningful when no fault was added.
class LevelReader {
public:
    LevelReader(std::string file, std::vector<LevelFault>& faults) : file_(std::move(file)), faults_(faults) {}

    LevelData read(const json& root) {
        LevelData level;
        level.file = file_;
        if (!root.is_object()) {
            // An empty field stands for the file as a whole; with no object there are no fields to
            // go on with.
            fault("", std::string("the level must be a JSON object, found ") + typeName(root));
            return level;
        }
        for (const auto& [key, value] : root.items())
            if (!kLevelFields.count(key)) fault(key, "unknown field (expected one of " + list(kLevelFields) + ")");

        readString(root, "description", level.description);
        readColor(root, "normalLineColor", true, level.normalLineColor);
        readBool(root, "dontRandomize", level.dontRandomize);
        readBool(root, "dontSolve", level.dontSolve);
        readBool(root, "isTutorial", level.isTutorial);
        readBool(root, "isLastTutorial", level.isLastTutorial);
        readBool(root, "expectUnsolvable", level.expectUnsolvable);
        readString(root, "tutorialSequence", level.tutorialSequence);
        // Numbers are read into 64-bit locals and narrowed afterwards. The reader leaves the local
        // alone when the field is absent or refused, so its starting value is the default, and the
        // range passed in makes the narrowing lossless.
        std::int64_t preset = 0;
        const bool hasPreset =
            readInteger(root, "stepsRequiredPreset", 0, std::numeric_limits<std::int32_t>::max(), preset);
        level.stepsRequiredPreset = static_cast<std::int32_t>(preset);
        // The contains test keeps a preset that is present but refused from being called missing
        // as well: it has its own fault already.
        if (level.dontSolve && !hasPreset && !root.contains("stepsRequiredPreset"))
            fault("stepsRequiredPreset", "is required when dontSolve is set (the solver does not run)");
        // Starts at the default, which therefore survives an absent or refused field; 0 is out of
        // range, as the lowest accepted limit is 1.
        std::int64_t limit = static_cast<std::int64_t>(kDefaultStateLimit);
        readInteger(root, "solverStateLimit", 1, static_cast<std::int64_t>(kStateLimitCap), limit);
        level.solverStateLimit = static_cast<std::size_t>(limit);
        std::int64_t minMoves = 0;
        readInteger(root, "minMoves", 0, std::numeric_limits<std::int32_t>::max(), minMoves);
        level.minMoves = static_cast<std::int32_t>(minMoves);

        // Spots come before the layout, because readLayout checks its entries against the number
        // of spots read.
        readSpots(root, level);
        readLayout(root, level);
        return level;
    }

private:
    // The line stays 0, because faults found here are located by their field path; readLevel
    // passes on lines from the parser.
    void fault(const std::string& field, const std::string& message) { faults_.push_back({file_, field, message, 0}); }

    static std::string list(const std::set<std::string>& names) {
        std::string out;
        for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
        return out;
    }

    // Like the other readers, returns false both for an absent field and for a refused one, but
    // adds a fault only for the latter; out changes only on success.
    bool readBool(const json& object, const std::string& key, bool& out) {
        if (!object.contains(key)) return false;
        const json& value = object.at(key);
        if (!value.is_boolean()) {
            fault(key, std::string("expected true or false, found ") + typeName(value));
            return false;
        }
        out = value.get<bool>();
        return true;
    }

    bool readString(const json& object, const std::string& key, std::string& out) {
        if (!object.contains(key)) return false;
        const json& value = object.at(key);
        if (!value.is_string()) {
            fault(key, std::string("expected a string, found ") + typeName(value));
            return false;
        }
        out = value.get<std::string>();
        return true;
    }

    bool readInteger(const json& object, const std::string& key, std::int64_t lowest, std::int64_t highest,
                     std::int64_t& out) {
        if (!object.contains(key)) return false;
        return integerValue(object.at(key), key, lowest, highest, out);
    }

    // Takes a value instead of an object and key, so that array entries can be checked under their
    // own path. Both bounds are inclusive. A number written as 3.0 is refused, since the parser
    // holds it as floating point.
    bool integerValue(const json& value, const std::string& path, std::int64_t lowest, std::int64_t highest,
                      std::int64_t& out) {
        if (!value.is_number_integer()) {
            fault(path, std::string("expected an integer, found ") + typeName(value));
            return false;
        }
        bool fits = false;
        // Values held as unsigned are compared as unsigned: 18446744073709551615 read as a signed
        // 64-bit number would become -1 and could slip under the upper bound. This relies on
        // highest not being negative. A lowest of 0 or less needs no test here, and casting a
        // negative one would turn it into a huge number.
        if (value.is_number_unsigned()) {
            const std::uint64_t number = value.get<std::uint64_t>();
            fits = number <= static_cast<std::uint64_t>(highest) &&
                   (lowest <= 0 || number >= static_cast<std::uint64_t>(lowest));
        } else {
            // What is left is held as signed, so both bounds can be compared directly.
            const std::int64_t number = value.get<std::int64_t>();
            fits = number >= lowest && number <= highest;
        }
        if (!fits) {
            fault(path, "must be from " + std::to_string(lowest) + " to " + std::to_string(highest) + ", found " +
                            value.dump());
            return false;
        }
        // The range test has passed, so the value fits a signed 64-bit number whichever way it was
        // held.
        out = value.get<std::int64_t>();
        return true;
    }

    // Shared by the level's line colour, a base's colour and the entries of basesColor, each under
    // its own path. An unknown name is quoted in the fault beside the list of valid ones.
    bool colorValue(const json& value, const std::string& path, ColorType& out) {
        if (!value.is_string()) {
            fault(path, std::string("expected a colour name, found ") + typeName(value));
            return false;
        }
        const auto color = colorFromName(value.get<std::string>());
        if (!color) {
            fault(path,
                  "unknown colour " + quoted(value.get<std::string>()) + " (expected one of " + colorNameList() + ")");
            return false;
        }
        out = *color;
        return true;
    }

    bool readColor(const json& object, const std::string& key, bool required, ColorType& out) {
        if (!object.contains(key)) {
            if (required) fault(key, "is missing");
            return false;
        }
        return colorValue(object.at(key), key, out);
    }

    // Goes over the bases three times: the first pass collects the ids, the second reads each base
    // and looks for the NONE one, and the third decides whether a missing NONE base can be
    // reported with certainty.
    void readSpots(const json& root, LevelData& level) {
        if (!root.contains("bases")) {
            fault("bases", "is missing");
            return;
        }
        const json& spots = root.at("bases");
        if (!spots.is_array()) {
            fault("bases", std::string("expected an array of bases, found ") + typeName(spots));
            return;
        }
        // Too few bases is reported but does not stop the reading, so faults inside them still
        // show.
        if (spots.size() < 2) fault("bases", "a level needs at least two bases, found " + std::to_string(spots.size()));
        if (spots.size() > static_cast<std::size_t>(kMaxSolverSpots)) {
            // Each spot of so many would bring its own faults: this one says enough.
            fault("bases", "a level has at most " + std::to_string(kMaxSolverSpots) + " bases, found " +
                               std::to_string(spots.size()));
            return;
        }

        // Ids first, so that connections can name spots listed later.
        std::map<std::string, int> indexOfId;
        // Sized in advance so that entry i of the file is always spot i, even when a base before
        // it is refused; connections and fault paths count on the same numbering.
        level.spots.resize(spots.size());
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const std::string path = "bases[" + std::to_string(i) + "]";
            const json& spot = spots[i];
            if (!spot.is_object()) {
                fault(path, std::string("expected a base object, found ") + typeName(spot));
                // A base refused in this pass never enters indexOfId, so connections that name it
                // are reported too.
                continue;
            }
            if (!spot.contains("id")) {
                fault(path + ".id", "is missing");
                continue;
            }
            const json& id = spot.at("id");
            if (!id.is_string()) {
                fault(path + ".id", std::string("expected a string, found ") + typeName(id));
                continue;
            }
            const std::string text = id.get<std::string>();
            // Starts out false for an empty id, which the loop over its characters would otherwise
            // let through.
            bool plain = !text.empty();
            for (char c : text) plain = plain && isIdCharacter(c);
            if (!plain) {
                fault(path + ".id", "must be letters, digits, '_' or '-', found " + quoted(text));
                continue;
            }
            // emplace leaves an existing entry alone, so the first base keeps the id, connections
            // lead to that one, and at->second is its index for the message.
            const auto [at, fresh] = indexOfId.emplace(text, static_cast<int>(i));
            if (!fresh) {
                fault(path + ".id",
                      "duplicate id " + quoted(text) + " (also bases[" + std::to_string(at->second) + "])");
                continue;
            }
            level.spots[i].id = text;
        }

        // Index of the first NONE base, -1 until one is met. With NONE at bases 0, 3 and 5 the
        // faults fall on 3 and 5, and both point back to 0.
        int noneSpot = -1;
        for (std::size_t i = 0; i < spots.size(); ++i) {
            // Already reported in the first pass.
            if (!spots[i].is_object()) continue;
            readSpot(spots[i], "bases[" + std::to_string(i) + "]", static_cast<int>(i), indexOfId, level.spots[i]);
            // The colour is looked up in the JSON again, not taken from the spot just read: a
            // LevelSpot starts as NONE, so a missing or misspelt colour would be counted as a NONE
            // base.
            const json& spot = spots[i];
            if (spot.contains("color") && spot.at("color").is_string() &&
                colorFromName(spot.at("color").get<std::string>()) == ColorType::NONE) {
                if (noneSpot >= 0)
                    fault("bases[" + std::to_string(i) + "].color", "a second NONE base (bases[" +
                                                                        std::to_string(noneSpot) +
                                                                        "] is NONE); exactly one base is NONE");
                else noneSpot = static_cast<int>(i);
            }
        }
        // A colour that is missing or unreadable may have been meant as NONE. The fault below is
        // held back in that case, so the file's author is not sent after a second problem that may
        // not exist.
        bool colorsKnown = true;
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const json& spot = spots[i];
            colorsKnown = colorsKnown && spot.is_object() && spot.contains("color") && spot.at("color").is_string() &&
                          colorFromName(spot.at("color").get<std::string>()).has_value();
        }
        // An empty array is left out, since it has already been reported for having fewer than two
        // bases.
        if (noneSpot < 0 && colorsKnown && !spots.empty())
            fault("bases", "no base has colour NONE; exactly one base must (it is empty when the level is solved)");
    }

    // Fills out from one base. A fault in one field does not keep the others from being checked.
    // self is the base's own index, used to refuse a connection to itself; indexOfId must hold the
    // ids of the whole level by now.
    void readSpot(const json& spot, const std::string& path, int self, const std::map<std::string, int>& indexOfId,
                  LevelSpot& out) {
        for (const auto& [key, value] : spot.items())
            if (!kSpotFields.count(key))
                fault(path + "." + key, "unknown field (expected one of " + list(kSpotFields) + ")");

        if (!spot.contains("position")) {
            fault(path + ".position", "is missing");
        } else {
            const json& position = spot.at("position");
            if (!position.is_array() || position.size() != 2) {
                fault(path + ".position", std::string("expected [x, y], found ") +
                                              (position.is_array() ? "an array of " + std::to_string(position.size())
                                                                   : std::string(typeName(position))));
            } else {
                // Lets x and y share one loop, with c as the index in both the file's array and
                // this one.
                float* coordinates[2] = {&out.x, &out.y};
                for (std::size_t c = 0; c < 2; ++c) {
                    const std::string at = path + ".position[" + std::to_string(c) + "]";
                    // The limit is tested on the double, before narrowing to float, and in the
                    // form "not within", which also refuses a value that compares false with
                    // everything, such as NaN. The limit itself is accepted; a refused coordinate
                    // stays 0.
                    if (!position[c].is_number()) {
                        fault(at, std::string("expected a number, found ") + typeName(position[c]));
                    } else if (!(std::fabs(position[c].get<double>()) <= kMaxCoordinate)) {
                        fault(at, "is too far out (boards lie within " +
                                      std::to_string(static_cast<int>(kMaxCoordinate)) +
                                      " units of the level's position)");
                    } else {
                        *coordinates[c] = static_cast<float>(position[c].get<double>());
                    }
                }
            }
        }

        if (!spot.contains("color")) fault(path + ".color", "is missing");
        else colorValue(spot.at("color"), path + ".color", out.color);

        // Counts the connections as listed, including refused ones, because basesColor is matched
        // against the file. With three connections, one of them unknown, and three colours, only
        // the unknown one is reported and not a wrong length too. It stays 0 when the field is
        // absent or not an array.
        std::size_t connectionCount = 0;
        if (spot.contains("connectionsToBases")) {
            const json& connections = spot.at("connectionsToBases");
            if (!connections.is_array()) {
                fault(path + ".connectionsToBases",
                      std::string("expected an array of base ids, found ") + typeName(connections));
            } else {
                connectionCount = connections.size();
                for (std::size_t j = 0; j < connections.size(); ++j) {
                    const std::string at = path + ".connectionsToBases[" + std::to_string(j) + "]";
                    const json& target = connections[j];
                    if (!target.is_string()) {
                        fault(at, std::string("expected a base id, found ") + typeName(target));
                        continue;
                    }
                    // The ids of all bases were collected beforehand, so a base listed further
                    // down is found as well.
                    const auto found = indexOfId.find(target.get<std::string>());
                    if (found == indexOfId.end()) {
                        fault(at, "connects to " + quoted(target.get<std::string>()) +
                                      ", which is not a base of this level");
                        continue;
                    }
                    if (found->second == self) {
                        fault(at, "a base cannot connect to itself");
                        continue;
                    }
                    // Stored as a file-order index; sortSpots later translates it to the sorted
                    // order.
                    out.linesTo.push_back(found->second);
                }
            }
        }

        if (spot.contains("basesColor")) {
            const json& colors = spot.at("basesColor");
            if (!colors.is_array()) {
                fault(path + ".basesColor",
                      std::string("expected an array of colour names, found ") + typeName(colors));
                return;
            }
            // An empty list is accepted whatever the number of connections.
            if (!colors.empty() && colors.size() != connectionCount) {
                fault(path + ".basesColor", "has " + std::to_string(colors.size()) +
                                                " entries; it must be empty or have one per connection (" +
                                                std::to_string(connectionCount) + ")");
            }
            // The names are checked even after a wrong length, so both kinds of fault come out
            // together. A refused name is not added, which leaves lineColors shorter than the
            // file's list, but only in a level that has a fault.
            for (std::size_t j = 0; j < colors.size(); ++j) {
                ColorType color = ColorType::NONE;
                if (colorValue(colors[j], path + ".basesColor[" + std::to_string(j) + "]", color))
                    out.lineColors.push_back(color);
            }
        }
    }

    void readLayout(const json& root, LevelData& level) {
        // An absent layout and an empty one mean the same: startLayout stays empty and there is no
        // fixed start.
        if (!root.contains("ItemLayout")) return;
        const json& layout = root.at("ItemLayout");
        if (!layout.is_array()) {
            fault("ItemLayout", std::string("expected an array of base indices, found ") + typeName(layout));
            return;
        }
        if (layout.empty()) return;
        const std::size_t n = level.spots.size();
        if (layout.size() != n) {
            fault("ItemLayout", "has " + std::to_string(layout.size()) + " entries for " + std::to_string(n) +
                                    " bases; it must name every base once" +
                                    (layout.size() < n ? " (the game would ignore this one and shuffle)" : ""));
            // A wrong length alone does not end the check, but a list this long could add a fault
            // for each entry.
            if (layout.size() > static_cast<std::size_t>(kMaxSolverSpots)) return;
        }
        // From a base index to the layout entry that named it first, for the message about
        // repeats.
        std::map<std::int64_t, std::size_t> firstAt;
        for (std::size_t k = 0; k < layout.size(); ++k) {
            const std::string at = "ItemLayout[" + std::to_string(k) + "]";
            std::int64_t index = 0;
            // Without any spots the highest index would be -1, which integerValue cannot take as
            // an upper bound, so entries are skipped.
            if (n == 0 || !integerValue(layout[k], at, 0, static_cast<std::int64_t>(n) - 1, index)) continue;
            const auto [seen, fresh] = firstAt.emplace(index, k);
            // For four bases, [2, 0, 2, 1] gives a fault at ItemLayout[2] that points back to
            // ItemLayout[0]. The right length, entries in range and no repeats together ensure
            // that each base is named exactly once.
            if (!fresh) {
                fault(at, "names base " + std::to_string(index) + " again (also ItemLayout[" +
                              std::to_string(seen->second) + "])");
                continue;
            }
            level.startLayout.push_back(static_cast<std::int32_t>(index));
        }
    }

    std::string file_;
    // Belongs to the caller and has to outlive the reader; readLevel passes its result's own list.
    std::vector<LevelFault>& faults_;
};

}  // namespace

namespace {

// Shared by the check on the file's size and the one on the text, so both read alike.
LevelFault tooLarge(const std::string& file, std::uintmax_t bytes) {
    return {file, "",
            "is " + std::to_string(bytes) + " bytes; a level file is at most " + std::to_string(kMaxLevelFileBytes) +
                " bytes",
            0};
}

}  // namespace

// Does not throw for bad content: the faults come back beside the level. The size is checked
// first, so an oversized text is never parsed.
LevelReadResult readLevel(std::string_view text, const std::string& file) {
    LevelReadResult result;
    result.level.file = file;
    if (text.size() > kMaxLevelFileBytes) {
        result.faults.push_back(tooLarge(file, text.size()));
        return result;
    }
    std::vector<detail::JsonProblem> problems;
    const auto document = detail::parseJson(text, problems);
    // Copied before the reader runs, so the parser's problems stand ahead of the field faults.
    // They are kept whether or not a document came back.
    for (const auto& problem : problems) result.faults.push_back({file, problem.path, problem.message, problem.line});
    // Nothing to read fields from: the level holds only its file name.
    if (!document) return result;
    // The reader appends straight to result.faults, after the parser's problems.
    LevelReader reader(file, result.faults);
    result.level = reader.read(*document);
    return result;
}

LevelReadResult readLevelFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code error;
    // The overload with an error code reports a failure as false instead of throwing, so a missing
    // file ends up as a fault like the others.
    if (!std::filesystem::is_regular_file(path, error)) {
        LevelReadResult result;
        result.level.file = name;
        const std::filesystem::path folder = path.parent_path();
        // A bare file name has an empty parent path, which is no missing folder, so it gets the
        // general message.
        if (!folder.empty() && !std::filesystem::is_directory(folder, error))
            result.faults.push_back(
                {name, "", "cannot read the file: its folder " + quoted(folder.string()) + " is missing", 0});
        else result.faults.push_back({name, "", "cannot read the file (missing or not a regular file)", 0});
        return result;
    }
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    // Looked up before reading, so a huge file is not loaded into memory. If the size cannot be
    // found, reading goes ahead and readLevel still checks the length of the text.
    if (!error && bytes > kMaxLevelFileBytes) {
        LevelReadResult result;
        result.level.file = name;
        result.faults.push_back(tooLarge(name, bytes));
        return result;
    }
    // Binary mode keeps the bytes as they are on disk, with no line-end translation on platforms
    // that do it.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened leaves the stream failed and is reported here, not passed on
    // as empty text.
    if (!in && !in.eof()) {
        LevelReadResult result;
        result.level.file = name;
        result.faults.push_back({name, "", "cannot read the file", 0});
        return result;
    }
    return readLevel(text.str(), name);
}

// For callers that want a usable level or nothing: the exception carries the whole list of faults,
// not just the first.
LevelData loadLevel(std::string_view text, const std::string& file) {
    LevelReadResult result = readLevel(text, file);
    if (!result.ok()) throw LevelFormatError(std::move(result.faults));
    // The move is spelled out because a member of a local is not moved implicitly on return, so
    // the level would be copied.
    return std::move(result.level);
}

// As loadLevel, but a file that is missing, too large or unreadable also arrives as a
// LevelFormatError.
LevelData loadLevelFile(const std::filesystem::path& path) {
    LevelReadResult result = readLevelFile(path);
    if (!result.ok()) throw LevelFormatError(std::move(result.faults));
    return std::move(result.level);
}

}  // namespace board
