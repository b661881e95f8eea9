#include "progress/formation_check.h"

#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "progress/game_progress.h"
#include "progress/level_select.h"

void FormationCheck::fields(engine::FieldVisitor& v) {
    v.field("neededLevels", neededLevels);
    v.field("TextObj", TextObj);
    v.field("Name", Name);
    v.field("unlocked", unlocked);
    v.field("GameCenterKey", GameCenterKey);
}

void FormationCheck::CheckFormation() {
    int unfinished = 0;
    for (const auto& ref : neededLevels)
        if (const LevelSelect* level = ref.get(); level && !level->Finished) ++unfinished;
    engine::TextRenderer* label = TextObj.get();
    if (unfinished == 0) {
        if (label) label->text = Name;
        unlocked = true;
        if (GameProgress::instance) GameProgress::instance->ReportAchievment(GameCenterKey);
    } else if (label) {
        // One char, not the literal "?": GCC 12 at -O2 warns falsely (-Wrestrict) on the inlined copy
        // of a short literal into a string that may hold the name.
        label->text = '?';
    }
}
