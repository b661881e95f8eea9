#include "progress/constellation.h"

#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "progress/progress_tracker.h"
#include "progress/level_button.h"

namespace moonshift {

void Constellation::fields(engine::FieldVisitor& v) {
    v.field("neededLevels", neededLevels);
    v.field("label", label);
    v.field("Name", Name);
    v.field("unlocked", unlocked);
    v.field("achievementKey", achievementKey);
}

void Constellation::check() {
    int unfinished = 0;
    for (const auto& ref : neededLevels)
        if (const LevelButton* level = ref.get(); level && !level->Finished) ++unfinished;
    engine::TextRenderer* text = label.get();
    if (unfinished == 0) {
        if (text) text->text = Name;
        unlocked = true;
        if (ProgressTracker* tracker = scene().service<ProgressTracker>()) tracker->reportAchievement(achievementKey);
    } else if (text) {
        text->text = "?";
    }
}

}  // namespace moonshift
