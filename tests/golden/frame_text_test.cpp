// The frame text must see every change a player could see and nothing below it: a field left out
// would let a changed frame pass the golden replays, float noise kept in would fail them at random.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frame_text.h"

namespace {

using engine::DrawItem;
using engine::DrawList;

// Builds one frame with a sprite, a line and a text, which the tests copy, alter in one place and
// turn into text or a hash again. Changes that show must give another hash, while noise and fields
// that are not drawn must leave the text exactly as it was. The remaining tests pin down the
// format itself: one line per item, escaped strings, three decimals, names on request, and the
// hash function against known values.
DrawList sample() {
    DrawList list;
    list.background = {0.1f, 0.2f, 0.3f, 1};
    DrawItem robot;
    robot.kind = DrawItem::Kind::Sprite;
    robot.objectName = "Robot";
    robot.picture = "robot-blue.svg";
    robot.position = {1.25f, -2.5f, -3};
    robot.depth = -3;
    robot.size = {1.2f, 1.2f};
    DrawItem line;
    line.kind = DrawItem::Kind::Line;
    line.from = {0, 0, 1};
    line.to = {2.6f, -1.6f, 1};
    line.color = {0, 0, 1, 1};
    line.endColor = {0, 0, 1, 0.5f};
    DrawItem steps;
    steps.kind = DrawItem::Kind::Text;
    steps.text = "4";
    steps.font = "sans";
    steps.position = {-4, -9, -6};
    // The order matters: the tests reach the robot as items[0], the line as items[1] and the steps
    // text as items[2].
    list.items = {robot, line, steps};
    return list;
}

// One edit made in place on a frame; `what` names it when the check fails.
struct Change {
    const char* what;
    std::function<void(DrawList&)> apply;
};

TEST(FrameText, EveryVisibleChangeChangesTheHash) {
    const std::vector<Change> changes = {
        {"background", [](DrawList& l) { l.background.b = 0.31f; }},
        {"picture", [](DrawList& l) { l.items[0].picture = "robot-red.svg"; }},
        {"x by two thousandths", [](DrawList& l) { l.items[0].position.x += 0.002f; }},
        {"depth of the place", [](DrawList& l) { l.items[0].position.z = -2; }},
        {"turn", [](DrawList& l) { l.items[0].rotation = 90; }},
        {"scale", [](DrawList& l) { l.items[0].scale.y = 0.5f; }},
        {"size", [](DrawList& l) { l.items[0].size.x = 1.3f; }},
        {"pivot",
         [](DrawList& l) {
             // The sample leaves the pivot at its default, so this is a change only as long as
             // that default is not {0, 0}.
             l.items[0].pivot = {0, 0};
         }},
        {"flip", [](DrawList& l) { l.items[0].flipX = true; }},
        {"alpha", [](DrawList& l) { l.items[0].color.a = 0.5f; }},
        {"sorting order", [](DrawList& l) { l.items[0].sortingOrder = 2; }},
        {"line end", [](DrawList& l) { l.items[1].to.y = -1.7f; }},
        {"line end colour", [](DrawList& l) { l.items[1].endColor.a = 1; }},
        {"line width", [](DrawList& l) { l.items[1].width = 0.2f; }},
        {"string", [](DrawList& l) { l.items[2].text = "3"; }},
        {"font", [](DrawList& l) { l.items[2].font = "arabic"; }},
        {"text size", [](DrawList& l) { l.items[2].textSize = 0.6f; }},
        {"alignment", [](DrawList& l) { l.items[2].alignment = engine::TextAlignment::Left; }},
        {"anchor", [](DrawList& l) { l.items[2].anchor = engine::TextAnchor::UpperLeft; }},
        {"line spacing", [](DrawList& l) { l.items[2].lineSpacing = 1.5f; }},
        {"max width", [](DrawList& l) { l.items[2].maxWidth = 2; }},
        {"outline", [](DrawList& l) { l.items[2].outlineWidth = 0.06f; }},
        {"kind", [](DrawList& l) { l.items[2].kind = DrawItem::Kind::Sprite; }},
        {"draw order", [](DrawList& l) { std::swap(l.items[0], l.items[2]); }},
        {"an item more", [](DrawList& l) { l.items.push_back(l.items[0]); }},
    };
    const std::uint64_t before = golden::frameHash(sample());
    for (const Change& c : changes) {
        // A fresh sample for each edit, so that edits can't add up or cancel out and a failure
        // points to one field.
        DrawList changed = sample();
        c.apply(changed);
        EXPECT_NE(golden::frameHash(changed), before) << c.what;
    }
}

TEST(FrameText, OutlineColourCountsWhereThereIsAnOutline) {
    DrawList outlined = sample();
    outlined.items[2].outlineWidth = 0.06f;
    // Both frames have the outline and differ in its colour alone; compared with the plain sample,
    // the width would already change the hash.
    DrawList red = outlined;
    red.items[2].outlineColor = {1, 0, 0, 1};
    EXPECT_NE(golden::frameHash(red), golden::frameHash(outlined));
}

TEST(FrameText, NoiseBelowAThousandthAndObjectNamesDoNotCount) {
    // The first three vanish in rounding to thousandths: 1.2501 is still written 1.250, and
    // -0.0002 rounds to minus zero, which must come out as 0. The last two alter fields that the
    // text leaves out.
    const std::vector<Change> same = {
        {"x by a ten-thousandth", [](DrawList& l) { l.items[0].position.x += 0.0001f; }},
        {"minus zero", [](DrawList& l) { l.items[1].from.x = -0.0f; }},
        {"a tiny negative", [](DrawList& l) { l.items[1].from.y = -0.0002f; }},
        {"object name", [](DrawList& l) { l.items[0].objectName = "Item"; }},
        {"creation number", [](DrawList& l) { l.items[0].sequence = 99; }},
    };
    // The texts are compared rather than their hashes, so a failure shows which field let the
    // noise through.
    const std::string before = golden::frameText(sample());
    for (const Change& c : same) {
        DrawList changed = sample();
        c.apply(changed);
        EXPECT_EQ(golden::frameText(changed), before) << c.what;
    }
}

TEST(FrameText, OneLinePerRobotWithNamesOnlyWhenAsked) {
    DrawList list = sample();
    // A line break and quotes inside the string: written raw, the break would add a fifth line and
    // the quotes would end the field early.
    list.items[2].text = "two\nlines \"quoted\"";
    const std::string plain = golden::frameText(list);
    const std::string named = golden::frameText(list, true);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 4);  // the background and three items
    // In the raw literal \x0a is four plain characters, the escape as it stands in the text, not a
    // line break.
    EXPECT_NE(plain.find(R"(text="two\x0alines \"quoted\"")"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("Robot"), std::string::npos);
    EXPECT_NE(named.find("# name=\"Robot\""), std::string::npos) << named;
    // Short fractions are padded to three decimals: -2.5 is written -2.500.
    EXPECT_NE(plain.find("at=1.250,-2.500,-3.000"), std::string::npos) << plain;
}

TEST(FrameText, Fnv1a64MatchesTheReferenceValues) {
    // Empty input leaves the hash at its starting value, so this line checks that constant alone;
    // the next two also check the step made for each byte. Any change here would make the hashes
    // kept for the golden replays useless.
    EXPECT_EQ(golden::hex64(golden::fnv1a64("")), "cbf29ce484222325");
    EXPECT_EQ(golden::hex64(golden::fnv1a64("a")), "af63dc4c8601ec8c");
    EXPECT_EQ(golden::hex64(golden::fnv1a64("foobar")), "85944171f73967e8");
}

}  // namespace
