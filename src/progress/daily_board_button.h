// The star map menu's button to today's board: a tap opens the board of the day; a badge on it shows
// once today's has been solved, and goes again when the day changes.
#pragma once

#include "engine/scene/ref.h"
#include "game/calendar.h"
#include "game/listeners.h"
#include "ui/button.h"

namespace moonshift {

class DailyBoardButton : public Button {
public:
    MOONSHIFT_COMPONENT(DailyBoardButton)
    void fields(engine::FieldVisitor& v) override;
    void start() override;   // hears the records and the erase, and shows today's state
    void update() override;  // a new day shows at once
    void onTap() override;

    engine::Ref<engine::Object> solvedBadge;  // shown while today's board is solved

    bool showsSolved() const { return solved_; }

private:
    void refresh();

    game::Date shownDay_;
    bool solved_ = false;
    game::Subscription recorded_, erased_;
};

}  // namespace moonshift
