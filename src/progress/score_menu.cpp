/*
 * Fills a score panel, shows it and takes it away again after a time. A call to show stores both
 * numbers as text, writes the words, and starts a fade from alpha 0 along with a routine that
 * later fades out and deactivates the object. The counter showing_ numbers the showings, so a
 * routine left from an earlier one ends without touching the newer. The texts go in one fixed
 * order, and looks_ and the word lists share its indexes.
 */
#include "progress/score_menu.h"

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"
#include "game/progress.h"
#include "language/language_manager.h"

namespace moonshift {

void ScoreMenu::fields(engine::FieldVisitor& v) {
    v.field("best", best);
    v.field("current", current);
    v.field("buttons", buttons);
    v.field("furtherTexts", furtherTexts);
    v.field("bestTexts", bestTexts);
    v.field("currentTexts", currentTexts);
    v.field("titleTexts", titleTexts);
    v.field("newBestTexts", newBestTexts);
    v.field("showSeconds", showSeconds);
}

void ScoreMenu::start() {
    std::vector<engine::TextRenderer*> all = {best.get(), current.get()};
    for (const auto& t : furtherTexts) all.push_back(t.get());
    // An empty reference still gets an entry, so that the indexes here match those in showWords.
    for (const engine::TextRenderer* t : all) looks_.push_back(t ? TextLook::of(*t) : TextLook{});
    // The scene's tint is kept at full alpha, because the fades supply the alpha themselves.
    if (const engine::TextRenderer* first = best.get()) colour_ = first->color.withAlpha(1);
    if (LanguageManager* languages = scene().service<LanguageManager>())
        languages->changed.connect(object(), [this](int) { showWords(); });
    if (showing_ == 0) object().setActive(false);
}

void ScoreMenu::showWords() {
    const LanguageManager* languages = scene().service<LanguageManager>();
    const int language = languages ? languages->current() : 0;
    std::vector<engine::TextRenderer*> all = {best.get(), current.get()};
    for (const auto& t : furtherTexts) all.push_back(t.get());
    const std::vector<std::string>* words[] = {&bestTexts, &currentTexts, &titleTexts, &newBestTexts};
    const std::string* values[] = {&bestScore_, &score_, nullptr, nullptr};
    // Only the first four texts have word lists; the others keep the words the scene gave them.
    for (std::size_t i = 0; i < all.size() && i < 4; ++i) {
        engine::TextRenderer* text = all[i];
        if (!text || words[i]->empty()) continue;
        std::string shown = LanguageManager::pick(*words[i], language);
        // The 3 is the length of the marker, and only its first occurrence is replaced: "Best {n}"
        // with a best of 42 becomes "Best 42".
        if (const std::size_t at = shown.find("{n}"); values[i] && at != std::string::npos)
            shown.replace(at, 3, *values[i]);
        // Until start has filled looks_ there is no look to restore, so the text is set plainly.
        if (languages && i < looks_.size()) languages->show(*text, shown, language, looks_[i]);
        else text->text = shown;
    }
}

void ScoreMenu::changeColors(engine::Color c) {
    for (const auto& b : buttons)
        if (engine::SpriteRenderer* s = b.get()) s->color = c;
    for (engine::TextRenderer* t : {best.get(), current.get()})
        if (t) t->color = c;
    for (const auto& t : furtherTexts)
        if (engine::TextRenderer* text = t.get()) text->color = c;
}

void ScoreMenu::fadeTo(float alpha, float seconds) {
    // The callbacks outlive this call, so they hold a Ref and test it instead of using a bare
    // this.
    engine::Ref<ScoreMenu> self(this);
    engine::tween::value(
        object(), [self] { return self ? self->alpha_ : 0.0f; },
        [self](float a) {
            if (!self) return;
            self->alpha_ = a;
            self->changeColors(self->colour_.withAlpha(a));
        },
        alpha, seconds);
}

void ScoreMenu::show(const game::RandomRun& run, int bestScore) {
    // Counted before the object is activated: a start that runs from here on finds a value above 0
    // and leaves the panel active.
    ++showing_;
    object().setActive(true);
    score_ = std::to_string(run.score);
    bestScore_ = std::to_string(bestScore);
    showWords();
    if (furtherTexts.size() > 1)
        if (engine::TextRenderer* note = furtherTexts[1].get()) note->object().setActive(run.isNewBest());
    alpha_ = 0;
    changeColors(colour_.withAlpha(0));
    fadeTo(1, 0.5f);
    scene().startRoutine(object(), stayThenFade(showing_));
}

engine::Routine ScoreMenu::stayThenFade(int showing) {
    engine::Ref<ScoreMenu> self(this);
    co_await engine::wait(showSeconds);
    // With showSeconds at 6 the fade-out begins after 6 s and the object goes inactive at 6.5 s. A
    // new show during either wait changes showing_, and this routine stops.
    if (!self || showing != showing_) co_return;
    fadeTo(0, 0.5f);
    co_await engine::wait(0.5f);
    if (!self || showing != showing_) co_return;
    object().setActive(false);
}

}  // namespace moonshift
