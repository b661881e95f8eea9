// The heads-up display of a level: its counters and the awards panel of a solved level.
#pragma once

#include <vector>

#include "board/level_parameters.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"

namespace moonshift {

class AwardsPanel;
class Counter;
class CounterPair;

// A scene service.
class Hud : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Hud)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // serves as the HUD; checks the panel's template

    // Shows exactly the counters of a level: whatever another level showed is hidden first. Only a
    // level of a mode has a score; without one the score kinds show their other counter alone.
    void showCounters(CounterType counters, engine::Color color, bool withScore = true);
    void hideCounters();         // the counter pair and the stand-alone counters
    bool countersShown() const;  // the pair or a stand-alone counter is on screen
    // While the level's menu is open its page is the screen: the counters are not drawn and their
    // button takes no tap (shown or slid away, they would stand in or over the page), and they come
    // back as they were when it closes.
    void coverCounters(bool covered);

    // A fresh awards panel under `level` (the one before goes); null without a template.
    AwardsPanel* spawnAwardsPanel(engine::Object* level);
    void removeAwardsPanel();
    AwardsPanel* awardsPanel() const { return awardsPanel_.get(); }

    engine::Ref<CounterPair> counterPair;
    std::vector<engine::Ref<Counter>> counters;  // stand-alone: 0 score, 1 time, 2 steps
    engine::TemplateRef awardsPanelTemplate;

private:
    engine::Ref<AwardsPanel> awardsPanel_;
    std::vector<engine::Ref<engine::Component>> covered_;  // what coverCounters switched off
};

}  // namespace moonshift
