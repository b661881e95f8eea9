// The start of the game: the start scene loads the main scene on top of itself half a second in,
// then opens the intro on a first start or glides to the star map; wide screens get corner frames.
// A saved game another program holds is waited for before anything is read of it, with a note on
// screen once the wait passes a second.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/splash_screen.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"
#include "engine/time/routine.h"

namespace engine {
class Camera;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace moonshift {

class StartScript : public engine::Component {
public:
    MOONSHIFT_COMPONENT(StartScript)
    void fields(engine::FieldVisitor& v) override;
    void start() override;       // the start routine
    void lateUpdate() override;  // the corners keep to the corners of the view

    // Screens wider than this (width over height) show the corner frames.
    static constexpr float kCornerAspect = 0.54f;

    engine::TemplateRef introTemplate;
    std::vector<engine::Ref<engine::SpriteRenderer>> corners;  // transparent until faded in
    // The start's own view for its first frames (camera, sky, title), given up once the main
    // scene's is there; the title fades as it goes.
    engine::Ref<engine::Camera> startCamera;
    engine::Ref<engine::TextRenderer> title;
    engine::Ref<engine::Object> storeNote;  // "waiting for the saved game"
    std::string mainScene = "scenes/main.json";
    // The platform's splash screen; a test holds it.
    std::function<bool()> splashShowing = engine::splashScreenShowing;
    // The language to start in instead of the stored one (the command line's choice).
    std::optional<int> startLanguage;
    // A generated board's code to open once the star map shows (the command line's, the address's).
    std::string startBoard;

    bool mainLoaded() const { return loaded_; }
    // How long a locked store is waited for before the note shows.
    static constexpr float kStoreNoteAfter = 1.0f;

private:
    engine::Routine run();
    engine::Routine switchToTutorial();
    engine::Routine switchToMain();
    void loadMain();
    engine::Routine leaveStartView();
    void placeCorners();

    bool loaded_ = false;
};

}  // namespace moonshift
