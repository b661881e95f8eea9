/*
 * Turns a draw list into plain text and text into a 64-bit hash, so that two frames can be
 * compared by content. frameText walks the items in list order and hands each value to small
 * writers that append to one shared string: floats end in number(), strings in quoted(). The hash
 * covers the bytes of that text, so field names, their order and the number format all count:
 * changing one of them changes hashes already recorded.
 */
#include "frame_text.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace golden {

namespace {

// Thousandths as a decimal: stable across builds for any value not within float noise of a
// half-thousandth.
void number(std::string& out, float v) {
    if (std::isnan(v)) {
        out += "nan";
        return;
    }
    // llround gives no usable result for a value a long long cannot hold. Within this limit the
    // product below stays near 1e15 at most, which fits.
    if (!std::isfinite(v) || std::fabs(v) > 1e12f) {
        out += v > 0 ? "big" : "-big";
        return;
    }
    // Rounds once, then works on integers: -0.5 gives -500, magnitude 500, text "-0.500". The sign
    // is printed apart because 500 / 1000 is 0 and would lose it; -0.0002 rounds to 0 and gets no
    // minus.
    const long long milli = std::llround(static_cast<double>(v) * 1000.0);
    const unsigned long long magnitude = static_cast<unsigned long long>(milli < 0 ? -milli : milli);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%llu.%03llu", milli < 0 ? "-" : "", magnitude / 1000, magnitude % 1000);
    out += buffer;
}

void field(std::string& out, const char* name, float v) {
    out += ' ';
    out += name;
    out += '=';
    number(out, v);
}

void field(std::string& out, const char* name, engine::Vec2 v) {
    out += ' ';
    out += name;
    out += '=';
    number(out, v.x);
    out += ',';
    number(out, v.y);
}

void field(std::string& out, const char* name, engine::Vec3 v) {
    // The Vec2 form writes the name and the first two numbers, so only z is left to append.
    field(out, name, engine::Vec2{v.x, v.y});
    out += ',';
    number(out, v.z);
}

void field(std::string& out, const char* name, engine::Color c) {
    field(out, name, engine::Vec2{c.r, c.g});
    out += ',';
    number(out, c.b);
    out += ',';
    number(out, c.a);
}

// Callers must pass exactly a long long: an int or a bool converts equally well to float, and the
// call would be ambiguous.
void field(std::string& out, const char* name, long long v) {
    out += ' ';
    out += name;
    out += '=';
    out += std::to_string(v);
}

// Quoted, with quotes, backslashes and control characters escaped, so that every item stays on one line.
void quoted(std::string& out, const char* name, const std::string& s) {
    out += ' ';
    out += name;
    out += "=\"";
    for (const char ch : s) {
        // Where char is signed, a UTF-8 byte such as 0xc3 is negative and would pass for a control
        // character; as unsigned it is copied unchanged.
        const auto u = static_cast<unsigned char>(ch);
        // Escaping the backslash too keeps a newline, written \x0a, apart from a text holding
        // those four characters, written \\x0a.
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (u < 0x20 || u == 0x7f) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", u);
            out += buffer;
        } else {
            out += ch;
        }
    }
    out += '"';
}

void placement(std::string& out, const engine::DrawItem& item) {
    field(out, "at", item.position);
    field(out, "turn", item.rotation);
    field(out, "scale", item.scale);
}

}  // namespace

std::string frameText(const engine::DrawList& list, bool withNames) {
    std::string out = "background";
    field(out, "color", list.background);
    out += '\n';
    for (const engine::DrawItem& item : list.items) {
        // A kind writes only its own fields, so a value set on an item of another kind does not
        // reach the hash.
        switch (item.kind) {
            case engine::DrawItem::Kind::Sprite:
                out += "sprite";
                quoted(out, "picture", item.picture);
                placement(out, item);
                field(out, "size", item.size);
                field(out, "pivot", item.pivot);
                field(out, "flip", item.flipX ? 1LL : 0LL);
                field(out, "color", item.color);
                break;
            case engine::DrawItem::Kind::Line:
                out += "line";
                field(out, "from", item.from);
                field(out, "to", item.to);
                field(out, "color", item.color);
                field(out, "end", item.endColor);
                field(out, "width", item.width);
                break;
            case engine::DrawItem::Kind::Text:
                out += "text";
                quoted(out, "text", item.text);
                quoted(out, "font", item.font);
                placement(out, item);
                field(out, "size", item.textSize);
                field(out, "align", static_cast<long long>(item.alignment));
                field(out, "anchor", static_cast<long long>(item.anchor));
                field(out, "spacing", item.lineSpacing);
                field(out, "color", item.color);
                // Written only when set, so recordings of texts without them keep their hashes.
                if (item.maxWidth > 0) field(out, "maxWidth", item.maxWidth);
                if (item.outlineWidth > 0) {
                    field(out, "outline", item.outlineWidth);
                    field(out, "outlineColor", item.outlineColor);
                }
                break;
        }
        field(out, "depth", item.depth);
        field(out, "order", static_cast<long long>(item.sortingOrder));
        if (withNames) quoted(out, "# name", item.objectName);
        out += '\n';
    }
    return out;
}

std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char ch : bytes) {
        // The cast stops bytes from 0x80 up from sign-extending into the high bits. The
        // multiplication wraps modulo 2^64, as FNV-1a needs.
        hash ^= static_cast<unsigned char>(ch);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string hex64(std::uint64_t value) {
    // Sixteen digits and the terminating zero; small values are padded, so 1 ends in fifteen zeros
    // and a 1.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, value);
    return buffer;
}

}  // namespace golden
