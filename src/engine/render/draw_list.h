// What one frame draws: every live sprite, line and text, sorted back to front.
#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/text_renderer.h"

namespace engine {

class Scene;

struct DrawItem {
    enum class Kind { Sprite, Line, Text } kind = Kind::Sprite;
    std::string objectName;
    float depth = 0;  // world z: larger is farther and drawn first
    int sortingOrder = 0;
    std::uint64_t sequence = 0;
    Color color;
    // Sprites and texts
    Vec3 position;
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};
    // Sprites
    std::string picture;
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    bool flipX = false;
    // Lines
    Vec3 from, to;
    Color endColor;
    float width = 0.1f;
    // Texts
    std::string text;
    std::string font;
    float textSize = 0.5f;
    TextAlignment alignment = TextAlignment::Center;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float lineSpacing = 1;
    float maxWidth = 0;  // world units before the object's scale; 0 = no limit
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

struct DrawList {
    Color background{0, 0, 0, 1};
    std::vector<DrawItem> items;
    // First item (in draw order) of an object with this name, or null.
    const DrawItem* find(const std::string& objectName) const;

    // Equal lists draw the same pixels (with the same view).
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

// Collects the draw list of the scene; items fully transparent are left out.
DrawList collectDrawList(const Scene& scene);
// The same into `out`, reusing its items' storage (a frame loop collects every frame).
void collectDrawList(const Scene& scene, DrawList& out);

}  // namespace engine
