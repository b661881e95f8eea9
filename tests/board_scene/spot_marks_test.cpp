// A spot's mark stays in sight while a piece stands on it: a badge at the spot's foot, drawn over
// the piece, clear of its face, its mark readable on the badge's plate; the empty home's mark is
// no piece's mark.
#include <cmath>
#include <set>

#include "board/board_pieces.h"
#include "board/colors_contrast.h"
#include "board_scene_fixture.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "test_levels.h"

namespace {

using SpotMarks = BoardScene;

// Where an object's sprite comes in the frame's drawing order, or -1.
int drawIndex(const engine::DrawList& list, const engine::SpriteRenderer& sprite) {
    const engine::Object& o = sprite.object();
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const engine::DrawItem& item = list.items[i];
        if (item.objectName == o.name && item.picture == sprite.picture &&
            engine::distance(item.position, o.position()) < 1e-4f)
            return static_cast<int>(i);
    }
    return -1;
}

// Every base a piece stands on shows its mark on its badge, over every picture of that piece.
void expectBadgesOverPieces(const moonshift::Level& level, const engine::Scene& scene) {
    const engine::DrawList list = engine::collectDrawList(scene);
    int covered = 0;
    for (const auto& ref : level.spots) {
        const moonshift::Spot& base = *ref;
        SCOPED_TRACE(base.object().name);
        ASSERT_TRUE(base.badge);
        ASSERT_TRUE(base.badgeMark);
        EXPECT_EQ(base.badgeMark->picture, scene.service<moonshift::Palette>()->markOf(base.color));
        const int badge = drawIndex(list, *base.badge);
        const int mark = drawIndex(list, *base.badgeMark);
        ASSERT_GE(badge, 0);
        EXPECT_GT(mark, badge);
        if (base.isFree() || !base.robot()) continue;
        int drawn = 0;
        for (const engine::SpriteRenderer* part :
             base.robot()->object().getComponentsInChildren<engine::SpriteRenderer>()) {
            const int at = drawIndex(list, *part);
            if (at < 0) continue;  // a part not shown now, such as the happy eyes
            ++drawn;
            EXPECT_LT(at, badge) << part->object().name << " drawn over the badge";
        }
        EXPECT_GE(drawn, 3);  // body, eyes, shadow
        ++covered;
    }
    EXPECT_EQ(covered, static_cast<int>(level.spots.size()) - 1);
}

TEST_F(SpotMarks, TheBadgeIsDrawnOverTheRobotAfterTheDropInAndAfterAMove) {
    moonshift::LevelParameters p = still();
    p.dropRobots = true;  // the drop-in brings the pieces far nearer the viewer than a move does
    moonshift::Level& level = spawn(levels::kOneMove, p);
    h.seconds(4.5);
    ASSERT_TRUE(canPlay());
    expectBadgesOverPieces(level, *h.scene);

    moonshift::Spot& home = spotAt(level, 0, 0);  // the empty home, with the blue piece on it
    ASSERT_EQ(home.color, board::ColorType::NONE);
    ASSERT_TRUE(home.robot());
    tap(*home.robot());
    h.seconds(1.0);
    ASSERT_TRUE(home.isFree());
    expectBadgesOverPieces(level, *h.scene);
}

TEST_F(SpotMarks, TheBadgeSitsAtTheSpotsFootClearOfTheRobotsShell) {
    moonshift::Level& level = spawn(levels::kRing, still());
    for (const auto& ref : level.spots) {
        const moonshift::Spot& base = *ref;
        const engine::Vec3 centre = base.object().position();
        const engine::Vec3 at = base.badge->object().position();
        const float radius = base.badge->size.x / 2;
        // The robot's shell is the 0.88 x 0.82 oval around the spot's centre; the badge rim stays outside it.
        for (int k = 0; k < 16; ++k) {
            const float a = static_cast<float>(k) * 3.14159265f / 8;
            const float x = at.x + radius * std::cos(a) - centre.x, y = at.y + radius * std::sin(a) - centre.y;
            EXPECT_GE((x / 0.44f) * (x / 0.44f) + (y / 0.41f) * (y / 0.41f), 1.0f) << base.object().name << " " << k;
        }
        EXPECT_LT(at.y, centre.y);                                                    // below the piece,
        EXPECT_LT(engine::distance({at.x, at.y, 0}, {centre.x, centre.y, 0}), 0.8f);  // on the spot
    }
}

TEST_F(SpotMarks, NoDecorationPartCoversTheBadge) {
    const engine::Object& base = *h.templates->get("scenes/board.json", "base").prototype();
    ASSERT_NE(base.findChild("Badge"), nullptr);
    const engine::Object& badgeObject = *base.findChild("Badge");
    const engine::Vec3 at = badgeObject.localPosition;
    const float half = badgeObject.getComponent<engine::SpriteRenderer>()->size.x / 2;
    int parts = 0;
    for (const auto& pool : h.scene->service<moonshift::BoardPieces>()->doodadsList)
        for (const auto& decoration : pool)
            for (const engine::Object* part : decoration.prototype()->children()) {
                const auto* sprite = part->getComponent<engine::SpriteRenderer>();
                const engine::Vec3 p = part->localPosition;  // the decoration's root sits on the base centre
                const bool apart = std::abs(p.x - at.x) >= half + sprite->size.x / 2 ||
                                   std::abs(p.y - at.y) >= half + sprite->size.y / 2;
                EXPECT_TRUE(apart) << decoration.name() << " / " << part->name;
                ++parts;
            }
    EXPECT_GT(parts, 30);
}

TEST_F(SpotMarks, BadgeMarksReadOnTheirPlateInEveryColourAndTheEmptyHomeFollowsTheLevel) {
    for (int lineValue = 0; lineValue < board::kColorCount; ++lineValue) {
        const auto lineColor = static_cast<board::ColorType>(lineValue);
        std::string text = levels::kRing;
        const std::string violet = R"("normalLineColor": "Violet")";
        text.replace(text.find(violet), violet.size(),
                     std::string(R"("normalLineColor": ")") + board::colorName(lineColor) + "\"");
        moonshift::Level& level = spawn(text, still());
        h.seconds(0.2);  // the empty home has taken the level's colour
        for (const auto& ref : level.spots) {
            const moonshift::Spot& base = *ref;
            SCOPED_TRACE(std::string(board::colorName(lineColor)) + " level, " + base.object().name);
            EXPECT_GE(colors::contrastRatio(base.badgeMark->color, base.badge->color), colors::kMarkContrast);
            engine::Color shown;
            h.scene->service<moonshift::Palette>()->colorOf(base.color == board::ColorType::NONE ? lineColor
                                                                                                 : base.color,
                                                            shown);
            // The badge's mark is the spot's own colour wherever that already reads on the plate.
            if (colors::contrastRatio(shown, base.badge->color) >= colors::kMarkContrast) {
                EXPECT_EQ(base.badgeMark->color, shown);
            }
        }
        level.object().destroy();
        h.frames(1);
    }
}

TEST_F(SpotMarks, EveryColourHasAMarkOfItsOwnSoTheEmptyHomeLooksLikeNoRobotsHome) {
    std::set<std::string> seen;
    for (int value = 0; value < board::kColorCount; ++value) {
        const std::string mark = h.scene->service<moonshift::Palette>()->markOf(static_cast<board::ColorType>(value));
        EXPECT_FALSE(mark.empty()) << value;
        EXPECT_TRUE(seen.insert(mark).second) << mark << " serves two colours";
    }
}

}  // namespace
