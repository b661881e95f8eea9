/*
 * Decides which counters of a level are visible and holds the one awards panel at a time, serving
 * other code as a scene service once awake() has run. Showing begins with hiding, so only the
 * latest choice stands. Visibility has two separate tracks: showCounters and hideCounters switch
 * whole objects active or inactive, while coverCounters switches single components off and
 * remembers them. Covering therefore leaves the active state alone.
 */
#include "flow/hud.h"

#include <string>

#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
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

// Reads the active state of the objects, parents included, and not their components: counters
// under coverCounters(true) still count as shown.
bool Hud::countersShown() const {
    if (const CounterPair* pair = counterPair.get(); pair && pair->object().activeInHierarchy()) return true;
    for (const auto& ref : counters)
        if (const Counter* counter = ref.get(); counter && counter->object().activeInHierarchy()) return true;
    return false;
}

void Hud::showCounters(CounterType shown, engine::Color color, bool withScore) {
    hideCounters();
    auto standAlone = [&](std::size_t i) {
        // An index past the end of the list and an empty ref both end as null and show nothing:
        // with two entries, a request for index 2 returns here.
        Counter* counter = i < counters.size() ? counters[i].get() : nullptr;
        if (!counter) return;
        counter->object().setActive(true);
        counter->enable(color);
    };
    switch (shown) {
        case CounterType::Both:
            if (CounterPair* pair = counterPair.get()) {
                pair->object().setActive(true);
                pair->enableCounters(color);
            }
            break;
        case CounterType::TimeAndScore:
            // The score stands at index 0 for both kinds. With withScore false, TimeAndScore
            // switches on counters[1] alone.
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

void Hud::coverCounters(bool covered) {
    // Restoring comes first even when covering again. A second call with true would otherwise skip
    // the components that are already off, and with the list cleared nothing would switch them on
    // again.
    for (const auto& ref : covered_)
        if (engine::Component* c = ref.get()) c->enabled = true;
    covered_.clear();
    if (!covered) return;
    std::vector<engine::Object*> roots;
    if (CounterPair* pair = counterPair.get()) roots.push_back(&pair->object());
    for (const auto& ref : counters)
        if (Counter* counter = ref.get()) roots.push_back(&counter->object());
    for (engine::Object* root : roots) {
        const auto hide = [this](engine::Component& c) {
            // A component that was already off is not recorded, so uncovering does not switch on
            // what was hidden for another reason.
            if (!c.enabled) return;
            c.enabled = false;
            covered_.emplace_back(&c);
        };
        for (auto* sprite : root->getComponentsInChildren<engine::SpriteRenderer>(true)) hide(*sprite);
        for (auto* text : root->getComponentsInChildren<engine::TextRenderer>(true)) hide(*text);
        for (auto* collider : root->getComponentsInChildren<engine::Collider>(true)) hide(*collider);
    }
}

AwardsPanel* Hud::spawnAwardsPanel(engine::Object* level) {
    removeAwardsPanel();
    if (!awardsPanelTemplate) return nullptr;
    engine::Object& panel = engine::instantiate(scene(), awardsPanelTemplate);
    if (level) panel.setParent(level, false);
    // Set after the parent, so the offset is measured from the level: 15 units along negative z
    // from its origin.
    panel.localPosition = {0, 0, -15};
    awardsPanel_ = panel.getComponent<AwardsPanel>();
    return awardsPanel_.get();
}

void Hud::removeAwardsPanel() {
    if (AwardsPanel* old = awardsPanel_.get()) old->object().destroy();
    // Cleared at once, so awardsPanel() gives null from here on, whenever the destroyed object
    // really goes.
    awardsPanel_.reset();
}

}  // namespace moonshift
