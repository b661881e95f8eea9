/*
 * Resolves a font entry to a readable file and face, trying the listed paths before fontconfig,
 * and throws with the list of attempts when neither works. Fontconfig tends to answer with its
 * closest font, so a match is kept only if one of its family names equals the requested one. The
 * fontconfig configuration is loaded by the first lookup that needs it and lives as long as the
 * locator.
 */
#include "engine/backend/sdl/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

namespace engine::sdl {

namespace {

bool sameFamily(const std::string& a, const std::string& b) {
    // The sizes must agree first, because equal reads as many characters from b as a has. The
    // casts keep bytes above 127 from reaching tolower as negative values, which is undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool readableFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

struct FontLocator::FontconfigState {
    FcConfig* config = nullptr;
};

FontLocator::FontLocator() = default;

FontLocator::~FontLocator() {
    if (fontconfig_) {
        if (fontconfig_->config) FcConfigDestroy(fontconfig_->config);
        delete fontconfig_;
    }
}

std::string FontLocator::matchFontconfig(const std::string& pattern, std::string& matched, int* faceIndex) {
    matched.clear();
    if (!fontconfig_) {
        // The state is kept even when loading fails, so a null config is remembered and later
        // calls return at once.
        fontconfig_ = new FontconfigState;
        fontconfig_->config = FcInitLoadConfigAndFonts();
    }
    if (!fontconfig_->config) return "";
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!wanted) return "";
    // Read before the substitutions below, which can add other families to the pattern, and copied
    // into a string because the pointer belongs to the pattern that is destroyed later.
    FcChar8* wantedFamily = nullptr;
    std::string family;
    if (FcPatternGetString(wanted, FC_FAMILY, 0, &wantedFamily) == FcResultMatch)
        family = reinterpret_cast<const char*>(wantedFamily);
    FcConfigSubstitute(fontconfig_->config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(fontconfig_->config, wanted, &result);
    FcPatternDestroy(wanted);
    if (!match) return "";
    std::string file;
    // A pattern without a family, such as ":bold", accepts whichever font is matched.
    bool familyMatches = family.empty();
    FcChar8* value = nullptr;
    // A font can carry several family names, for instance in different languages, and a match on
    // any of them will do; the first is the one reported.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        const std::string offered = reinterpret_cast<const char*>(value);
        if (i == 0) matched = offered;
        familyMatches = familyMatches || sameFamily(offered, family);
    }
    if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
        file = reinterpret_cast<const char*>(value);
        // Emptied on success, so a name left in matched tells the caller that an offer was turned
        // down.
        matched.clear();
        int index = 0;
        if (faceIndex) *faceIndex = FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch ? index : 0;
    }
    FcPatternDestroy(match);
    return file;
}

FontLocation FontLocator::locate(const FontEntry& font) {
    for (const std::string& path : font.files)
        if (readableFile(path)) return {path, "fixed path", font.faceIndex};
    std::string tried;
    for (const std::string& path : font.files) tried += (tried.empty() ? "" : ", ") + path;
    if (!font.fontconfig.empty()) {
        std::string offered;
        int index = 0;
        const std::string file = matchFontconfig(font.fontconfig, offered, &index);
        // The face index comes from fontconfig here; the entry's own faceIndex applies only to its
        // fixed paths.
        if (!file.empty() && readableFile(file)) return {file, "fontconfig", index};
        tried += (tried.empty() ? "" : ", ") + std::string("fontconfig \"") + font.fontconfig + "\"";
        if (!offered.empty()) tried += " (offered \"" + offered + "\" instead)";
    }
    std::string message = "font \"" + font.name + "\" not found; tried " + tried;
    if (!font.package.empty()) message += "; install the Debian package " + font.package;
    throw std::runtime_error(message);
}

}  // namespace engine::sdl
