// The notice a player sees when a routine of the game fails, above all when data read after start-up
// turns out bad (a level file changed or deleted while the game ran): what could not be read, and
// a way on to a safe screen. The file and the whole fault are in the log already.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/routine_failure.h"
#include "ui/button.h"

namespace engine {
class TextRenderer;
}

namespace moonshift {

// A scene service (the scene's RoutineFailureHandler) from the start scene.
class FaultNotice : public engine::Component, public engine::RoutineFailureHandler {
public:
    MOONSHIFT_COMPONENT(FaultNotice)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // serves the scene; the content stays hidden until a failure

    engine::Ref<engine::Object> content;       // shown in front of the camera, with a shield for taps
    engine::Ref<engine::TextRenderer> detail;  // which file, and what is wrong with it
    // A camera of the content's own, for a failure before the main scene's camera is there.
    engine::Ref<engine::Object> ownCamera;
    int lineLength = 44;  // the detail is broken into lines of about this many bytes
    int maxLines = 6;

    // What the way-on button does. By default the game starts over from its start scene, which loads
    // the main scene again and opens the star map (the intro on a first start).
    std::function<void()> wayOn;

    void routineFailed(const engine::RoutineFailure& failure) override;
    bool showing() const;
    void goOn();  // the way-on button's tap

    // What the player reads of an error: for bad data the file, then the fault, in short lines.
    static std::vector<std::string> detailLines(const std::exception_ptr& error, const std::string& message,
                                                int lineLength, int maxLines);

private:
    void startOver();
};

class FaultNoticeButton : public Button {
public:
    MOONSHIFT_COMPONENT(FaultNoticeButton)
    void fields(engine::FieldVisitor& v) override;
    void onTap() override;

    engine::Ref<FaultNotice> notice;
};

}  // namespace moonshift
