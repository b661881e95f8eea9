/*
 * Flattens a scene's live components into draw items, farthest first. After the liveness check,
 * casts tell sprites, lines and texts apart, and each visible one has its values copied into one
 * item. Other component types, and those with nothing to show, add none. Sorting comes last, so a
 * search by name meets the items in drawing order.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/input/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace engine {

// The result points into `items`, so it is valid only until that vector changes.
const DrawItem* DrawList::find(const std::string& objectName) const {
    for (const auto& i : items)
        if (i.objectName == objectName) return &i;
    return nullptr;
}

namespace {
// Where a sprite or text stands: the object's world placement.
void placeAtObject(DrawItem& item, const Object& o) {
    item.position = o.position();
    item.depth = item.position.z;
    item.rotation = o.rotation();
    const Vec3 sc = o.lossyScale();
    item.scale = {sc.x, sc.y};
}
}  // namespace

DrawList collectDrawList(const Scene& scene) {
    DrawList list;
    // Without a main camera the list keeps its default opaque black background.
    if (const Camera* cam = scene.mainCamera()) list.background = cam->background;
    std::uint64_t seq = 0;
    for (Component* c : scene.components()) {
        if (!c->isLive()) continue;
        const Object& o = c->object();
        DrawItem item;
        item.objectName = o.name;
        // Counted before the checks below, so a live component that draws nothing still uses up a
        // number and the sequence can have gaps.
        item.sequence = seq++;
        if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
            if (s->color.a <= 0 || s->picture.empty()) continue;
            item.kind = DrawItem::Kind::Sprite;
            placeAtObject(item, o);
            item.picture = s->picture;
            item.color = s->color;
            item.size = s->size;
            item.pivot = s->pivot;
            item.flipX = s->flipX;
            item.sortingOrder = s->sortingOrder;
        } else if (auto* l = dynamic_cast<LineRenderer*>(c)) {
            // One visible end is enough to keep the line.
            if (l->startColor.a <= 0 && l->endColor.a <= 0) continue;
            item.kind = DrawItem::Kind::Line;
            item.from = l->worldPoint(0);
            item.to = l->worldPoint(1);
            // The farther end places the whole line: from z 2 to z 5 it sorts at depth 5.
            item.depth = std::max(item.from.z, item.to.z);
            item.color = l->startColor;
            item.endColor = l->endColor;
            item.width = l->width;
            item.sortingOrder = l->sortingOrder;
        } else if (auto* t = dynamic_cast<TextRenderer*>(c)) {
            if (t->color.a <= 0 || t->text.empty()) continue;
            item.kind = DrawItem::Kind::Text;
            placeAtObject(item, o);
            item.text = t->text;
            item.font = t->font;
            item.textSize = t->size;
            item.color = t->color;
            item.alignment = t->alignment;
            item.anchor = t->anchor;
            item.lineSpacing = t->lineSpacing;
            item.maxWidth = t->maxWidth;
            item.outlineWidth = t->outlineWidth;
            item.outlineColor = t->outlineColor;
            item.sortingOrder = t->sortingOrder;
        } else {
            continue;
        }
        list.items.push_back(std::move(item));
    }
    // Stability keeps scene order between items equal in both depth and sorting order.
    std::stable_sort(list.items.begin(), list.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sortingOrder < b.sortingOrder;
    });
    return list;
}

}  // namespace engine
