// Scene data: loading, templates, references, overrides, and errors that name file, field and fault.
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_harness.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_data_error.h"

using namespace engine;
using nlohmann::json;

namespace {

struct Holder : Component {
    // The macro's name is the one data files give as "type", once the fixture has registered the
    // component.
    MOONSHIFT_COMPONENT(Holder)
    TemplateRef piece;
    Ref<Object> target;
    std::vector<Ref<Object>> targets;
    // Not 0, so a field left out can be told from one read as 0; the case with neither name
    // expects this 1.
    int count = 1;
    int awakeCount = 0;
    // Taken down inside awake, because a look at target after the load could not tell whether it
    // was filled before or after awake ran.
    bool targetKnownAtAwake = false;
    void fields(FieldVisitor& v) override {
        v.field("piece", piece);
        v.field("target", target);
        v.field("targets", targets);
        // Declares "Count" as the older name of "count" ahead of the field itself. Data may use
        // either one, but not both in the same component.
        v.formerly("count", "Count");
        v.field("count", count);
    }
    void awake() override {
        ++awakeCount;
        targetKnownAtAwake = static_cast<bool>(target);
    }
};

// A component whose data is found wrong only as it comes to life (as a level button's file is).
struct Thrower : Component {
    // Registered like any other type, so data can place it among good objects and make a load fail
    // after some of them have been made.
    MOONSHIFT_COMPONENT(Thrower)
    void awake() override { throw SceneDataError("levels/gone.json", "", "cannot read the file"); }
};

struct Fixture : ::testing::Test {
    // Reads from the folder of test data, so names such as "scenes/board.json" are relative to it.
    HeadlessHarness h{MOONSHIFT_TEST_DATA};
    Fixture() {
        h.registry.add<Holder>();
        h.registry.add<Thrower>();
    }

    // Returns the whole message, or "" when the data loads. The template made is dropped, so only
    // the fault matters here.
    std::string errorOf(const json& j) {
        try {
            h.templates->fromJson("inline.json", j);
        } catch (const SceneDataError& e) {
            return e.what();
        }
        return "";
    }
};

}  // namespace

TEST_F(Fixture, LoadsObjectsTemplatesReferencesAndOverrides) {
    auto roots = h.templates->loadScene("scenes/board.json", *h.scene);
    // An ASSERT, since roots[1] is used further down and must exist.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_NE(h.scene->mainCamera(), nullptr);
    // Found by the name the scene gives it; its collider and its child "Body" must have come along
    // with the object.
    Object* piece = h.scene->find("Piece A");
    ASSERT_NE(piece, nullptr);
    EXPECT_NEAR(piece->position().x, 6, 1e-6);
    EXPECT_NE(piece->getComponent<CircleCollider>(), nullptr);
    EXPECT_NE(piece->findChild("Body"), nullptr);

    Holder* holder = h.scene->findComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->count, 3);  // overridden
    // Exactly one awake for the holder in the scene, so neither reading its data nor filling its
    // references may wake it a second time.
    EXPECT_EQ(holder->awakeCount, 1);
    EXPECT_TRUE(holder->targetKnownAtAwake);  // references are filled before awake
    EXPECT_EQ(holder->target->name, "Inner");
    ASSERT_EQ(holder->targets.size(), 2u);
    // The second entry leads back to the holder's own object: a reference may point at the object
    // that carries it.
    EXPECT_EQ(holder->targets[1].get(), &holder->object());
    ASSERT_TRUE(holder->piece);
    // The prototype can be read without copying, and copies are fresh trees.
    EXPECT_EQ(holder->piece.prototype<SpriteRenderer>()->picture, "robot-blue.svg");
    // Makes a copy at (1, 2, 3), turned by 45 and placed under the second root. The checks after
    // it cover the place, the angle, the parent and that it is not the piece loaded with the
    // scene.
    Object& copy = instantiate(*h.scene, holder->piece, {1, 2, 3}, 45, roots[1]);
    EXPECT_NEAR(copy.position().y, 2, 1e-5);
    EXPECT_NEAR(copy.rotation(), 45, 1e-5);
    EXPECT_EQ(copy.parent(), roots[1]);
    EXPECT_NE(&copy, piece);
}

struct ErrorCase {
    const char* name;
    const char* json;
    const char* message;
};

// Fixture is already a ::testing::Test, so only the parameter interface is added.
class SceneDataErrors : public Fixture, public ::testing::WithParamInterface<ErrorCase> {};

// Compares the whole message, so a change of wording, of path or of the order of its parts fails
// here.
TEST_P(SceneDataErrors, NameTheFileTheFieldAndTheFault) {
    EXPECT_EQ(errorOf(json::parse(GetParam().json)), GetParam().message);
}

// Each text holds a single fault, so the message cannot depend on which check runs first. A wrong
// key on a component is an "unknown field" and on an object an "unknown key". Of two equal ids the
// second is blamed, hence children[1]. A fault in naming a template is laid on the key that names
// it, in the inline text, not on the other file.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneDataErrors,
    ::testing::Values(
        ErrorCase{"UnknownComponentType", R"({"components":[{"type":"Nope"}]})",
                  "inline.json: components[0].type: unknown component type \"Nope\""},
        ErrorCase{"SizeNotAPair", R"({"components":[{"type":"SpriteRenderer","size":[1]}]})",
                  "inline.json: components[0].size: expected [x, y]"},
        ErrorCase{"UnknownField", R"({"components":[{"type":"SpriteRenderer","colour":[1,1,1]}]})",
                  "inline.json: components[0].colour: unknown field"},
        ErrorCase{"CountNotWhole", R"({"components":[{"type":"Holder","count":1.5}]})",
                  "inline.json: components[0].count: expected a whole number"},
        ErrorCase{"TargetIdMissing", R"({"components":[{"type":"Holder","target":"missing"}]})",
                  "inline.json: components[0].target: no object with id \"missing\""},
        ErrorCase{"DuplicateId", R"({"children":[{"id":"a"},{"id":"a"}]})",
                  "inline.json: children[1].id: duplicate id \"a\""},
        ErrorCase{
            "UnknownAlignment", R"({"components":[{"type":"TextRenderer","alignment":"Middle"}]})",
            "inline.json: components[0].alignment: unknown value \"Middle\" (expected one of Left, Center, Right)"},
        ErrorCase{"PositionNotANumber", R"({"position":[0,"x",0]})", "inline.json: position[1]: expected a number"},
        ErrorCase{"UnknownKey", R"({"childs":[]})", "inline.json: childs: unknown key"},
        ErrorCase{"AWholeFileThatHoldsNamedTemplates", R"({"children":[{"template":"scenes/board.json"}]})",
                  "inline.json: children[0].template: \"scenes/board.json\": the file holds named templates; say which "
                  "one"},
        ErrorCase{"ATemplateTheOtherFileLacks", R"({"template":"scenes/board.json#nope"})",
                  "inline.json: template: \"scenes/board.json#nope\": no template named \"nope\""}),
    [](const ::testing::TestParamInfo<ErrorCase>& p) { return std::string(p.param.name); });

TEST_F(Fixture, AFieldRenamedIsReadUnderEitherNameButNotBoth) {
    struct Case {
        json component;
        int count;
        // A case with a fault leaves its count unused, which is why those hold 0. The text is only
        // a part of the message and is searched for, not compared.
        std::string fault;  // "" when it loads
    };
    const Case cases[] = {
        {{{"type", "Holder"}, {"count", 4}}, 4, ""},
        {{{"type", "Holder"}, {"Count", 5}}, 5, ""},
        {{{"type", "Holder"}}, 1, ""},
        {{{"type", "Holder"}, {"count", 4}, {"Count", 5}}, 0, "given twice, also under its old name \"Count\""},
        {{{"type", "Holder"}, {"COUNT", 4}}, 0, "unknown field"},
    };
    // Old and new name must give the same result, neither name leaves the default of 1, and
    // "COUNT" shows that the match is case-sensitive.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component.dump());
        // The inner braces make a list of one component; the outer pairs, each starting with a
        // string, become an object's keys and values.
        const json holder = {{"name", "H"}, {"components", {c.component}}};
        if (!c.fault.empty()) {
            EXPECT_NE(errorOf(holder).find(c.fault), std::string::npos) << errorOf(holder);
            continue;
        }
        const TemplateRef t = h.templates->fromJson("inline.json", holder);
        EXPECT_EQ(t.prototype()->getComponent<Holder>()->count, c.count);
    }
}

TEST_F(Fixture, MalformedJsonNamesTheLine) {
    try {
        h.templates->loadScene("scenes/bad_json.json", *h.scene);
        // Without this a load that raised nothing would pass, as the only comparison stands in the
        // catch.
        FAIL() << "no error";
    } catch (const SceneDataError& e) {
        // Text that cannot be parsed has no path inside it, so the fault gives the line instead of
        // a field.
        EXPECT_EQ(std::string(e.what()), "scenes/bad_json.json: line 3: malformed JSON");
    }
}

TEST_F(Fixture, ALoadThatFailsHalfWayLeavesNothingOfItInTheScene) {
    Object& parent = h.scene->create("Parent");
    // Counted with the parent already in the scene, so the final comparison expects the parent to
    // outlive both failures.
    const std::size_t before = h.scene->objectCount();
    EXPECT_THROW(h.templates->loadScene("scenes/fails_on_awake.json", *h.scene), SceneDataError);
    // No frame has run yet: what was made must be out of reach as soon as the exception arrives,
    // though it is freed only later.
    EXPECT_EQ(h.scene->find("First"), nullptr);
    EXPECT_EQ(h.scene->find("First Child"), nullptr);
    EXPECT_EQ(h.scene->findComponent<Holder>(), nullptr);

    const TemplateRef broken = h.templates->get("scenes/fails_on_awake.json", "breaks");
    // The same failure through a single template, hung under an object that was there before. The
    // parent must lose the half-made child and stay as it was.
    EXPECT_THROW(instantiate(*h.scene, broken, {0, 0, 0}, 0, &parent), SceneDataError);
    EXPECT_EQ(parent.childCount(), 0u);
    EXPECT_EQ(h.scene->find("Inner"), nullptr);

    h.frames(1);  // what was made is freed with the frame, and nothing of it ever started
    EXPECT_EQ(h.scene->objectCount(), before);
}

// Four ways to miss: no such file, a path that climbs out of the folder, an absolute path, and a
// file that is there but has no template of that name. Only the type of the error is checked, not
// its text.
TEST_F(Fixture, MissingFilesAndPathsOutsideTheDataFolderAreRefused) {
    EXPECT_THROW(h.templates->get("scenes/none.json"), SceneDataError);
    EXPECT_THROW(h.templates->get("../secret.json"), SceneDataError);
    EXPECT_THROW(h.templates->get("/etc/passwd"), SceneDataError);
    EXPECT_THROW(h.templates->get("scenes/board.json", "nothing"), SceneDataError);
}
