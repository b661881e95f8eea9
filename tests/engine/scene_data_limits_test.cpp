// Scene data that could crash or hang the game is refused with the file, the JSON path and the fault.
#include <gtest/gtest.h>

#include <string>

#include "../support/test_files.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/json_document.h"
#include "engine/scene/scene_data_error.h"

using namespace engine;
using nlohmann::json;

namespace {

struct Holder : Component {
    MOONSHIFT_COMPONENT(Holder)
    int count = 0;
    std::vector<int> counts;
    std::vector<float> values;
    // The names given here are the JSON keys, and they return in the expected paths, as in
    // components[0].values[1]. The three fields cover a single whole number, a list of whole
    // numbers and a list of floats, each with its own range checks.
    void fields(FieldVisitor& v) override {
        v.field("count", count);
        v.field("counts", counts);
        v.field("values", values);
    }
};

// Builds the deep and the oversized texts below; n of 0 gives an empty string.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// An object with `depth` levels of children below it.
std::string nestedChildren(int depth) { return repeat(R"({"children":[)", depth) + "{}" + repeat("]}", depth); }

struct SceneDataLimits : ::testing::Test {
    // Declared before the harness, which takes its path: members are built in this order and
    // destroyed in reverse, so the folder is there for as long as the harness is.
    test_support::TempFolder data;
    HeadlessHarness h{data.path()};
    // Without this the type "Holder" in the texts would be unknown, and the cases would fail on
    // the type instead of on the fault they are about.
    SceneDataLimits() { h.registry.add<Holder>(); }

    // Loaded files are kept, so each text goes to a file of its own name.
    std::string errorOfFile(const std::string& text, const std::string& file = "x.json") {
        test_support::writeFile(data.file(file), text);
        try {
            // Only checks the file and puts no object into the harness's scene. Any exception
            // other than SceneDataError goes through and fails the test.
            h.templates->check(file);
        } catch (const SceneDataError& e) {
            return e.what();
        }
        return "(no error)";
    }
};

struct FileCase {
    const char* name;
    // Owned strings, because several texts and messages are put together at run time; the inline
    // cases further down get by with plain literals.
    std::string text;
    std::string message;
};

// Takes WithParamInterface instead of TestWithParam, because the fixture is already a
// ::testing::Test and a second one would make the base ambiguous.
class RefusedFiles : public SceneDataLimits, public ::testing::WithParamInterface<FileCase> {};

TEST_P(RefusedFiles, NameTheFileThePathAndTheFault) { EXPECT_EQ(errorOfFile(GetParam().text), GetParam().message); }

// The depths in the messages can be counted. Each "children[0]" is two steps, a key and an index,
// so 50 of them reach 100; "templates.a.components[0].values" is five steps and 95 more indexes
// reach 100 too. Forty levels of children are only 80 steps, so there the limit of 32 on objects
// speaks first. The oversized file is "{}" plus 4194304 spaces, hence 4194306 bytes. 1e309 is past
// a double's largest value, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFiles,
    ::testing::Values(
        FileCase{"TemplateIsItsOwnTemplate", R"({"templates":{"a":{"template":"a"}}})",
                 "x.json: templates.a.template: the template contains itself (a -> a)"},
        FileCase{"TwoTemplatesInACycle", R"({"templates":{"a":{"template":"b"},"b":{"template":"a"}}})",
                 "x.json: templates.b.template: the template contains itself (a -> b -> a)"},
        FileCase{"TemplateInsideItsOwnChild", R"({"templates":{"a":{"children":[{"name":"c","template":"a"}]}}})",
                 "x.json: templates.a.children[0].template: the template contains itself (a -> a)"},
        FileCase{"ChildrenTenThousandDeep", nestedChildren(10000),
                 "x.json: " + repeat("children[0].", 49) + "children[0]: nested more than 100 levels deep"},
        FileCase{"ArraysTenThousandDeepInATemplate",
                 R"({"templates":{"a":{"components":[{"type":"Holder","values":)" + repeat("[", 10000) +
                     repeat("]", 10000) + "}]}}}",
                 "x.json: templates.a.components[0].values" + repeat("[0]", 95) + ": nested more than 100 levels deep"},
        FileCase{"ObjectsDeeperThanTheLimit", nestedChildren(40),
                 "x.json: " + repeat("children[0].", 31) + "children[0]: objects nested more than 32 deep"},
        FileCase{"NumberOverflowsADouble", R"({"position":[1e309, 0]})", "x.json: position[0]: number out of range"},
        FileCase{"KeyTwice", R"({"name":"a","tag":"t","name":"b"})",
                 "x.json: name: the key appears twice in the same object"},
        FileCase{"KeyTwiceInAComponent", R"({"components":[{"type":"Holder","count":1,"count":2}]})",
                 "x.json: components[0].count: the key appears twice in the same object"},
        FileCase{"LargerThanAnyScene", "{}" + std::string(kMaxDataFileBytes, ' '),
                 "x.json: (top): is 4194306 bytes; a data file is at most 4194304 bytes"}),
    [](const ::testing::TestParamInfo<FileCase>& p) { return std::string(p.param.name); });

TEST_F(SceneDataLimits, TheCheckReachesTheObjectsOfAScene) {
    // The template "a" and the first object are sound, so the path has to lead past both to the
    // second object.
    EXPECT_EQ(errorOfFile(R"({"templates":{"a":{}},"objects":[{"template":"a"},{"position":[-1e39, 0]}]})"),
              "x.json: objects[1].position[0]: number out of range (at most 1e6 either way)");
    EXPECT_EQ(h.scene->objectCount(), 0u);  // nothing of the check is left in a scene that runs
}

TEST_F(SceneDataLimits, TemplatesThatContainEachOtherAcrossFilesAreACycle) {
    test_support::writeFile(data.file("b.json"), R"({"templates":{"b":{"template":"x.json#a"}}})");
    // The check starts at x.json, but the fault is laid on b.json, whose template key closes the
    // circle.
    EXPECT_EQ(errorOfFile(R"({"templates":{"a":{"template":"b.json#b"}}})"),
              "b.json: templates.b.template: the template contains itself (a -> b -> a)");
}

TEST_F(SceneDataLimits, DepthCountsThroughTemplates) {
    // Each file alone is shallow enough; a copy of one inside the other is not.
    test_support::writeFile(data.file("deep.json"), nestedChildren(20));
    // A name of its own, since this text loads and is kept, while the holder below goes to x.json.
    EXPECT_EQ(errorOfFile(nestedChildren(10), "shallow.json"), "(no error)");
    // 15 levels here and 20 in deep.json make 35, past the limit of 32, though neither file
    // reaches it alone. The fault names deep.json, where the level too many stands.
    const std::string holder = repeat(R"({"children":[)", 15) + R"({"template":"deep.json"})" + repeat("]}", 15);
    const std::string message = errorOfFile(holder);
    // rfind with position 0 looks only at the start, so this asks whether the message begins with
    // the file's name.
    EXPECT_EQ(message.rfind("deep.json: ", 0), 0u) << message;
    EXPECT_NE(message.find("objects nested more than 32 deep"), std::string::npos) << message;
}

TEST_F(SceneDataLimits, ARefusedFileCanBeLoadedOnceMended) {
    // A file refused is not kept: the mended text is read afresh.
    EXPECT_NE(errorOfFile(R"({"templates":{"a":{"template":"a"}}})"), "(no error)");
    // Written to x.json again, the same name as the refused text, so a kept failure or a kept old
    // text would show here.
    EXPECT_EQ(errorOfFile(R"({"templates":{"a":{"name":"fine"}}})"), "(no error)");
    EXPECT_EQ(h.templates->get("x.json", "a").prototype()->name, "fine");
}

struct InlineCase {
    const char* name;
    const char* json;
    const char* message;
};

class RefusedNumbers : public SceneDataLimits, public ::testing::WithParamInterface<InlineCase> {};

// The text is parsed before fromJson sees it. That is why a number too large for a double and a
// key given twice are tried as files above: json::parse throws on the first and keeps just one
// value of the second.
TEST_P(RefusedNumbers, NameThePathAndTheFault) {
    std::string message = "(no error)";
    try {
        h.templates->fromJson("inline.json", json::parse(GetParam().json));
    } catch (const SceneDataError& e) {
        message = e.what();
    }
    EXPECT_EQ(message, GetParam().message);
}

// Each value is legal JSON and fails only against the field that takes it. 18446744073709551615 is
// the largest unsigned 64-bit number, and 4294967296 is 2^32, which would wrap to 0 in 32 bits.
// -1e7 fits a float easily but is past the limit of 1e6. 1e-310 would become 0 as a float, and
// 1e-40 would be a denormal one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedNumbers,
    ::testing::Values(
        // As a float this is minus infinity: the camera and the drawing end up at NaN.
        InlineCase{"PositionOverflowsAFloat", R"({"position":[-1e39, 0]})",
                   "inline.json: position[0]: number out of range (at most 1e6 either way)"},
        InlineCase{"ScaleFarTooLarge", R"({"scale":[1, 2e6, 1]})",
                   "inline.json: scale[1]: number out of range (at most 1e6 either way)"},
        InlineCase{"SizeFarTooLarge", R"({"components":[{"type":"SpriteRenderer","size":[1e30, 1]}]})",
                   "inline.json: components[0].size[0]: number out of range (at most 1e6 either way)"},
        InlineCase{"ListValueFarTooLarge", R"({"components":[{"type":"Holder","values":[1, -1e7]}]})",
                   "inline.json: components[0].values[1]: number out of range (at most 1e6 either way)"},
        InlineCase{"ColourChannelAboveOne", R"({"components":[{"type":"SpriteRenderer","color":[1, 2, 1]}]})",
                   "inline.json: components[0].color[1]: a colour channel runs from 0 to 1"},
        InlineCase{"ColourChannelBelowZero", R"({"components":[{"type":"SpriteRenderer","color":[1, 1, 1, -0.5]}]})",
                   "inline.json: components[0].color[3]: a colour channel runs from 0 to 1"},
        InlineCase{"WholeNumberPastTheSignedRange",
                   R"({"components":[{"type":"Holder","count":18446744073709551615}]})",
                   "inline.json: components[0].count: number out of range"},
        InlineCase{"WholeNumberInAListPastItsRange", R"({"components":[{"type":"Holder","counts":[1, 4294967296]}]})",
                   "inline.json: components[0].counts[1]: number out of range"},
        InlineCase{"SpriteOfSizeZero", R"({"components":[{"type":"SpriteRenderer","size":[1, 0]}]})",
                   "inline.json: components[0].size[1]: a size is at least 0.001"},
        InlineCase{"TextOfADenormalSize", R"({"components":[{"type":"TextRenderer","size":1e-40}]})",
                   "inline.json: components[0].size: number too small (use 0 or at least 1e-37)"},
        InlineCase{"CameraOfNegativeHeight", R"({"components":[{"type":"Camera","halfHeight":-8}]})",
                   "inline.json: components[0].halfHeight: a size is at least 0.001"},
        InlineCase{"TapCircleOfRadiusZero", R"({"components":[{"type":"CircleCollider","radius":0}]})",
                   "inline.json: components[0].radius: a size is at least 0.001"},
        InlineCase{"PositionTooSmallForAFloat", R"({"position":[1e-310, 0]})",
                   "inline.json: position[0]: number too small (use 0 or at least 1e-37)"}),
    [](const ::testing::TestParamInfo<InlineCase>& p) { return std::string(p.param.name); });

// The limits themselves are allowed: exactly 1e6 either way, and the smallest 32-bit int for the
// count.
TEST_F(SceneDataLimits, NumbersAtTheEdgeOfTheRangeAreKept) {
    auto t = h.templates->fromJson("inline.json", json::parse(R"({"position":[1e6, -1e6],
        "components":[{"type":"Holder","count":-2147483648,"values":[0.5]}]})"));
    EXPECT_FLOAT_EQ(t.prototype()->localPosition.x, 1e6f);
    EXPECT_EQ(t.prototype()->getComponent<Holder>()->count, -2147483648);
}

}  // namespace
