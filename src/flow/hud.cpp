/*
 * Puts a level's counters on screen and holds its awards panel, one at a time. Showing starts by
 * hiding and spawning starts by removing, so nothing from an earlier call stays behind. The
 * counters and the panel are reached through references tested at use, so a missing one is
 * skipped.
 */
#include "flow/hud.h"

#include <string>

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_data_error.h"
#include "engine/scene/template.h"
#include "flow/awards_panel.h"
#include "flow/counter.h"
#include "flow/counter_pair.h"

namespace moonshift {

void Hud::fields(engine::FieldVisitor& v) {
    v.field("counterPair", counterPair);
    v.field("counters", counters);
    v.field("awardsPanelTemplate", awardsPanelTemplate);
}

void Hud::awake() {
    scene().services().provide<Hud>(*this);
    // Templates are checked when the scene is loaded, not when a level ends.
    if (awardsPanelTemplate && !awardsPanelTemplate.prototype<AwardsPanel>())
        throw engine::SceneDataError("(scene)", "Hud of \"" + object().name + "\".awardsPanelTemplate",
                                     "the template \"" + awardsPanelTemplate.name() + "\" has no AwardsPanel");
}

void Hud::hideCounters() {
    if (CounterPair* pair = counterPair.get()) pair->object().setActive(false);
    // The stand-alone counters go too: a level that showed them must not leave them standing over
    // the next level's pair.
    for (const auto& ref : counters)
        if (Counter* counter = ref.get()) counter->object().setActive(false);
}

// An active counter under an inactive parent does not count as shown.
bool Hud::countersShown() const {
    if (const CounterPair* pair = counterPair.get(); pair && pair->object().activeInHierarchy()) return true;
    for (const auto& ref : counters)
        if (const Counter* counter = ref.get(); counter && counter->object().activeInHierarchy()) return true;
    return false;
}

void Hud::showCounters(CounterType shown, engine::Color color, bool withScore) {
    hideCounters();
    // A slot past the end of the list or with an empty reference is skipped: with two counters
    // listed, StepsAndScore with a score shows slot 0 and nothing for slot 2.
    auto standAlone = [&](std::size_t i) {
        Counter* counter = i < counters.size() ? counters[i].get() : nullptr;
        if (!counter) return;
        counter->object().setActive(true);
        counter->enable(color);
    };
    switch (shown) {
        // withScore is not read for the pair.
        case CounterType::Both:
            if (CounterPair* pair = counterPair.get()) {
                pair->object().setActive(true);
                pair->enableCounters(color);
            }
            break;
        case CounterType::TimeAndScore:
            if (withScore) standAlone(0);
            standAlone(1);
            break;
        case CounterType::StepsAndScore:
            if (withScore) standAlone(0);
            standAlone(2);
            break;
        case CounterType::None: break;
    }
}

// The old panel goes even when there is no template to build a new one from, so null also means
// that none is left.
AwardsPanel* Hud::spawnAwardsPanel(engine::Object* level) {
    removeAwardsPanel();
    if (!awardsPanelTemplate) return nullptr;
    engine::Object& panel = engine::instantiate(scene(), awardsPanelTemplate);
    if (level) panel.setParent(level, false);
    // Set after the parenting, so the -15 in z is measured from the level.
    panel.localPosition = {0, 0, -15};
    awardsPanel_ = panel.getComponent<AwardsPanel>();
    return awardsPanel_.get();
}

void Hud::removeAwardsPanel() {
    if (AwardsPanel* old = awardsPanel_.get()) old->object().destroy();
    // Emptied here, so awardsPanel() returns null from now on, whenever the destroyed object
    // really goes.
    awardsPanel_.reset();
}

}  // namespace moonshift
