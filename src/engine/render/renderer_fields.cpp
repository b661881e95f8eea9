// Scene-data fields of the drawing components.
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"

namespace engine {

// The quoted names are the keys scene data uses, so renaming one breaks the data that sets it. The
// inherited enabled is listed by each renderer itself.
void SpriteRenderer::fields(FieldVisitor& v) {
    v.field("picture", picture);
    v.field("color", color);
    v.size("size", size);
    v.field("pivot", pivot);
    v.field("sortingOrder", sortingOrder);
    v.field("flipX", flipX);
    v.field("enabled", enabled);
}

void LineRenderer::fields(FieldVisitor& v) {
    v.field("from", points[0]);
    v.field("to", points[1]);
    v.field("useWorldSpace", useWorldSpace);
    v.field("width", width);
    v.field("startColor", startColor);
    v.field("endColor", endColor);
    v.field("sortingOrder", sortingOrder);
    v.field("enabled", enabled);
}

Vec3 LineRenderer::worldPoint(int i) const {
    // Index 0 is the start and any other value the end, so the array is never read out of bounds.
    const Vec3 p = points[i == 0 ? 0 : 1];
    // World-space points ignore the object, so moving it leaves the line in place; local points
    // follow it.
    return useWorldSpace ? p : object().transformPoint(p);
}

void TextRenderer::fields(FieldVisitor& v) {
    v.field("text", text);
    v.field("font", font);
    v.size("size", size);
    v.field("color", color);
    // These names, and those of the anchor, stand in the order of their enumerators; a change to
    // either enum must be matched here.
    v.field("alignment", alignment, {"Left", "Center", "Right"});
    v.field("anchor", anchor,
            {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
             "LowerCenter", "LowerRight"});
    v.field("lineSpacing", lineSpacing);
    v.field("maxWidth", maxWidth);
    v.field("outlineWidth", outlineWidth);
    v.field("outlineColor", outlineColor);
    v.field("sortingOrder", sortingOrder);
    v.field("enabled", enabled);
}

}  // namespace engine
