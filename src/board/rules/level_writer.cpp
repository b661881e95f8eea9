/*
 * Builds the JSON text of a level piece by piece, so the order of fields and the line breaks are
 * fixed here, and the JSON library is used only to quote strings. levelFileText collects one
 * string per field, leaves out optional ones that carry nothing beyond the defaults, and joins the
 * rest with commas. Each base becomes one line through spotLine, which needs the whole level
 * because connections are held as indices but written as ids.
 */
#include "board/rules/level_writer.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace board {

namespace {

// dump() adds the surrounding quotes and the escapes, and throws on text that is not valid UTF-8.
std::string quoted(const std::string& text) { return nlohmann::json(text).dump(); }

// The fewest decimals that read back as the same float; nine significant digits always do.
std::string number(float value) {
    // The longest fixed form of a float has 39 digits before the point; with sign, point, six
    // decimals and terminator that is 48 characters.
    char text[64];
    for (int decimals = 0; decimals <= 6; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        // For 0.1f the first try prints "0", which reads back as another float; the second prints
        // "0.1" and is returned.
        if (std::strtof(text, nullptr) == value) return text;
    }
    // Reached by values too small for six decimals: 1e-7f would print as 0.000000.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string colorList(const std::vector<ColorType>& colors) {
    std::string out;
    for (ColorType color : colors) out += (out.empty() ? "" : ", ") + quoted(colorName(color));
    return out;
}

std::string spotLine(const LevelData& level, const LevelSpot& spot) {
    std::string line = "{\"id\": " + quoted(spot.id) + ", \"position\": [" + number(spot.x) + ", " + number(spot.y) +
                       "], \"color\": " + quoted(colorName(spot.color));
    if (!spot.linesTo.empty()) {
        std::string targets;
        for (int target : spot.linesTo) {
            // Connections are indices into level.spots, so each is checked before it is used to
            // look up an id.
            if (target < 0 || target >= static_cast<int>(level.spots.size()))
                throw std::invalid_argument("levelFileText: base " + quoted(spot.id) + " connects to no base");
            targets += (targets.empty() ? "" : ", ") + quoted(level.spots[static_cast<std::size_t>(target)].id);
        }
        line += ", \"connectionsToBases\": [" + targets + "]";
    }
    // The move rule pairs colours with connections by index, so both lists are written in their
    // stored order.
    if (!spot.lineColors.empty()) line += ", \"basesColor\": [" + colorList(spot.lineColors) + "]";
    return line + "}";
}

}  // namespace

std::string levelFileText(const LevelData& level) {
    const LevelData defaults;
    std::vector<std::string> fields;
    if (!level.description.empty()) fields.push_back("\"description\": " + quoted(level.description));
    fields.push_back("\"normalLineColor\": " + quoted(colorName(level.normalLineColor)));
    // A flag is written only when true; an absent one reads back the same as long as its default
    // is false.
    const auto flag = [&](const char* key, bool value) {
        if (value) fields.push_back(std::string("\"") + key + "\": true");
    };
    flag("dontRandomize", level.dontRandomize);
    flag("dontSolve", level.dontSolve);
    // With dontSolve set the preset is written even when it equals the default, so such a file
    // states it explicitly.
    if (level.dontSolve || level.stepsRequiredPreset != defaults.stepsRequiredPreset)
        fields.push_back("\"stepsRequiredPreset\": " + std::to_string(level.stepsRequiredPreset));
    flag("isTutorial", level.isTutorial);
    flag("isLastTutorial", level.isLastTutorial);
    if (!level.tutorialSequence.empty()) fields.push_back("\"tutorialSequence\": " + quoted(level.tutorialSequence));
    if (level.solverStateLimit != defaults.solverStateLimit)
        fields.push_back("\"solverStateLimit\": " + std::to_string(level.solverStateLimit));
    flag("expectUnsolvable", level.expectUnsolvable);
    if (level.minMoves != defaults.minMoves) fields.push_back("\"minMoves\": " + std::to_string(level.minMoves));
    if (!level.startLayout.empty()) {
        std::string layout;
        for (std::int32_t index : level.startLayout) layout += (layout.empty() ? "" : ", ") + std::to_string(index);
        fields.push_back("\"ItemLayout\": [" + layout + "]");
    }
    std::string spots = "\"bases\": [";
    for (std::size_t i = 0; i < level.spots.size(); ++i)
        spots += std::string(i == 0 ? "\n" : ",\n") + "    " + spotLine(level, level.spots[i]);
    // A level without spots gives "[]" on one line; otherwise the bracket closes on a line of its
    // own.
    spots += level.spots.empty() ? "]" : "\n  ]";
    fields.push_back(spots);

    std::string text = "{\n";
    // JSON allows no trailing comma, so the last field gets only the line break.
    for (std::size_t i = 0; i < fields.size(); ++i) text += "  " + fields[i] + (i + 1 < fields.size() ? ",\n" : "\n");
    return text + "}\n";
}

}  // namespace board
