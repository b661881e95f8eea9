// The draw list: live drawables only, back to front by depth, then by sorting order and creation;
// what each item carries from its component.
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_harness.h"
#include "engine/render/draw_list.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/template.h"

using namespace engine;

namespace {
// Places a root object at depth z and hands back its sprite by reference, so a test can change the
// colour, the enabled flag or the owning object afterwards.
SpriteRenderer& spriteAt(Scene& s, const char* name, float z, int order = 0) {
    Object& o = s.create(name);
    o.localPosition.z = z;
    auto& r = o.addComponent<SpriteRenderer>();
    r.picture = "base.svg";
    r.sortingOrder = order;
    return r;
}
// Keeps the list's own order, so one comparison checks which objects are drawn, how many, and in
// what sequence.
std::vector<std::string> names(const DrawList& l) {
    std::vector<std::string> out;
    for (const auto& i : l.items) out.push_back(i.objectName);
    return out;
}
}  // namespace

// The larger z is drawn first: 10, then the three at 0, then -5. Among those three, "mid-raised"
// was created before "mid-late-2" but follows it, because sorting order 1 outranks creation; the
// two with order 0 keep their creation order.
TEST(DrawList, BackToFrontThenSortingOrderThenCreation) {
    HeadlessHarness h;
    spriteAt(*h.scene, "near", -5);
    spriteAt(*h.scene, "far", 10);
    spriteAt(*h.scene, "mid-late", 0);
    spriteAt(*h.scene, "mid-raised", 0, 1);
    spriteAt(*h.scene, "mid-late-2", 0);
    EXPECT_EQ(names(collectDrawList(*h.scene)),
              (std::vector<std::string>{"far", "mid-late", "mid-late-2", "mid-raised", "near"}));
}

// Each object but the first is hidden in a different way, so an extra name in the result tells
// which check failed.
TEST(DrawList, LeavesOutWhatCannotBeSeen) {
    HeadlessHarness h;
    spriteAt(*h.scene, "shown", 0);
    spriteAt(*h.scene, "transparent", 0).color.a = 0;
    spriteAt(*h.scene, "disabled", 0).enabled = false;
    spriteAt(*h.scene, "inactive", 0).object().setActive(false);
    // No frame runs between this and the collection, so a destroyed object must be missing from
    // the list at once.
    spriteAt(*h.scene, "destroyed", 0).object().destroy();
    Object& t = h.scene->create("empty text");
    t.addComponent<TextRenderer>();
    Object& l = h.scene->create("faded line");
    auto& line = l.addComponent<LineRenderer>();
    line.setColor({1, 1, 1, 0});
    EXPECT_EQ(names(collectDrawList(*h.scene)), std::vector<std::string>{"shown"});
}

TEST(DrawList, RobotsCarryWorldPlacement) {
    HeadlessHarness h;
    Object& parent = h.scene->create("parent");
    parent.localPosition = {2, 3, 4};
    parent.localRotation = 30;
    parent.localScale = {2, 2, 1};
    SpriteRenderer& s = spriteAt(*h.scene, "child", 1);
    // With false the child keeps its local values under the new parent: depth 4 + 1 * 1 = 5,
    // rotation 30 + 15 = 45, x scale 2 * 1 = 2.
    s.object().setParent(&parent, false);
    s.object().localRotation = 15;
    const DrawList list = collectDrawList(*h.scene);
    const DrawItem* item = list.find("child");
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->position.z, 5, 1e-5);
    EXPECT_NEAR(item->rotation, 45, 1e-5);
    EXPECT_NEAR(item->scale.x, 2, 1e-5);
    EXPECT_NEAR(item->depth, 5, 1e-5);
}

TEST(DrawList, TextCarriesItsWidthLimitAndOutlineFromSceneData) {
    HeadlessHarness h{MOONSHIFT_TEST_DATA};
    const TemplateRef caption = h.templates->fromJson("inline.json", nlohmann::json::parse(R"({
        "name": "Caption", "components": [{"type": "TextRenderer", "text": "Steps", "maxWidth": 3.5,
                                           "outlineWidth": 0.06, "outlineColor": [0.1, 0.2, 0.3, 0.8]}]})"));
    // The template only describes the object; the list can find "Caption" once an instance stands
    // in the scene.
    instantiate(*h.scene, caption);
    const DrawList list = collectDrawList(*h.scene);
    const DrawItem* item = list.find("Caption");
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->maxWidth, 3.5f);
    EXPECT_FLOAT_EQ(item->outlineWidth, 0.06f);
    EXPECT_EQ(item->outlineColor, (Color{0.1f, 0.2f, 0.3f, 0.8f}));
}
