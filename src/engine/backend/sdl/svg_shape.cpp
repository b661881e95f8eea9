/*
 * Finds an SVG's pixel size by scanning its root tag alone, without building a document. svgShape
 * skips the prolog, checks that the first element is named svg, cuts out the tag's attribute text
 * and looks up width, height and viewBox in it. Absolute lengths win; the viewBox fills in
 * whichever is lacking. The scanning helpers work on views into the caller's text and report
 * unusable input as nothing.
 */
#include "engine/backend/sdl/svg_shape.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine::sdl {

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Skips the prolog (XML declaration, comments, doctype) to the root element's tag; npos when none.
std::size_t rootTag(std::string_view s) {
    std::size_t i = 0;
    while (true) {
        i = s.find('<', i);
        if (i == std::string_view::npos) return i;
        if (s.substr(i, 4) == "<!--") {
            // A comment may hold '>' itself, so only its full end mark closes it.
            const std::size_t end = s.find("-->", i + 4);
            if (end == std::string_view::npos) return end;
            i = end + 3;
        } else if (s.substr(i, 2) == "<?" || s.substr(i, 2) == "<!") {
            const std::size_t end = s.find('>', i);
            if (end == std::string_view::npos) return end;
            i = end + 1;
        } else {
            return i;
        }
    }
}

// The value of attribute `name` in the tag's attribute text, unquoted; nothing when absent.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    std::size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && space(tag[i])) ++i;
        const std::size_t nameStart = i;
        while (i < tag.size() && !space(tag[i]) && tag[i] != '=') ++i;
        const std::string_view found = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && space(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') {
            if (found.empty()) return std::nullopt;
            continue;  // an attribute without a value (not XML, but harmless)
        }
        ++i;
        while (i < tag.size() && space(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const char quote = tag[i++];
        const std::size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) return std::nullopt;
        // Whole names are compared while stepping from attribute to attribute, so stroke-width is
        // not taken for width, nor is text inside another attribute's value.
        if (found == name) return tag.substr(i, end - i);
        i = end + 1;
    }
    return std::nullopt;
}

// A length in pixels; nothing when it is not a plain number with an absolute unit.
std::optional<float> length(std::string_view text) {
    // strtod needs a terminating zero, which a view does not promise.
    const std::string s(text);
    const char* begin = s.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    if (end == begin) return std::nullopt;
    std::string unit(end);
    while (!unit.empty() && space(unit.back())) unit.pop_back();
    // Units become pixels at 96 per inch: 72pt and 25.4mm both give 96. em and % are refused,
    // which leaves the caller to use the viewBox.
    double perUnit = 0;
    if (unit.empty() || unit == "px") perUnit = 1;
    else if (unit == "pt") perUnit = 96.0 / 72;
    else if (unit == "pc") perUnit = 16;
    else if (unit == "mm") perUnit = 96 / 25.4;
    else if (unit == "cm") perUnit = 96 / 2.54;
    else if (unit == "in") perUnit = 96;
    else return std::nullopt;
    const double px = v * perUnit;
    // Written as a negation so that NaN fails too; strtod also accepts "inf" and "nan".
    if (!(px > 0) || !std::isfinite(px) || px > 1e6) return std::nullopt;
    return static_cast<float>(px);
}

// The viewBox's width and height; nothing unless it holds four numbers with a positive size.
std::optional<SvgShape> viewBox(std::string_view text) {
    const std::string s(text);
    const char* p = s.c_str();
    double v[4];
    // The order is left, top, width, height, split by spaces or commas; a negative left or top is
    // fine, as just the last two are checked.
    for (double& x : v) {
        while (*p && (space(*p) || *p == ',')) ++p;
        char* end = nullptr;
        x = std::strtod(p, &end);
        if (end == p) return std::nullopt;
        p = end;
    }
    while (*p && space(*p)) ++p;
    // Text left after the fourth number voids the whole viewBox.
    if (*p) return std::nullopt;
    if (!(v[2] > 0 && v[3] > 0) || !std::isfinite(v[2]) || !std::isfinite(v[3]) || v[2] > 1e6 || v[3] > 1e6)
        return std::nullopt;
    return SvgShape{static_cast<float>(v[2]), static_cast<float>(v[3])};
}

}  // namespace

std::optional<SvgShape> svgShape(std::string_view svg) {
    const std::size_t open = rootTag(svg);
    if (open == std::string_view::npos) return std::nullopt;
    std::size_t i = open + 1;
    std::size_t nameEnd = i;
    while (nameEnd < svg.size() && !space(svg[nameEnd]) && svg[nameEnd] != '>' && svg[nameEnd] != '/') ++nameEnd;
    if (svg.substr(i, nameEnd - i) != "svg") return std::nullopt;
    // The tag ends at the first '>' outside quotes.
    std::size_t end = nameEnd;
    // An attribute value may contain '>', so the open quote is tracked; the other kind of quote
    // inside it is ignored.
    char quote = 0;
    for (; end < svg.size(); ++end) {
        const char c = svg[end];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
    }
    if (end >= svg.size()) return std::nullopt;
    std::string_view tag = svg.substr(nameEnd, end - nameEnd);
    // A self-closed root leaves its slash at the end of the attribute text.
    if (!tag.empty() && tag.back() == '/') tag.remove_suffix(1);

    // Zero where an attribute is missing or not an absolute length.
    const auto w = attribute(tag, "width"), h = attribute(tag, "height");
    const float width = w ? length(*w).value_or(0.0f) : 0.0f;
    const float height = h ? length(*h).value_or(0.0f) : 0.0f;
    // With both lengths given the viewBox is not read, even if its proportions differ.
    if (width > 0 && height > 0) return SvgShape{width, height};
    const auto vb = attribute(tag, "viewBox");
    const std::optional<SvgShape> box = vb ? viewBox(*vb) : std::nullopt;
    if (!box) return std::nullopt;
    // Width 200 with a viewBox of 100 by 50 gives 200 by 100.
    if (width > 0) return SvgShape{width, width * box->height / box->width};
    if (height > 0) return SvgShape{height * box->width / box->height, height};
    return box;
}

}  // namespace engine::sdl
