#include "flow/ingame_plus_counter.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "flow/gui_counter.h"

void Ingame_PlusCounter::fields(engine::FieldVisitor& v) {
    moonshift::Button::fields(v);
    v.field("GUICounter", GUICounter);
}

void Ingame_PlusCounter::onTap() {
    // The routine runs on the button; the pair it slides is the button's own group.
    if (::GUICounter* group = GUICounter.get()) scene().startRoutine(object(), group->ButtonClicked());
}
