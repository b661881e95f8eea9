/*
 * Turns a failed routine into a panel the player can read and leave. The component registers
 * itself as the scene's failure handler and hides its content; a reported failure fills the detail
 * text, puts the content before a camera and activates it. The button's tap hides it again and
 * runs `wayOn` or starts the game over. No flag is kept: whether the notice is up is read from the
 * content's active state.
 */
#include "flow/fault_notice.h"

#include "engine/input/camera.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_data_error.h"
#include "engine/scene/template.h"
#include "flow/game_start.h"
#include "flow/start_script.h"

namespace moonshift {

namespace {

// Word by word into lines of about `length` bytes; a word longer than that (a path) gets a line of
// its own, which the text's width limit shrinks to fit.
std::vector<std::string> wrap(const std::string& text, std::size_t length) {
    // With length 5, "ab cd efg" gives "ab cd" (2 + 1 + 2 is not over 5) and then "efg" (5 + 1 + 3
    // is).
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find_first_of(" \n", at);
        const std::size_t end = space == std::string::npos ? text.size() : space;
        const std::string word = text.substr(at, end - at);
        // The 1 is the joining space. The check for an empty line keeps an overlong word from
        // pushing a blank line ahead of itself.
        if (!line.empty() && line.size() + 1 + word.size() > length) {
            lines.push_back(line);
            line.clear();
        }
        // Two separators in a row give an empty word, so runs of spaces collapse and blank lines
        // vanish.
        if (!word.empty()) line += (line.empty() ? "" : " ") + word;
        if (space != std::string::npos && text[space] == '\n' && !line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        // After the last word `end` is the text's size, so this steps past it and ends the loop.
        at = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

void FaultNotice::fields(engine::FieldVisitor& v) {
    v.field("content", content);
    v.field("detail", detail);
    v.field("ownCamera", ownCamera);
    v.field("lineLength", lineLength);
    v.field("maxLines", maxLines);
}

void FaultNotice::awake() {
    scene().services().provide<engine::RoutineFailureHandler>(*this);
    if (engine::Object* shown = content.get()) shown->setActive(false);
    if (engine::Object* camera = ownCamera.get()) camera->setActive(false);
}

std::vector<std::string> FaultNotice::detailLines(const std::exception_ptr& error, const std::string& message,
                                                  int lineLength, int maxLines) {
    std::vector<std::string> lines;
    std::string fault = message;
    try {
        // Rethrowing is how the type behind an exception_ptr is found; with a null `error` the
        // plain message stands.
        if (error) std::rethrow_exception(error);
    } catch (const engine::SceneDataError& e) {
        // The file is not wrapped, so its path stays whole on the first line.
        lines.push_back(e.file());
        fault = e.fault();
    } catch (...) {
        // Any other error says what it is in its message.
    }
    // The floor of 8 also keeps a negative length from turning into a huge unsigned one.
    for (std::string& line : wrap(fault, static_cast<std::size_t>(lineLength > 8 ? lineLength : 8)))
        lines.push_back(std::move(line));
    const std::size_t most = static_cast<std::size_t>(maxLines > 1 ? maxLines : 1);
    if (lines.size() > most) {
        // The file's line counts too: with 6 allowed, a file and 7 fault lines become the file and
        // 5 fault lines, the last marked as cut.
        lines.resize(most);
        lines.back() += " ...";
    }
    return lines;
}

void FaultNotice::routineFailed(const engine::RoutineFailure& failure) {
    engine::Object* shown = content.get();
    if (!shown) return;
    if (engine::TextRenderer* text = detail.get()) {
        text->text.clear();
        for (const std::string& line : detailLines(failure.error, failure.message, lineLength, maxLines))
            text->text += (text->text.empty() ? "" : "\n") + line;
    }
    // In front of whatever the camera shows now, and riding on it; with no camera yet, on its own.
    if (engine::Camera* camera = scene().mainCamera()) {
        // Saved and written back around the change of parent, so the content keeps its offset, now
        // measured from the camera.
        const engine::Vec3 local = shown->localPosition;
        shown->setParent(&camera->object(), false);
        shown->localPosition = local;
    } else if (engine::Object* own = ownCamera.get()) {
        own->setActive(true);
    }
    shown->setActive(true);
}

bool FaultNotice::showing() const {
    const engine::Object* shown = content.get();
    return shown && shown->activeInHierarchy();
}

void FaultNotice::goOn() {
    // A second tap finds the content hidden and does nothing, so the way on is taken once per
    // showing.
    if (!showing()) return;
    content->setActive(false);
    if (wayOn) wayOn();
    else startOver();
}

void FaultNotice::startOver() {
    engine::Scene& here = scene();
    engine::TemplateLibrary* library = here.templates();
    if (!library) return;
    // Read before the scene is emptied, because the StartScript that holds it goes as well; it
    // stays unset when there is none.
    std::optional<int> language;
    if (const StartScript* start = here.findComponent<StartScript>()) language = start->startLanguage;
    // Everything goes, this notice too; progress lives in the store, so nothing earned is lost.
    here.destroyMadeSince(0);
    // Only locals are used from here on, since this component has been destroyed with the rest. No
    // board code is passed, so the restart does not reopen a board.
    startGame(here, *library, language);
}

void FaultNoticeButton::fields(engine::FieldVisitor& v) {
    Button::fields(v);
    v.field("notice", notice);
}

void FaultNoticeButton::onTap() {
    if (FaultNotice* shown = notice.get()) shown->goOn();
}

}  // namespace moonshift
