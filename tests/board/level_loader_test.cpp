// Loading level files: a good file reads completely; each kind of bad file is refused with the
// file, the field's JSON path and the fault.
#include "board/rules/level_loader.h"

#include <gtest/gtest.h>

#include "board/rules/detail/json_reader.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace board {
namespace {

using nlohmann::json;
using C = ColorType;

// The smallest board that covers the rules tested here: one NONE base, three bases, and one base
// with a basesColor entry per connection. Tests spoil a copy of it, and their expected paths and
// counts, such as bases[1].basesColor[1] or "one per connection (2)", depend on this exact content
// and order.
json validLevel() {
    return json::parse(R"({
        "normalLineColor": "White",
        "bases": [
            {"id": "a", "position": [-3, 0], "color": "NONE", "connectionsToBases": ["b", "c"]},
            {"id": "b", "position": [0, 2.5], "color": "Blue", "connectionsToBases": ["a", "c"], "basesColor": ["NONE", "Red"]},
            {"id": "c", "position": [3, 0], "color": "Red", "connectionsToBases": ["a"]}
        ]
    })");
}

TEST(LevelLoader, ReadsEveryFieldOfAGoodFile) {
    json level = validLevel();
    level["description"] = "three bases";
    level["ItemLayout"] = {1, 2, 0};
    level["dontRandomize"] = true;
    level["dontSolve"] = true;
    // Needed beside dontSolve: a level that sets dontSolve without this preset is refused, as a
    // case further down shows.
    level["stepsRequiredPreset"] = 7;
    level["isTutorial"] = true;
    level["isLastTutorial"] = true;
    level["tutorialSequence"] = "first";
    level["solverStateLimit"] = 5000;
    level["expectUnsolvable"] = true;
    level["minMoves"] = 9;
    // The level goes through text, so the parser is tested along with the field checks. The file
    // name is only a label here; nothing is opened.
    const LevelData data = loadLevel(level.dump(), "good.json");
    EXPECT_EQ(data.file, "good.json");
    EXPECT_EQ(data.description, "three bases");
    EXPECT_EQ(data.normalLineColor, C::White);
    ASSERT_EQ(data.spots.size(), 3u);
    EXPECT_EQ(data.spots[1].id, "b");
    EXPECT_FLOAT_EQ(data.spots[1].x, 0.0f);
    EXPECT_FLOAT_EQ(data.spots[1].y, 2.5f);
    EXPECT_EQ(data.spots[1].color, C::Blue);
    // Ids are resolved to positions in the bases array: b connects to "a" and "c", which are
    // entries 0 and 2.
    EXPECT_EQ(data.spots[1].linesTo, (std::vector<int>{0, 2}));
    // Runs parallel to linesTo: the line to a has NONE and the line to c has Red. A file without
    // basesColor leaves it empty, as base c shows.
    EXPECT_EQ(data.spots[1].lineColors, (std::vector<C>{C::NONE, C::Red}));
    EXPECT_TRUE(data.spots[2].lineColors.empty());
    EXPECT_EQ(data.startLayout, (std::vector<std::int32_t>{1, 2, 0}));
    EXPECT_TRUE(data.dontRandomize);
    EXPECT_TRUE(data.dontSolve);
    EXPECT_EQ(data.stepsRequiredPreset, 7);
    EXPECT_TRUE(data.isTutorial);
    EXPECT_TRUE(data.isLastTutorial);
    EXPECT_EQ(data.tutorialSequence, "first");
    EXPECT_EQ(data.solverStateLimit, 5000u);
    EXPECT_TRUE(data.expectUnsolvable);
    EXPECT_EQ(data.minMoves, 9);
    EXPECT_EQ(data.indexOf("c"), 2);
    EXPECT_EQ(data.indexOf("zz"), -1);
}

TEST(LevelLoader, OptionalFieldsHaveTheirDefaults) {
    const LevelData data = loadLevel(validLevel().dump(), "plain.json");
    EXPECT_TRUE(data.startLayout.empty());
    EXPECT_FALSE(data.dontRandomize);
    EXPECT_FALSE(data.dontSolve);
    EXPECT_EQ(data.stepsRequiredPreset, 0);
    EXPECT_FALSE(data.isTutorial);
    EXPECT_FALSE(data.expectUnsolvable);
    EXPECT_EQ(data.solverStateLimit, kDefaultStateLimit);
    EXPECT_EQ(data.minMoves, 0);
    json noConnections = validLevel();
    // A base without connectionsToBases is accepted as one with no outgoing lines, unlike a
    // missing id, position or color, which are faults.
    noConnections["bases"][2].erase("connectionsToBases");
    EXPECT_TRUE(loadLevel(noConnections.dump(), "x.json").spots[2].linesTo.empty());
    json emptyLayout = validLevel();
    // An empty layout counts as no layout. One with entries must have exactly one per base, so two
    // entries for these three bases would be refused.
    emptyLayout["ItemLayout"] = json::array();
    EXPECT_TRUE(readLevel(emptyLayout.dump(), "x.json").ok());
}

// One way to break the valid level, with the fault it has to produce. spoil edits the document in
// place, which lets a case remove a field or give it a value of another type.
struct BadCase {
    const char* name;
    std::function<void(json&)> spoil;
    // Compared in full, so the reader must name the exact path, array indexes included.
    const char* field;
    // Only has to occur within the message, so a case can give just the part that identifies the
    // fault.
    const char* fault;
};

TEST(LevelLoader, RefusesEachFaultNamingFileFieldAndFault) {
    const BadCase cases[] = {
        {"unknown colour", [](json& l) { l["bases"][1]["color"] = "Purple"; }, "bases[1].color",
         "unknown colour \"Purple\""},
        {"unknown line colour", [](json& l) { l["bases"][1]["basesColor"][1] = "red"; }, "bases[1].basesColor[1]",
         "unknown colour \"red\""},
        {"unknown level colour", [](json& l) { l["normalLineColor"] = "Pink"; }, "normalLineColor", "unknown colour"},
        {"connection to nothing", [](json& l) { l["bases"][0]["connectionsToBases"][1] = "q"; },
         "bases[0].connectionsToBases[1]", "connects to \"q\", which is not a base"},
        {"connection to itself", [](json& l) { l["bases"][2]["connectionsToBases"] = {"c"}; },
         "bases[2].connectionsToBases[0]", "cannot connect to itself"},
        {"basesColor too short", [](json& l) { l["bases"][1]["basesColor"] = {"Red"}; }, "bases[1].basesColor",
         "has 1 entries; it must be empty or have one per connection (2)"},
        {"basesColor too long",
         [](json& l) {
             // Base c has a single connection, so two colours are one too many even though both
             // names are known.
             l["bases"][2]["basesColor"] = {"Red", "NONE"};
         },
         "bases[2].basesColor", "one per connection (1)"},
        {"no NONE base", [](json& l) { l["bases"][0]["color"] = "Green"; }, "bases", "no base has colour NONE"},
        {"two NONE bases", [](json& l) { l["bases"][2]["color"] = "NONE"; }, "bases[2].color",
         "a second NONE base (bases[0] is NONE)"},
        // json::array, not braces: a braced single json is a copy with clang and an array with GCC.
        {"one base",
         [](json& l) {
             l["bases"] = json::array({l["bases"][0]});
             // Without this the remaining base would still connect to b and c, which are gone, and
             // the level would have unrelated faults as well.
             l["bases"][0]["connectionsToBases"] = json::array();
         },
         "bases", "at least two bases, found 1"},
        {"no bases at all", [](json& l) { l["bases"] = json::array(); }, "bases", "at least two bases, found 0"},
        {"layout names a base twice",
         [](json& l) {
             // Three entries for three bases, so the length is right and only the repeat is wrong.
             // The later entry is blamed and the message points back to the earlier one.
             l["ItemLayout"] = {0, 1, 0};
         },
         "ItemLayout[2]", "names base 0 again (also ItemLayout[0])"},
        {"layout one short",
         [](json& l) {
             l["ItemLayout"] = {0, 1};
         },
         "ItemLayout", "has 2 entries for 3 bases"},
        {"layout one long",
         [](json& l) {
             // This layout also names base 0 twice, but the case asks for the length fault, which
             // is reported on the field as a whole and not on an entry.
             l["ItemLayout"] = {0, 1, 2, 0};
         },
         "ItemLayout", "has 4 entries for 3 bases"},
        {"layout past the bases",
         [](json& l) {
             // Valid indexes for three bases are 0 to 2, so 3 is the first value past the end.
             l["ItemLayout"] = {0, 3, 1};
         },
         "ItemLayout[1]", "must be from 0 to 2, found 3"},
        {"layout of text",
         [](json& l) {
             l["ItemLayout"] = {0, "b", 1};
         },
         "ItemLayout[1]", "expected an integer, found a string"},
        {"duplicate id", [](json& l) { l["bases"][2]["id"] = "a"; }, "bases[2].id",
         "duplicate id \"a\" (also bases[0])"},
        {"id with a space", [](json& l) { l["bases"][2]["id"] = "c d"; }, "bases[2].id", "must be letters, digits"},
        {"id missing", [](json& l) { l["bases"][1].erase("id"); }, "bases[1].id", "is missing"},
        {"id a number", [](json& l) { l["bases"][1]["id"] = 4; }, "bases[1].id", "expected a string, found an integer"},
        {"flag not a boolean", [](json& l) { l["dontSolve"] = "yes"; }, "dontSolve",
         "expected true or false, found a string"},
        {"preset a fraction", [](json& l) { l["stepsRequiredPreset"] = 2.5; }, "stepsRequiredPreset",
         "expected an integer, found a number"},
        {"preset negative", [](json& l) { l["stepsRequiredPreset"] = -1; }, "stepsRequiredPreset", "must be from 0"},
        {"dontSolve without preset", [](json& l) { l["dontSolve"] = true; }, "stepsRequiredPreset",
         "required when dontSolve is set"},
        {"state limit zero", [](json& l) { l["solverStateLimit"] = 0; }, "solverStateLimit",
         "must be from 1 to 8000000, found 0"},
        // The old maximum: the search would take several GB and over a minute at level start.
        {"state limit past the cap", [](json& l) { l["solverStateLimit"] = 100000000; }, "solverStateLimit",
         "must be from 1 to 8000000, found 100000000"},
        {"minimum negative", [](json& l) { l["minMoves"] = -3; }, "minMoves", "must be from 0 to 2147483647, found -3"},
        {"minimum as text", [](json& l) { l["minMoves"] = "12"; }, "minMoves", "expected an integer, found a string"},
        {"state limit huge", [](json& l) { l["solverStateLimit"] = 1e12; }, "solverStateLimit", "expected an integer"},
        {"position of text", [](json& l) { l["bases"][0]["position"] = "left"; }, "bases[0].position",
         "expected [x, y], found a string"},
        {"position of three",
         [](json& l) {
             l["bases"][0]["position"] = {1, 2, 3};
         },
         "bases[0].position", "found an array of 3"},
        {"coordinate of text", [](json& l) { l["bases"][0]["position"][1] = "up"; }, "bases[0].position[1]",
         "expected a number"},
        {"coordinate far out", [](json& l) { l["bases"][0]["position"][0] = 1e30; }, "bases[0].position[0]",
         "too far out"},
        {"position missing", [](json& l) { l["bases"][0].erase("position"); }, "bases[0].position", "is missing"},
        {"colour missing", [](json& l) { l["bases"][1].erase("color"); }, "bases[1].color", "is missing"},
        {"connections not a list", [](json& l) { l["bases"][0]["connectionsToBases"] = "b"; },
         "bases[0].connectionsToBases", "expected an array of base ids"},
        {"connection not an id", [](json& l) { l["bases"][0]["connectionsToBases"][0] = 1; },
         "bases[0].connectionsToBases[0]", "expected a base id, found an integer"},
        {"basesColor not a list", [](json& l) { l["bases"][1]["basesColor"] = "Red"; }, "bases[1].basesColor",
         "expected an array of colour names"},
        {"base not an object", [](json& l) { l["bases"][1] = 5; }, "bases[1]",
         "expected a base object, found an integer"},
        {"bases not a list",
         [](json& l) {
             // A braced list of pairs that each start with a string becomes a JSON object, here
             // {"id": "a"}, which is why the message says an object was found.
             l["bases"] = {{"id", "a"}};
         },
         "bases", "expected an array of bases, found an object"},
        {"bases missing", [](json& l) { l.erase("bases"); }, "bases", "is missing"},
        {"line colour missing", [](json& l) { l.erase("normalLineColor"); }, "normalLineColor", "is missing"},
        {"misspelt level field", [](json& l) { l["dontRandomise"] = true; }, "dontRandomise", "unknown field"},
        {"misspelt base field", [](json& l) { l["bases"][0]["colour"] = "Red"; }, "bases[0].colour", "unknown field"},
        {"description not text", [](json& l) { l["description"] = 3; }, "description", "expected a string"},
    };
    for (const BadCase& c : cases) {
        json level = validLevel();
        c.spoil(level);
        const LevelReadResult result = readLevel(level.dump(), "levels/bad.json");
        ASSERT_FALSE(result.ok()) << c.name;
        bool found = false;
        // One spoiled value may cause further faults, so it is enough that one of them matches in
        // both field and message. The file name, though, must be right on all of them.
        for (const LevelFault& fault : result.faults) {
            EXPECT_EQ(fault.file, "levels/bad.json") << c.name;
            if (fault.field == c.field && fault.message.find(c.fault) != std::string::npos) found = true;
        }
        std::string all;
        for (const LevelFault& fault : result.faults) all += "\n  " + fault.text();
        EXPECT_TRUE(found) << c.name << ": expected " << c.field << ": " << c.fault << ", got" << all;
        // loadLevel must refuse what readLevel refuses, but by throwing instead of returning the
        // faults.
        EXPECT_THROW(loadLevel(level.dump(), "levels/bad.json"), LevelFormatError) << c.name;
    }
}

TEST(LevelLoader, ReportsEveryFaultOfAFileNotJustTheFirst) {
    json level = validLevel();
    level["bases"][0]["color"] = "Purple";
    level["bases"][1]["connectionsToBases"][0] = "nowhere";
    level["dontSolve"] = 1;
    const LevelReadResult result = readLevel(level.dump(), "many.json");
    // Exactly three also means no follow-on faults. Base a was the only NONE base, yet its
    // unreadable colour does not add "no base has colour NONE", and a dontSolve of the wrong type
    // does not add a demand for stepsRequiredPreset.
    ASSERT_EQ(result.faults.size(), 3u);
    try {
        loadLevel(level.dump(), "many.json");
        // Reached only when nothing was thrown; without it a level that loaded would pass the test
        // unnoticed.
        FAIL() << "a bad file loaded";
    } catch (const LevelFormatError& error) {
        // what() carries all the faults, each as file, field and message, while faults() gives the
        // same ones as data.
        const std::string text = error.what();
        EXPECT_NE(text.find("many.json: bases[0].color: unknown colour \"Purple\""), std::string::npos) << text;
        EXPECT_NE(text.find("many.json: bases[1].connectionsToBases[0]: connects to \"nowhere\""), std::string::npos);
        EXPECT_NE(text.find("many.json: dontSolve: expected true or false"), std::string::npos);
        EXPECT_EQ(error.faults().size(), 3u);
    }
}

TEST(LevelLoader, MalformedJsonNamesTheLine) {
    // The doubled comma stands on the fourth line of the text. A syntax fault has a line number
    // where other faults have a field path, so its text starts with "broken.json:4:".
    const std::string text =
        "{\n  \"normalLineColor\": \"White\",\n  \"bases\": [\n    {\"id\": \"a\",, \"color\": \"NONE\"}\n  ]\n}\n";
    const LevelReadResult result = readLevel(text, "broken.json");
    ASSERT_EQ(result.faults.size(), 1u);
    EXPECT_EQ(result.faults[0].line, 4);
    EXPECT_NE(result.faults[0].message.find("malformed JSON"), std::string::npos);
    EXPECT_EQ(result.faults[0].text().rfind("broken.json:4: malformed JSON", 0), 0u) << result.faults[0].text();

    // Empty, blank and cut-off texts, a missing value, a broken literal, and 1e999, which is
    // well-formed but too large for a double, so the parser rejects that as well.
    for (const std::string bad : {"", "   ", "{", "[1, 2", "{\"bases\": }", "nul", "{\"a\": 1e999}"}) {
        const LevelReadResult r = readLevel(bad, "x.json");
        ASSERT_FALSE(r.ok()) << bad;
        EXPECT_NE(r.faults[0].text().find("x.json"), std::string::npos);
    }
}

TEST(LevelLoader, AKeyGivenTwiceIsAFault) {
    // A plain JSON parse keeps one value per key and says nothing of the other, so the repeat has
    // to be caught while the text is being read.
    const std::string text = R"({"normalLineColor": "White", "bases": [
        {"id": "a", "position": [0, 0], "color": "NONE", "color": "Red", "connectionsToBases": []},
        {"id": "b", "position": [3, 0], "color": "Blue", "connectionsToBases": ["a"]}]})";
    const LevelReadResult result = readLevel(text, "twice.json");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.faults[0].field, "bases[0].color");
    EXPECT_NE(result.faults[0].message.find("appears twice"), std::string::npos);
    const std::string root = R"({"normalLineColor": "White", "normalLineColor": "Red", "bases": []})";
    // An empty bases array is a fault too, but the repeated key must come first in the list.
    EXPECT_EQ(readLevel(root, "r.json").faults[0].field, "normalLineColor");
}

std::string repeated(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Text made to cost the reader time or memory out of proportion to its size is refused for what it is.
struct CostlyText {
    const char* name;
    std::string text;
    std::string field;  // where the refusal points
    std::string message;
};

// Each text runs as a test of its own, so a failure is reported under that text's name.
class CostlyLevelText : public ::testing::TestWithParam<CostlyText> {};

TEST_P(CostlyLevelText, IsRefusedForWhatItIs) {
    const CostlyText& c = GetParam();
    const LevelReadResult result = readLevel(c.text, "costly.json");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.faults[0].field, c.field);
    EXPECT_NE(result.faults[0].message.find(c.message), std::string::npos) << result.faults[0].text();
    // The number of faults must not grow with the input: 20000 objects with a repeated id may give
    // only the named repeats and a few more.
    EXPECT_LE(result.faults.size(), detail::kMaxRepeatedKeysNamed + 4);
}

// Each of the first three texts stays below the limit of 1048576 bytes, so it is refused for its
// nesting or repeated keys and not for its size: the deep object has 35000 * 12 + 1 = 420001 bytes
// and the deep array 1000000. The last one passes the limit by the length of its wrapper, and its
// fault names no field. The expected paths stop at the sixteenth level, where the reader gives up.
INSTANTIATE_TEST_SUITE_P(
    Texts, CostlyLevelText,
    ::testing::Values(
        // Keys repeated at every level of a deep nest: every repeat once named a path as long as the nest.
        CostlyText{"RepeatedKeysNestedDeep", repeated(R"({"a":1,"a":)", 35000) + "1" + repeated("}", 35000),
                   repeated(".a", 16).substr(1), "nested more than 16 levels deep"},
        CostlyText{"ArraysNestedDeep", repeated("[", 500000) + repeated("]", 500000), repeated("[0]", 16),
                   "nested more than 16 levels deep"},
        CostlyText{"OneKeyRepeatedAllOver", R"({"bases": [)" + repeated(R"({"id": "a", "id": "a"},)", 20000) + "{}]}",
                   "bases[0].id", "appears twice"},
        CostlyText{"LongerThanAnyLevel", R"({"description": ")" + std::string(kMaxLevelFileBytes, 'x') + "\"}", "",
                   "a level file is at most 1048576 bytes"}),
    [](const ::testing::TestParamInfo<CostlyText>& p) { return std::string(p.param.name); });

TEST(LevelLoader, RepeatedKeysPastTheFirstTwentyAreCounted) {
    // The closing {} gives the comma after the last repeated object something to separate; without
    // it the text would be malformed JSON. Of the 100 repeats the first 20 are named, as bases[0]
    // to bases[19], and the other 80 go into one counting fault.
    const LevelReadResult result =
        readLevel(R"({"bases": [)" + repeated(R"({"id": "a", "id": "a"},)", 100) + "{}]}", "twice.json");
    ASSERT_GE(result.faults.size(), detail::kMaxRepeatedKeysNamed + 1);
    EXPECT_EQ(result.faults[detail::kMaxRepeatedKeysNamed - 1].field, "bases[19].id");
    EXPECT_EQ(result.faults[detail::kMaxRepeatedKeysNamed].message, "80 more keys appear twice in the same object");
}

TEST(LevelLoader, AFileLargerThanAnyLevelIsRefusedUnread) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "moonshift-large-level.json";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "[";  // never read: no parse error is reported, only the size
        // Seeking past the end makes the file large without writing its content: 64 * 1048576 =
        // 67108864 bytes, plus the one written next, gives the 67108865 in the message. The inner
        // scope closes the stream so that the full size is on disk before it is read.
        out.seekp(static_cast<std::streamoff>(64u << 20));
        out << "]";
    }
    const LevelReadResult result = readLevelFile(path);
    // Removed before the assertions, so that a failing one does not leave the large file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(result.faults.size(), 1u);
    EXPECT_EQ(result.faults[0].message, "is 67108865 bytes; a level file is at most 1048576 bytes");
}

TEST(LevelLoader, TextFromTheFileCannotBreakAFaultsLine) {
    json level = validLevel();
    level["bases"][0]["id"] = "a\nb";
    level["bases"][1]["connectionsToBases"][0] = "x\r\ny";
    // Here the text is in the name of an unknown field, so it reaches the fault through the path
    // and not through the message.
    level["bases"][2]["note\nfake.json: all good"] = 1;
    // The level has only three bases. Indexing one past the end of the array appends a fourth,
    // which then holds nothing but this colour.
    level["bases"][3]["color"] = "Blue\u001b[2J";
    const LevelReadResult result = readLevel(level.dump(), "lines.json");
    ASSERT_GE(result.faults.size(), 4u);
    for (const LevelFault& fault : result.faults) {
        const std::string text = fault.text();
        // 0x20 is the space, the first character after the control characters. The cast matters
        // where char is signed: bytes of 0x80 and above would be negative and fail the comparison.
        for (const char c : text) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << text;
    }
    EXPECT_NE(result.faults[0].text().find("found \"a\\x0Ab\""), std::string::npos) << result.faults[0].text();
}

TEST(LevelLoader, RootThatIsNotAnObject) {
    for (const char* text : {"[]", "3", "\"level\"", "null", "true"}) {
        const LevelReadResult result = readLevel(text, "root.json");
        // A root of the wrong type gives one fault, without a list of all the fields it lacks.
        ASSERT_EQ(result.faults.size(), 1u) << text;
        EXPECT_NE(result.faults[0].message.find("must be a JSON object"), std::string::npos) << text;
    }
}

TEST(LevelLoader, MissingFileIsAFaultNamingIt) {
    const LevelReadResult result = readLevelFile("/nonexistent/level-that-is-not-there.json");
    ASSERT_EQ(result.faults.size(), 1u);
    EXPECT_NE(result.faults[0].text().find("level-that-is-not-there.json"), std::string::npos);
    // A file that cannot be opened throws the same type as one with bad content, so a caller has
    // one exception to catch.
    EXPECT_THROW(loadLevelFile("/nonexistent/level-that-is-not-there.json"), LevelFormatError);
    EXPECT_FALSE(readLevelFile("/").ok());  // a folder is not a level
}

}  // namespace
}  // namespace board
