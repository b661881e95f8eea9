#include "progress/constellation.h"

#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "progress/level_button.h"
#include "progress/progress_tracker.h"

namespace moonshift {

void Constellation::fields(engine::FieldVisitor& v) {
    v.field("neededLevels", neededLevels);
    v.field("label", label);
    v.field("Name", name);
    v.field("unlocked", unlocked);
    v.field("achievementKey", achievementKey);
}

void Constellation::check() {
    int unfinished = 0;
    for (const auto& ref : neededLevels)
        if (const LevelButton* level = ref.get(); level && !level->finished) ++unfinished;
    engine::TextRenderer* text = label.get();
    if (unfinished == 0) {
        if (text) text->text = name;
        unlocked = true;
        if (ProgressTracker* tracker = scene().service<ProgressTracker>()) tracker->reportAchievement(achievementKey);
    } else if (text) {
        // One char, not the literal "?": GCC 12 at -O2 warns falsely (-Wrestrict) on the inlined copy
        // of a short literal into a string that may hold the name.
        text->text = '?';
    }
}

}  // namespace moonshift
