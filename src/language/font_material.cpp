/*
 * Registers the size factor and the outline of a language's look as scene fields.
 */
#include "language/font_material.h"

#include "engine/scene/fields.h"

namespace moonshift {

void FontMaterial::fields(engine::FieldVisitor& v) {
    v.field("sizeScale", sizeScale);
    v.field("outlineWidth", outlineWidth);
    v.field("outlineColor", outlineColor);
}

}  // namespace moonshift
