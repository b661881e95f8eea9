// A short text on the star map when a board asked for by its code cannot be opened: the code is
// damaged, it comes from another version of the game, or no board could be made from it.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace moonshift {

enum class BoardCodeFault { damaged, otherVersion, noBoard };

class BoardCodeNotice : public engine::Component {
public:
    MOONSHIFT_COMPONENT(BoardCodeNotice)
    void fields(engine::FieldVisitor& v) override;
    void start() override;  // nothing shows until a fault is told

    // One text for each fault (each a translated text of its own).
    engine::Ref<engine::Object> damaged;
    engine::Ref<engine::Object> otherVersion;
    engine::Ref<engine::Object> noBoard;
    engine::Ref<engine::Object> backdrop;  // behind whichever text shows, so that it reads over the map
    float seconds = 6;                     // how long a notice stays

    // Shows the fault's text for `seconds`, in place of any shown before.
    void show(BoardCodeFault fault);
    // The fault shown now, if any.
    const engine::Object* shown() const;

private:
    engine::Routine hideLater(int showing);
    int showing_ = 0;
};

}  // namespace moonshift
