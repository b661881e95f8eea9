/*
 * Walks an SVG's markup once from '<' to '<', keeping a stack of the elements still open, and
 * stops at the first thing out of place. It checks nesting and completeness alone: attribute
 * syntax and element meaning are not looked at. Comments, CDATA and processing instructions are
 * jumped over before a tag is parsed, as they may contain text that looks like tags.
 */
#include "engine/backend/sdl/svg_whole.h"

#include <vector>

namespace engine::sdl {

namespace {

bool nameChar(char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '>' && c != '/'; }

// Where the markup opened at `from` ends, skipping quoted attribute values; npos when it never does.
std::size_t tagEnd(std::string_view s, std::size_t from) {
    char quote = 0;
    for (std::size_t i = from; i < s.size(); ++i) {
        if (quote) {
            if (s[i] == quote) quote = 0;
        } else if (s[i] == '"' || s[i] == '\'') {
            quote = s[i];
        } else if (s[i] == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string svgFault(std::string_view s) {
    // Innermost last; the names are views into `s`.
    std::vector<std::string_view> open;
    bool sawRoot = false;
    std::size_t i = 0;
    while ((i = s.find('<', i)) != std::string_view::npos) {
        // Moves `i` past the end mark, or leaves it and reports false when the mark is missing.
        const auto skipTo = [&](std::string_view end) {
            const std::size_t at = s.find(end, i);
            if (at == std::string_view::npos) return false;
            i = at + end.size();
            return true;
        };
        if (s.substr(i, 4) == "<!--") {
            if (!skipTo("-->")) return "a comment is never closed (the file is cut short?)";
            continue;
        }
        if (s.substr(i, 9) == "<![CDATA[") {
            if (!skipTo("]]>")) return "a CDATA section is never closed (the file is cut short?)";
            continue;
        }
        if (s.substr(i, 2) == "<?") {
            if (!skipTo("?>")) return "a processing instruction is never closed (the file is cut short?)";
            continue;
        }
        const std::size_t end = tagEnd(s, i + 1);
        if (end == std::string_view::npos) return "a tag is never finished (the file is cut short?)";
        // tagEnd found a '>' at i + 1 or later, so this index is in range.
        if (s[i + 1] == '!') {  // a doctype
            i = end + 1;
            continue;
        }
        const bool closing = s[i + 1] == '/';
        std::size_t nameStart = i + (closing ? 2 : 1), nameEnd = nameStart;
        while (nameEnd < end && nameChar(s[nameEnd])) ++nameEnd;
        const std::string_view name = s.substr(nameStart, nameEnd - nameStart);
        if (name.empty()) return "a tag without a name";
        if (closing) {
            // An svg holding an unclosed g fails here: the stack's top is g when the closing svg
            // arrives.
            if (open.empty() || open.back() != name)
                return "</" + std::string(name) + "> closes " +
                       (open.empty() ? std::string("nothing") : "<" + std::string(open.back()) + ">");
            open.pop_back();
        } else if (s[end - 1] != '/') {
            // The stack empties when the root closes, so opening an element after that starts a
            // second root.
            if (open.empty() && sawRoot) return "a second root element <" + std::string(name) + ">";
            open.push_back(name);
            sawRoot = true;
        } else if (open.empty()) {
            // A self-closed element is complete at once and never goes on the stack.
            sawRoot = true;
        }
        i = end + 1;
    }
    if (!open.empty()) return "<" + std::string(open.back()) + "> is never closed (the file is cut short?)";
    if (!sawRoot) return "no element at all";
    return {};
}

}  // namespace engine::sdl
