/*
 * Decides from a list of level buttons whether the constellation is complete, and writes either
 * its name or its hidden text into the label. check() counts the levels and keeps the outcome in
 * named_, finished_ and needed_. showLabel() works from those three, so a change of language
 * redraws the label without counting again.
 */
#include "progress/constellation.h"

#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "language/language_manager.h"
#include "progress/level_button.h"
#include "progress/progress_tracker.h"

namespace moonshift {

void Constellation::fields(engine::FieldVisitor& v) {
    v.field("neededLevels", neededLevels);
    v.field("label", label);
    v.formerly("name", "Name");
    v.field("name", name);
    v.field("names", names);
    v.field("hiddenNames", hiddenNames);
    v.field("achievementKey", achievementKey);
}

void Constellation::start() {
    if (LanguageManager* languages = scene().service<LanguageManager>())
        languages->changed.connect(object(), [this](int) { showLabel(); });
}

void Constellation::check() {
    int unfinished = 0;
    for (const auto& ref : neededLevels)
        if (const LevelButton* level = ref.get(); level && !level->finished()) ++unfinished;
    named_ = unfinished == 0;
    needed_ = 0;
    // Empty references are left out of both counts. With seven levels set and five unfinished,
    // needed_ is 7 and finished_ is 7 - 5 = 2, shown as "2/7".
    for (const auto& ref : neededLevels)
        if (ref) ++needed_;
    finished_ = needed_ - unfinished;
    showLabel();
    if (named_) {
        if (ProgressTracker* tracker = scene().service<ProgressTracker>()) tracker->reportAchievement(achievementKey);
    }
}

void Constellation::showLabel() {
    engine::TextRenderer* text = label.get();
    if (!text) return;
    // Kept once, before the first text is set here; read later, it would hold the font of a
    // language already shown.
    if (!lookKept_) {
        look_ = TextLook::of(*text);
        lookKept_ = true;
    }
    const LanguageManager* languages = scene().service<LanguageManager>();
    const int language = languages ? languages->current() : 0;
    std::vector<std::string> named = names;
    // With no list, the single name becomes entry 0, which pick falls back to for a language
    // without an entry.
    if (named.empty()) named.push_back(name);
    std::string shown = LanguageManager::pick(named_ ? named : hiddenNames, language);
    // An unnamed one tells how far it is: its planets finished of all it needs.
    const std::string placeholder = "{n}";
    if (const std::size_t at = shown.find(placeholder); !named_ && at != std::string::npos)
        shown.replace(at, placeholder.size(), std::to_string(finished_) + "/" + std::to_string(needed_));
    if (languages) languages->show(*text, shown, language, look_);
    else text->text = shown;
}

}  // namespace moonshift
