// Arabic shaping without FriBiDi (the browser build has no system libraries): the joining of the
// Arabic letters into their presentation forms, the lam-alef ligatures, and the bidirectional
// order of a right-to-left line with Latin words and numbers in it, as the game's texts need it.
#include <algorithm>
#include <vector>

#include "engine/platform/text_shaper.h"
#include "engine/platform/text_shaper_lines.h"
#include "engine/platform/utf8.h"

namespace engine {

namespace {

// Isolated, final, initial, medial form of U+0621..U+064A (0: the letter has no such form).
struct Forms {
    char32_t isolated, final, initial, medial;
};

constexpr char32_t kFirstLetter = 0x0621, kLastLetter = 0x064A;
constexpr Forms kForms[] = {
    {0xFE80, 0, 0, 0},                 // hamza
    {0xFE81, 0xFE82, 0, 0},            // alef with madda
    {0xFE83, 0xFE84, 0, 0},            // alef with hamza above
    {0xFE85, 0xFE86, 0, 0},            // waw with hamza
    {0xFE87, 0xFE88, 0, 0},            // alef with hamza below
    {0xFE89, 0xFE8A, 0xFE8B, 0xFE8C},  // yeh with hamza
    {0xFE8D, 0xFE8E, 0, 0},            // alef
    {0xFE8F, 0xFE90, 0xFE91, 0xFE92},  // beh
    {0xFE93, 0xFE94, 0, 0},            // teh marbuta
    {0xFE95, 0xFE96, 0xFE97, 0xFE98},  // teh
    {0xFE99, 0xFE9A, 0xFE9B, 0xFE9C},  // theh
    {0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0},  // jeem
    {0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4},  // hah
    {0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8},  // khah
    {0xFEA9, 0xFEAA, 0, 0},            // dal
    {0xFEAB, 0xFEAC, 0, 0},            // thal
    {0xFEAD, 0xFEAE, 0, 0},            // reh
    {0xFEAF, 0xFEB0, 0, 0},            // zain
    {0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4},  // seen
    {0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8},  // sheen
    {0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC},  // sad
    {0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0},  // dad
    {0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4},  // tah
    {0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8},  // zah
    {0xFEC9, 0xFECA, 0xFECB, 0xFECC},  // ain
    {0xFECD, 0xFECE, 0xFECF, 0xFED0},  // ghain
    {0, 0, 0, 0},                      // U+063B..U+063F: not in use
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {0, 0, 0, 0},                      // tatweel (joins both ways, keeps its one form)
    {0xFED1, 0xFED2, 0xFED3, 0xFED4},  // feh
    {0xFED5, 0xFED6, 0xFED7, 0xFED8},  // qaf
    {0xFED9, 0xFEDA, 0xFEDB, 0xFEDC},  // kaf
    {0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0},  // lam
    {0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4},  // meem
    {0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8},  // noon
    {0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC},  // heh
    {0xFEED, 0xFEEE, 0, 0},            // waw
    {0xFEEF, 0xFEF0, 0, 0},            // alef maksura
    {0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4},  // yeh
};
static_assert(sizeof kForms / sizeof kForms[0] == kLastLetter - kFirstLetter + 1);

constexpr char32_t kTatweel = 0x0640, kLam = 0x0644;

const Forms* formsOf(char32_t c) {
    if (c < kFirstLetter || c > kLastLetter) return nullptr;
    const Forms& f = kForms[c - kFirstLetter];
    return f.isolated ? &f : nullptr;
}

bool joinsOnward(char32_t c) {
    const Forms* f = formsOf(c);
    return c == kTatweel || (f && f->initial);
}
bool joinsBack(char32_t c) { return c == kTatweel || formsOf(c) != nullptr; }

// Lam followed by one of these makes one ligature: isolated, final.
bool lamAlef(char32_t alef, char32_t& isolated, char32_t& final) {
    switch (alef) {
        case 0x0622: isolated = 0xFEF5; break;
        case 0x0623: isolated = 0xFEF7; break;
        case 0x0625: isolated = 0xFEF9; break;
        case 0x0627: isolated = 0xFEFB; break;
        default: return false;
    }
    final = isolated + 1;
    return true;
}

enum class Dir { Left, Right, European, ArabicNumber, Mark, Neutral };

Dir dirOf(char32_t c) {
    if (c >= U'0' && c <= U'9') return Dir::European;
    if (c >= 0x06F0 && c <= 0x06F9) return Dir::European;
    if (c >= 0x0660 && c <= 0x0669) return Dir::ArabicNumber;
    if (shaping::isHaraka(c)) return Dir::Mark;
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC)) return Dir::Right;
    if (c == 0xFEFF || c == 0x200B || c == 0x200C || c == 0x200D) return Dir::Neutral;
    if (c < 0x80) {
        const bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
        return letter ? Dir::Left : Dir::Neutral;
    }
    // Spaces, punctuation and symbols above ASCII that a game text meets; every other letter
    // (Latin, Greek, Cyrillic, CJK, ...) reads left to right.
    if ((c >= 0x00A0 && c <= 0x00BF) || c == 0x00D7 || c == 0x00F7 || (c >= 0x2000 && c <= 0x2BFF) ||
        (c >= 0x3000 && c <= 0x3003) || c == 0xFFFD)
        return Dir::Neutral;
    return Dir::Left;
}

char32_t mirrored(char32_t c) {
    switch (c) {
        case U'(': return U')';
        case U')': return U'(';
        case U'[': return U']';
        case U']': return U'[';
        case U'{': return U'}';
        case U'}': return U'{';
        case U'<': return U'>';
        case U'>': return U'<';
        case 0x00AB: return 0x00BB;
        case 0x00BB: return 0x00AB;
        default: return c;
    }
}

// The letters joined, in reading order; marks are passed over when deciding how letters join.
std::u32string join(const std::u32string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto neighbour = [&](std::size_t from, int step) -> char32_t {
        for (auto i = static_cast<long>(from) + step; i >= 0 && i < static_cast<long>(text.size()); i += step)
            if (!shaping::isHaraka(text[static_cast<std::size_t>(i)])) return text[static_cast<std::size_t>(i)];
        return 0;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const Forms* f = formsOf(c);
        if (!f) {
            out.push_back(c);
            continue;
        }
        const bool back = joinsOnward(neighbour(i, -1));
        if (c == kLam) {
            std::size_t next = i + 1;
            while (next < text.size() && shaping::isHaraka(text[next])) ++next;
            char32_t isolated = 0, final = 0;
            if (next < text.size() && lamAlef(text[next], isolated, final)) {
                out.push_back(back ? final : isolated);
                out.append(text, i + 1, next - i - 1);  // marks between them follow the ligature
                i = next;
                continue;
            }
        }
        const bool onward = f->initial && joinsBack(neighbour(i, +1));
        if (back && onward) out.push_back(f->medial);
        else if (back) out.push_back(f->final ? f->final : f->isolated);
        else if (onward) out.push_back(f->initial);
        else out.push_back(f->isolated);
    }
    return out;
}

// A right-to-left line as seen: right-to-left runs reversed, words and numbers that read left to
// right kept in their order, marks after their letter, brackets mirrored.
std::u32string toVisual(const std::u32string& line) {
    const std::size_t n = line.size();
    std::vector<Dir> dirs(n);
    for (std::size_t i = 0; i < n; ++i) dirs[i] = dirOf(line[i]);
    // A mark takes the direction of what it stands on; a separator between digits joins the number.
    for (std::size_t i = 0; i < n; ++i) {
        if (dirs[i] == Dir::Mark) dirs[i] = i > 0 ? dirs[i - 1] : Dir::Right;
        const char32_t c = line[i];
        const bool separator = c == U'.' || c == U',' || c == U':' || c == U'/';
        if (separator && i > 0 && i + 1 < n && dirs[i - 1] == Dir::European && dirOf(line[i + 1]) == Dir::European)
            dirs[i] = Dir::European;
    }
    // Digits after Latin text belong to it; elsewhere they stand as numbers in a right-to-left line.
    std::vector<bool> leftStrong(n, false), strong(n, false);
    bool lastLeft = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (dirs[i] == Dir::Left) lastLeft = true;
        if (dirs[i] == Dir::Right) lastLeft = false;
        strong[i] = dirs[i] != Dir::Neutral;
        leftStrong[i] = dirs[i] == Dir::Left || (dirs[i] == Dir::European && lastLeft);
    }
    // Levels: 1 reads right to left, 2 left to right (Latin and numbers). A run of neutrals reads
    // left to right only between two left-to-right neighbours; the line's ends count as right to left.
    std::vector<int> level(n, 1);
    for (std::size_t i = 0; i < n; ++i) {
        if (strong[i]) {
            level[i] = dirs[i] == Dir::Right ? 1 : 2;
            continue;
        }
        std::size_t end = i;
        while (end < n && !strong[end]) ++end;
        const bool before = i > 0 && leftStrong[i - 1];
        const bool after = end < n && leftStrong[end];
        for (std::size_t k = i; k < end; ++k) level[k] = before && after ? 2 : 1;
        i = end - 1;
    }
    std::u32string visual(line.rbegin(), line.rend());
    std::vector<int> visualLevel(level.rbegin(), level.rend());
    for (std::size_t i = 0; i < n;) {
        std::size_t end = i;
        while (end < n && visualLevel[end] == visualLevel[i]) ++end;
        if (visualLevel[i] == 2) {
            std::reverse(visual.begin() + static_cast<long>(i), visual.begin() + static_cast<long>(end));
        } else {
            for (std::size_t k = i; k < end; ++k) visual[k] = mirrored(visual[k]);
            // Reversed, a letter's marks came before it; they go back after it.
            for (std::size_t k = i; k < end;) {
                std::size_t marks = k;
                while (marks < end && shaping::isHaraka(visual[marks])) ++marks;
                if (marks > k && marks < end) {
                    std::rotate(visual.begin() + static_cast<long>(k), visual.begin() + static_cast<long>(marks),
                                visual.begin() + static_cast<long>(marks + 1));
                    k = marks + 1;
                } else {
                    k = marks + 1;
                }
            }
        }
        i = end;
    }
    return visual;
}

std::u32string shapeLine(const std::u32string& line, const ArabicShapeOptions& options) {
    const std::u32string prepared = shaping::applyOptions(line, options);
    const bool rightToLeft =
        std::any_of(prepared.begin(), prepared.end(), [](char32_t c) { return dirOf(c) == Dir::Right; });
    return rightToLeft ? toVisual(join(prepared)) : prepared;
}

}  // namespace

std::string shapeArabic(const std::string& utf8, const ArabicShapeOptions& options) {
    return shaping::shapeEachLine(utf8, [&](const std::u32string& line) { return shapeLine(line, options); });
}

}  // namespace engine
