/*
 * Turns the live drawing components of a scene into a flat list of items in drawing order.
 * Collecting first makes a small record for each visible component, then sorts indices to those
 * records, and only then writes the full items. The strings are thus copied once, straight into
 * their final slots. The scratch vectors and the items of a passed-in list keep their storage from
 * call to call, so every write must replace whatever its slot held before.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/input/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace engine {

// The pointer leads into items, so it must not be kept across the next collection into this list.
const DrawItem* DrawList::find(const std::string& objectName) const {
    for (const auto& i : items)
        if (i.objectName == objectName) return &i;
    return nullptr;
}

namespace {

// A live renderer and where it stands, sorted before its item is written.
struct Placed {
    // Not owned, and read only during the collection that stored it: the records are cleared at
    // the start of the next.
    const Component* component;
    Vec3 position;  // sprites and texts: the object's; lines: the start
    Vec3 to;        // lines: the end
    float depth;
    int sortingOrder;
};

// Takes rotation and scale from the object's place in the world, parents included. Lines skip
// this, as their two ends already say where they are.
void place(DrawItem& item, const Object& o, const Vec3& position) {
    item.position = position;
    item.depth = position.z;
    item.rotation = o.rotation();
    const Vec3 sc = o.lossyScale();
    item.scale = {sc.x, sc.y};
}

// Every field of the item is set, so a reused item keeps nothing of the frame before (only its
// strings' storage).
void write(DrawItem& item, const Placed& p, std::uint64_t sequence) {
    const Object& o = p.component->object();
    // Source of the defaults for fields that a kind does not use. A new field of DrawItem needs a
    // line here too, or a reused slot would carry an old value into the picture and into the
    // comparison of two lists. Kind, colour and the three strings have no reset here because each
    // case below sets them.
    const DrawItem blank;
    item.objectName.assign(o.name);
    item.sequence = sequence;
    item.depth = p.depth;
    item.sortingOrder = p.sortingOrder;
    item.position = blank.position;
    item.rotation = blank.rotation;
    item.scale = blank.scale;
    item.size = blank.size;
    item.pivot = blank.pivot;
    item.flipX = blank.flipX;
    item.from = blank.from;
    item.to = blank.to;
    item.endColor = blank.endColor;
    item.width = blank.width;
    item.textSize = blank.textSize;
    item.alignment = blank.alignment;
    item.anchor = blank.anchor;
    item.lineSpacing = blank.lineSpacing;
    item.maxWidth = blank.maxWidth;
    item.outlineWidth = blank.outlineWidth;
    item.outlineColor = blank.outlineColor;
    switch (p.component->drawn()) {
        case Component::Drawn::Sprite: {
            // The cast is unchecked: it relies on drawn() returning Sprite for SpriteRenderer and
            // classes derived from it only. The other cases rely on the same rule.
            const auto& s = static_cast<const SpriteRenderer&>(*p.component);
            item.kind = DrawItem::Kind::Sprite;
            place(item, o, p.position);
            item.picture.assign(s.picture);
            item.text.clear();
            item.font.clear();
            item.color = s.color;
            item.size = s.size;
            item.pivot = s.pivot;
            item.flipX = s.flipX;
            break;
        }
        case Component::Drawn::Line: {
            const auto& l = static_cast<const LineRenderer&>(*p.component);
            item.kind = DrawItem::Kind::Line;
            item.picture.clear();
            item.text.clear();
            item.font.clear();
            item.from = p.position;
            item.to = p.to;
            item.color = l.startColor;
            item.endColor = l.endColor;
            item.width = l.width;
            break;
        }
        case Component::Drawn::Text: {
            const auto& t = static_cast<const TextRenderer&>(*p.component);
            item.kind = DrawItem::Kind::Text;
            place(item, o, p.position);
            item.picture.clear();
            item.text.assign(t.text);
            item.font.assign(t.font);
            item.textSize = t.size;
            item.color = t.color;
            item.alignment = t.alignment;
            item.anchor = t.anchor;
            item.lineSpacing = t.lineSpacing;
            item.maxWidth = t.maxWidth;
            item.outlineWidth = t.outlineWidth;
            item.outlineColor = t.outlineColor;
            break;
        }
        case Component::Drawn::Nothing: break;
    }
}

}  // namespace

DrawList collectDrawList(const Scene& scene) {
    DrawList list;
    collectDrawList(scene, list);
    return list;
}

void collectDrawList(const Scene& scene, DrawList& out) {
    // Reset first, so that a reused list does not keep an old camera's background when the scene
    // has no main camera.
    out.background = DrawList{}.background;
    if (const Camera* cam = scene.mainCamera()) out.background = cam->background;
    // Kept between frames (the engine draws on one thread), so collecting allocates nothing.
    thread_local std::vector<Placed> placed;
    placed.clear();
    for (const Component* c : scene.components()) {
        const Component::Drawn kind = c->drawn();
        if (kind == Component::Drawn::Nothing || !c->isLive()) continue;
        Placed p{c, {}, {}, 0, 0};
        switch (kind) {
            case Component::Drawn::Sprite: {
                const auto& s = static_cast<const SpriteRenderer&>(*c);
                if (s.color.a <= 0 || s.picture.empty()) continue;
                p.position = c->object().position();
                p.depth = p.position.z;
                p.sortingOrder = s.sortingOrder;
                break;
            }
            case Component::Drawn::Line: {
                const auto& l = static_cast<const LineRenderer&>(*c);
                // One visible end is enough to keep a line, since its colour may fade from clear
                // to solid.
                if (l.startColor.a <= 0 && l.endColor.a <= 0) continue;
                p.position = l.worldPoint(0);
                p.to = l.worldPoint(1);
                // A line sorts by its farther end: one from z 2 to z 5 has depth 5 and is drawn
                // before a sprite at z 4.
                p.depth = std::max(p.position.z, p.to.z);
                p.sortingOrder = l.sortingOrder;
                break;
            }
            case Component::Drawn::Text: {
                const auto& t = static_cast<const TextRenderer&>(*c);
                if (t.color.a <= 0 || t.text.empty()) continue;
                p.position = c->object().position();
                p.depth = p.position.z;
                p.sortingOrder = t.sortingOrder;
                break;
            }
            case Component::Drawn::Nothing: continue;
        }
        placed.push_back(p);
    }
    // The sequence is the place among the items drawn, before sorting; the sort keeps it for ties.
    thread_local std::vector<std::uint32_t> order;
    // Sorting indices leaves the records where they were collected, so an index still serves as
    // the item's sequence afterwards.
    order.resize(placed.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [](std::uint32_t a, std::uint32_t b) {
        const Placed& pa = placed[a];
        const Placed& pb = placed[b];
        // Farther first, then lower sorting order. Records with depth and order (2, 1), (5, 9),
        // (2, 0) come out as indices 1, 2, 0: the sorting order counts only between equal depths.
        if (pa.depth != pb.depth) return pa.depth > pb.depth;
        return pa.sortingOrder < pb.sortingOrder;
    });
    // Slots are reused by position, so one may have held another object, or another kind of item,
    // in the last frame.
    out.items.resize(placed.size());
    for (std::size_t i = 0; i < order.size(); ++i) write(out.items[i], placed[order[i]], order[i]);
}

}  // namespace engine
