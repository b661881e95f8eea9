// Every text a player sees exists in every language of the game, so no language is left half done.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The engine's own demo is not part of the game a player sees.
const std::set<std::string> kNotShownToPlayers{"demo.json"};

// A file that cannot be opened leaves nothing to read, so json::parse throws and the calling test
// fails instead of going on with empty data.
json readJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// Looks only at the top-level objects of main.json, not at children or templates, and takes the
// first LanguageManager it meets. The result is 0 when there is none, which callers have to rule
// out before using it as a list length.
std::size_t languageCount() {
    const json main = readJson(fs::path(MOONSHIFT_DATA_DIR) / "scenes" / "main.json");
    for (const json& o : main.at("objects")) {
        const json components = o.value("components", json::array());
        for (const json& c : components)
            if (c.value("type", "") == "LanguageManager") return c.at("languageList").size();
    }
    return 0;
}

// Any byte from 0x80 up counts as a letter, so non-ASCII UTF-8 text needs translating too, while
// "12" does not. The unsigned char matters: a negative char would fail the first comparison and be
// an invalid argument for isalpha.
bool hasLetters(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80 || std::isalpha(c)) return true;
    return false;
}

struct Finding {
    std::string where;
    std::string what;
};

// Walks scene data and gathers findings instead of stopping at the first, so one run can report
// everything across several scenes. The ids of translated texts are gathered anew for each scene.
class StringsWalk {
public:
    explicit StringsWalk(std::size_t languages) : languages_(languages) {}
    std::vector<Finding> findings;

    void scene(const std::string& file, const json& data) {
        // The ids that a translated component names (a constellation's label, a typed step's text):
        // those texts get their words from it.
        std::set<std::string> translatedIds;
        // This needs a full pass of its own before the checks, because a text may stand earlier in
        // the file than the component that names it, as Label stands before Group in the last
        // test.
        collectTranslatedIds(data, translatedIds);
        walkAll(data, [&](const json& o, const std::string& path) { object(file, path, o, translatedIds); });
    }

private:
    std::size_t languages_;

    // Visits an object before its children and passes down a path of names for the messages. An
    // object without a name shows its id, or "?" if it has neither: a Title inside a top-level
    // Menu becomes "/Menu/Title".
    template <class F>
    static void walkObject(const json& o, const std::string& path, const F& visit) {
        // value() throws on anything but a JSON object, so this check has to come first.
        if (!o.is_object()) return;
        const std::string here = path + "/" + o.value("name", o.value("id", "?"));
        visit(o, here);
        const json children = o.value("children", json::array());
        for (const json& child : children) walkObject(child, here, visit);
    }
    template <class F>
    static void walkAll(const json& data, const F& visit) {
        const json objects = data.value("objects", json::array());
        // The copy needs a name because items() only refers to the JSON it is called on; called on
        // a temporary, it would leave the loop reading a destroyed value.
        const json templates = data.value("templates", json::object());
        for (const json& o : objects) walkObject(o, "", visit);
        for (const auto& [name, t] : templates.items()) walkObject(t, name, visit);
    }

    static bool translates(const json& c) { return c.contains("texts") || c.contains("names"); }

    // Takes every direct string value of a translating component, whatever its field is called, so
    // a new kind of reference needs no change here. The set therefore also holds type names and
    // the like, which matter only if an object's id equals one of them.
    static void collectTranslatedIds(const json& data, std::set<std::string>& ids) {
        walkAll(data, [&](const json& o, const std::string&) {
            const json components = o.value("components", json::array());
            for (const json& c : components)
                if (c.is_object() && translates(c))
                    for (const auto& [key, value] : c.items())
                        if (value.is_string()) ids.insert(value.get<std::string>());
        });
    }

    // An absent field is no finding, since most components lack most of these lists. A present one
    // must be an array with exactly one non-empty string per language.
    void list(const std::string& where, const json& c, const char* field) {
        if (!c.contains(field)) return;
        const json& texts = c.at(field);
        if (!texts.is_array() || texts.size() != languages_) {
            findings.push_back({where, std::string(field) + " has " + std::to_string(texts.size()) + " strings, not " +
                                           std::to_string(languages_)});
            // A list of the wrong length gives this one finding and is not searched for holes.
            return;
        }
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (!texts[i].is_string() || texts[i].get<std::string>().empty())
                findings.push_back({where, std::string(field) + "[" + std::to_string(i) + "] is empty"});
    }

    // Checks the lists of each component, and meanwhile notes the text the object shows and
    // whether anything translates it. The two are compared only after the loop, because the
    // translating component may come after the TextRenderer.
    void object(const std::string& file, const std::string& path, const json& o, const std::set<std::string>& ids) {
        const std::string where = file + ": " + path;
        bool translated = ids.count(o.value("id", "")) > 0;
        std::string shownText;
        const json components = o.value("components", json::array());
        for (const json& c : components) {
            if (!c.is_object()) continue;
            // The intro's "texts" are its typed steps (each with strings of its own), not strings.
            if (c.value("type", "") != "TutorialIntro") list(where, c, "texts");
            list(where, c, "names");
            list(where, c, "hiddenNames");
            list(where, c, "pastLimitTexts");
            for (const char* words : {"bestTexts", "currentTexts", "titleTexts", "newBestTexts"}) list(where, c, words);
            if (translates(c)) translated = true;
            if (c.value("type", "") == "TextRenderer") shownText = c.value("text", "");
            // The size check protects the [0] on the next line, which nlohmann::json does not
            // bounds-check. The first name has to match the constellation's own name, spelled
            // "name" or "Name".
            if (c.value("type", "") == "Constellation" && c.contains("names") && c.at("names").size() > 0 &&
                c.at("names")[0] != c.value("name", c.value("Name", "")))
                findings.push_back({where, "names[0] differs from name"});
            if (c.value("type", "") == "Constellation" && !c.contains("names"))
                findings.push_back({where, "a constellation without its names in every language"});
        }
        // A text without letters, such as "12", passes without strings of its own.
        if (hasLetters(shownText) && !translated)
            findings.push_back({where, "the text \"" + shownText + "\" has no strings for the other languages"});
    }
};

TEST(Strings, TheGameHasTenLanguages) { EXPECT_EQ(languageCount(), 10u); }

TEST(Strings, EveryTextOfEverySceneIsInEveryLanguage) {
    const std::size_t languages = languageCount();
    ASSERT_GT(languages, 0u);
    StringsWalk walk(languages);
    int scenes = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(MOONSHIFT_DATA_DIR) / "scenes")) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".json" || kNotShownToPlayers.count(file)) continue;
        walk.scene(file, readJson(entry.path()));
        ++scenes;
    }
    // Guards against passing for nothing, as would happen if the folder held no scene to walk.
    EXPECT_GE(scenes, 3);
    for (const Finding& f : walk.findings) ADD_FAILURE() << f.where << ": " << f.what;
}

// Runs the walk over a small scene with known gaps, for three languages. Number and Label must
// give no finding: the first has no letters, and the second has its id named by Group's label
// field. Findings come in the order of the objects.
TEST(Strings, TheCheckFindsWhatIsMissing) {
    StringsWalk walk(3);
    walk.scene("test.json", json::parse(R"({"objects": [
        {"name": "Caption", "components": [{"type": "TextRenderer", "text": "TIME"}]},
        {"name": "Short", "components": [{"type": "TextRenderer", "text": "A"}, {"type": "TranslatedText", "texts": ["A", "B"]}]},
        {"name": "Hole", "components": [{"type": "TranslatedText", "texts": ["A", "", "C"]}]},
        {"name": "Number", "components": [{"type": "TextRenderer", "text": "12"}]},
        {"id": "lbl", "name": "Label", "components": [{"type": "TextRenderer", "text": "?x"}]},
        {"name": "Group", "components": [{"type": "Constellation", "label": "lbl", "name": "N", "names": ["M", "b", "c"]}]}
    ]})"));
    std::vector<std::string> got;
    for (const Finding& f : walk.findings) got.push_back(f.where + ": " + f.what);
    EXPECT_EQ(got, (std::vector<std::string>{
                       "test.json: /Caption: the text \"TIME\" has no strings for the other languages",
                       "test.json: /Short: texts has 2 strings, not 3",
                       "test.json: /Hole: texts[1] is empty",
                       "test.json: /Group: names[0] differs from name",
                   }));
}

}  // namespace
