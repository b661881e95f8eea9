#include "flow/counter_toggle_button.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "flow/counter_pair.h"

namespace moonshift {

void CounterToggleButton::fields(engine::FieldVisitor& v) {
    Button::fields(v);
    v.field("pair", pair);
}

void CounterToggleButton::onTap() {
    // The routine runs on the button; the pair it slides is the button's own group.
    if (CounterPair* group = pair.get()) scene().startRoutine(object(), group->buttonClicked());
}

}  // namespace moonshift
