// The board's scene data and the palette: the shipped templates hold what a level builds from.
#include <fstream>

#include "board/board_pieces.h"
#include "board/decoration.h"
#include "board/line.h"
#include "board/motion.h"
#include "board_scene_fixture.h"
#include "engine/input/collider.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace {

using BoardData = BoardScene;

// Palette entries are looked up by the numeric value of ColorType, so their order matters as much
// as their values. Each index is turned into its colour name, and that name is the key read from
// the art file.
TEST_F(BoardData, ThePaletteIsTheArtsPaletteInColourOrder) {
    std::ifstream in(std::string(MOONSHIFT_DATA_DIR) + "/art/palette.json");
    const nlohmann::json art = nlohmann::json::parse(in);
    const moonshift::Palette& colors = *h.scene->service<moonshift::Palette>();
    ASSERT_EQ(colors.colors.size(), 8u);
    for (int c = 0; c < 8; ++c) {
        const auto& rgba = art.at(board::colorName(static_cast<board::ColorType>(c)));
        const engine::Color& have = colors.colors[static_cast<std::size_t>(c)];
        EXPECT_FLOAT_EQ(have.r, rgba[0].get<float>()) << c;
        EXPECT_FLOAT_EQ(have.g, rgba[1].get<float>()) << c;
        EXPECT_FLOAT_EQ(have.b, rgba[2].get<float>()) << c;
        EXPECT_FLOAT_EQ(have.a, rgba[3].get<float>()) << c;
    }
    // The sky behind the board, which lines and counters must read against.
    const auto& sky = art.at("sky");
    // The loop below indexes both lists together, so a difference in length has to end the test
    // here. Only red, green and blue are compared for the sky, not alpha.
    ASSERT_EQ(colors.sky.size(), sky.size());
    for (std::size_t i = 0; i < sky.size(); ++i) {
        EXPECT_FLOAT_EQ(colors.sky[i].r, sky[i][0].get<float>()) << i;
        EXPECT_FLOAT_EQ(colors.sky[i].g, sky[i][1].get<float>()) << i;
        EXPECT_FLOAT_EQ(colors.sky[i].b, sky[i][2].get<float>()) << i;
    }
    // The painting test further down instantiates this template and dereferences both components
    // without a check.
    ASSERT_TRUE(colors.line.prototype<moonshift::Line>());
    ASSERT_TRUE(colors.line.prototype<engine::LineRenderer>());
    EXPECT_EQ(colors.arrow.prototype<engine::SpriteRenderer>()->picture, "arrow.svg");
}

// Pools are indexed by colour value, so a robot or decoration filed under the wrong colour shows
// up as a mismatch between its index and its own color field.
TEST_F(BoardData, EveryColourHasARobotAndAtLeastTwoDecorationsWhosePartsMove) {
    const moonshift::BoardPieces& pools = *h.scene->service<moonshift::BoardPieces>();
    ASSERT_EQ(pools.robots.size(), 8u);
    ASSERT_EQ(pools.doodadsList.size(), 8u);
    for (int c = 0; c < 8; ++c) {
        const auto color = static_cast<board::ColorType>(c);
        EXPECT_EQ(pools.robotOf(color).prototype<moonshift::Robot>()->color, color);
        const auto& pool = pools.doodadsList[static_cast<std::size_t>(c)];
        EXPECT_GE(pool.size(), 2u) << board::colorName(color);
        for (const auto& t : pool) {
            const engine::Object& decoration = *t.prototype();
            EXPECT_EQ(decoration.getComponent<moonshift::Decoration>()->color, color) << t.name();
            ASSERT_GE(decoration.childCount(), 2u) << t.name();
            for (const engine::Object* part : decoration.children()) {
                // Exactly one Motion is expected in a part's subtree: none would leave the part
                // still, and a second would give it another motion besides its own.
                EXPECT_EQ(part->getComponentsInChildren<moonshift::Motion>(true).size(), 1u) << t.name();
                EXPECT_FALSE(part->getComponent<engine::SpriteRenderer>()->picture.empty());
            }
        }
    }
    // A robot: tappable, a body with the "happy" eyes as a shown child, and a shadow.
    const engine::Object& robotObject = *pools.robotOf(board::ColorType::Blue).prototype();
    // These are assertions rather than expectations because body is dereferenced just below.
    const moonshift::Robot& robot = *robotObject.getComponent<moonshift::Robot>();
    ASSERT_TRUE(robot.body);
    ASSERT_TRUE(robot.shadow);
    EXPECT_NE(robotObject.getComponent<engine::CircleCollider>(), nullptr);
    const auto& clips = robot.body->getComponent<engine::Animator>()->clips;
    // One single clip must meet all the conditions: driven by the "happy" flag, active when that
    // flag is true, of the Show kind, and aimed at a name that really exists under the body. A
    // misspelt target would otherwise go unnoticed in the data.
    EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), [&](const engine::AnimatorClip& clip) {
        return clip.flag == "happy" && clip.when && clip.motion == engine::MotionKind::Show &&
               robot.body->findChild(clip.target) != nullptr;
    }));
}

// A raw int instead of a ColorType lets the table hold values that name no colour, such as -1 or
// 100; paints says whether the palette is expected to accept the value.
struct PaintCase {
    const char* name;
    int value;
    bool paints;
};

class Painting : public BoardScene, public ::testing::WithParamInterface<PaintCase> {};

// Everything is first given a known colour, then painted through the palette. An accepted value
// must replace that colour and a refused one must leave it untouched, on the sprite, on both ends
// of the drawn line and in the Line record.
TEST_P(Painting, ColoursOutsideThePaletteChangeNothing) {
    const moonshift::Palette& colors = *h.scene->service<moonshift::Palette>();
    engine::Object& o = h.scene->create("Painted");
    auto& sprite = o.addComponent<engine::SpriteRenderer>();
    const engine::Color before{0.1f, 0.2f, 0.3f, 0.4f};
    sprite.color = before;
    engine::Object& l = engine::instantiate(*h.scene, colors.line);
    auto& drawn = *l.getComponent<engine::LineRenderer>();
    auto& record = *l.getComponent<moonshift::Line>();
    drawn.setColor(before);
    record.color = before;

    const auto c = static_cast<board::ColorType>(GetParam().value);
    colors.setColor(o, c);
    colors.setReadableLineColor(drawn, c);
    // The palette is indexed only when paints is true, so the out-of-range cases never reach the
    // lookup.
    const engine::Color want = GetParam().paints ? colors.colors[static_cast<std::size_t>(GetParam().value)] : before;
    // Starting from the old colour lets the same expectations serve both outcomes: a refused value
    // must leave readable as it was, and the line is then expected to still have that colour. The
    // sprite gets the plain palette colour, the line its readable counterpart.
    engine::Color readable = before;
    EXPECT_EQ(colors.readableColorOf(c, readable), GetParam().paints);
    EXPECT_EQ(sprite.color, want);
    EXPECT_EQ(drawn.startColor, readable);
    EXPECT_EQ(drawn.endColor, readable);
    EXPECT_EQ(record.color, readable);
}

// With eight colours, 7 and 8 sit on either side of the upper bound, and 0 and -1 on either side
// of the lower. The names become part of the test names, where GoogleTest accepts no spaces.
INSTANTIATE_TEST_SUITE_P(Table, Painting,
                         ::testing::Values(PaintCase{"FirstColour", 0, true}, PaintCase{"MiddleColour", 3, true},
                                           PaintCase{"LastColour", 7, true}, PaintCase{"OnePastTheLast", 8, false},
                                           PaintCase{"Negative", -1, false}, PaintCase{"FarOutside", 100, false}),
                         [](const ::testing::TestParamInfo<PaintCase>& p) { return std::string(p.param.name); });

}  // namespace
