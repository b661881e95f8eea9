/*
 * Fills the status texts from the scene's Level, and goes by the state found at that moment. Level
 * and Palette are looked up afresh on every update, so nothing is cached between levels; with no
 * Level the texts become empty. One colour, taken from the level's line colour, serves all three
 * texts.
 */
#include "board/level_status_text.h"

#include <cmath>
#include <string>

#include "board/level.h"
#include "board/palette.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "game/level_session.h"

namespace moonshift {

void LevelStatusText::fields(engine::FieldVisitor& v) {
    v.field("timeText", timeText);
    v.field("stepsText", stepsText);
    v.field("endText", endText);
    v.field("spentAlpha", spentAlpha);
}

namespace {
// Whole seconds, rounded up, so that 0 shows only once the time has run out.
std::string seconds(float t) { return std::to_string(static_cast<long>(std::ceil(t))); }
}  // namespace

void LevelStatusText::update() {
    const Level* level = scene().service<Level>();
    engine::Color c{1, 1, 1, 1};
    const Palette* palette = scene().service<Palette>();
    // White stays in place when the level or the palette is missing.
    if (level && palette) palette->readableColorOf(level->normalLineColor, c);
    // The budgets follow from the fewest moves, still being searched for.
    const bool searching = level && level->searchingFewestMoves();
    if (auto* t = timeText.get()) {
        t->text = level ? "Time " + (searching ? std::string("\u2013") : seconds(level->currentTime())) : "";
        // Dimming starts strictly below zero: at exactly 0 the text keeps full alpha, while -0.4 s
        // still reads "0" but dimmed.
        t->color = c.withAlpha(level && level->currentTime() < 0 ? spentAlpha : 1);
    }
    if (auto* s = stepsText.get()) {
        s->text = level ? "Steps " + (searching ? std::string("\u2013") : std::to_string(level->currentSteps())) : "";
        s->color = c.withAlpha(level && level->currentSteps() < 0 ? spentAlpha : 1);
    }
    if (auto* e = endText.get()) {
        std::string line;
        if (level && level->hasEnded()) {
            line = "Solved!";
            if (level->timeAwardEarned()) line += "  In time.";
            // The hint remark hangs on this test, so it can appear only when the steps award was
            // missed.
            if (level->stepsAwardEarned()) line += "  In steps.";
            else if (level->session() && level->session()->solvedWithHint()) line += "  A hint helped.";
            line += "\nR: play again";
        }
        e->text = line;
        e->color = c;
    }
}

}  // namespace moonshift
