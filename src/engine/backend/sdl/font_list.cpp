/*
 * Turns a JSON object of named fonts into FontEntry records. readFontList() loads the file, passes
 * its text to parseFontList() and then resolves relative font paths; parseFontList() checks each
 * field while filling the entries and checks the fallback names once all are known. Faults it
 * finds in the entries go through fail(), which throws, so the first one ends the parse and no
 * partial list is returned.
 */
#include "engine/backend/sdl/font_list.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/scene/json_document.h"
#include "engine/scene/scene_data_error.h"

namespace engine::sdl {

namespace {

using nlohmann::json;

// A fault of the list is one of data the start-up needs: refused as scene data is, before any window.
[[noreturn]] void fail(const std::string& source, const std::string& field, const std::string& what) {
    throw engine::SceneDataError(source, field, what);
}

std::vector<std::string> stringList(const json& value, const std::string& source, const std::string& field) {
    if (!value.is_array()) fail(source, field, "must be a list of strings");
    std::vector<std::string> out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The index goes into the field name, so a message can point at, say, "title.files[1]". An
        // empty list is accepted here.
        const std::string at = field + "[" + std::to_string(i) + "]";
        if (!value[i].is_string()) fail(source, at, "must be a string");
        out.push_back(value[i].get<std::string>());
        if (out.back().empty()) fail(source, at, "must not be empty");
    }
    return out;
}

std::string text(const json& value, const std::string& source, const std::string& field) {
    if (!value.is_string()) fail(source, field, "must be a string");
    return value.get<std::string>();
}

int faceIndex(const json& value, const std::string& source, const std::string& field) {
    // The type is tested first, so the reads after it only see integers; 3.0 is a float in JSON
    // terms and is refused. Reading as long long lets a large value be compared before it is
    // narrowed to int.
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 0xFFFF)
        fail(source, field, "must be a whole number from 0 (the face of a font collection)");
    return value.get<int>();
}

}  // namespace

std::vector<FontEntry> parseFontList(const std::string& jsonText, const std::string& source) {
    const json root = engine::parseDataJson(jsonText, source);
    if (!root.is_object()) fail(source, "(top level)", "must be an object of font names");
    if (root.empty()) fail(source, "(top level)", "names no font");
    std::vector<FontEntry> fonts;
    for (const auto& [name, value] : root.items()) {
        if (!value.is_object()) fail(source, name, "must be an object with \"files\" and/or \"fontconfig\"");
        FontEntry f;
        f.name = name;
        for (const auto& [key, field] : value.items()) {
            const std::string at = name + "." + key;
            if (key == "files") f.files = stringList(field, source, at);
            else if (key == "fontconfig") f.fontconfig = text(field, source, at);
            else if (key == "package") f.package = text(field, source, at);
            else if (key == "fallback") f.fallback = stringList(field, source, at);
            else if (key == "faceIndex") f.faceIndex = faceIndex(field, source, at);
            else fail(source, at, "unknown field (expected files, fontconfig, package, fallback, faceIndex)");
        }
        // Fields may come in any order, so this has to wait until all are read. An empty "files"
        // list counts as none.
        if (f.files.empty() && f.fontconfig.empty()) fail(source, name, "needs \"files\" or \"fontconfig\"");
        fonts.push_back(std::move(f));
    }
    // A second pass, because a font may fall back on one that stands later in the list. The font's
    // own name is tested first, since the search below would find it and accept it.
    for (const FontEntry& f : fonts) {
        for (std::size_t i = 0; i < f.fallback.size(); ++i) {
            const std::string at = f.name + ".fallback[" + std::to_string(i) + "]";
            if (f.fallback[i] == f.name) fail(source, at, "a font cannot be its own fallback");
            bool known = false;
            for (const FontEntry& other : fonts) known = known || other.name == f.fallback[i];
            if (!known) fail(source, at, "names no font of this list: \"" + f.fallback[i] + "\"");
        }
    }
    return fonts;
}

std::vector<FontEntry> readFontList(const std::string& path) {
    // Opening the file first gives an unreadable path its own message, before any parsing.
    if (!std::ifstream(path, std::ios::binary)) throw std::runtime_error(path + ": cannot read the fonts list");
    std::vector<FontEntry> fonts = parseFontList(engine::readDataFile(path, path), path);
    // Relative font files live beside the list.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // For a list at "data/fonts.json" the file "a.ttf" becomes "data/a.ttf", so the result does
    // not depend on the list's folder being the working directory. Absolute paths and fontconfig
    // names stay as written.
    for (FontEntry& f : fonts)
        for (std::string& file : f.files)
            if (std::filesystem::path(file).is_relative()) file = (folder / file).string();
    return fonts;
}

}  // namespace engine::sdl
