/*
 * Maps one SDL event at a time onto an input frame, appending pointer events, key names or the
 * quit flag. Mouse and touch share one pointer through two pieces of state: a held mouse button
 * blocks new fingers, and a touching finger blocks mouse presses and moves. Whichever source sent
 * the Down is thus the one whose Up is reported.
 */
#include "engine/backend/sdl/pointer_translator.h"

#include <string>

namespace engine::sdl {

void PointerTranslator::pointer(InputFrame& frame, PointerEvent::Kind kind, Vec2 at) {
    frame.pointer.push_back({kind, at});
}

void PointerTranslator::translate(const SDL_Event& e, InputFrame& frame) {
    switch (e.type) {
        case SDL_QUIT: frame.quit = true; break;
        case SDL_KEYDOWN:
            // A key held with Ctrl (Cmd on a Mac) is named with it: "Ctrl+Z".
            if (!e.key.repeat)
                frame.keys.emplace_back(std::string((e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0 ? "Ctrl+" : "") +
                                        SDL_GetKeyName(e.key.keysym.sym));
            break;
        // SDL also reports touches as mouse events; those are skipped, the finger events count.
        case SDL_MOUSEBUTTONDOWN:
            // A press refused here leaves mouseHeld_ false, so its release is dropped too and no
            // Up arrives without a Down.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_) break;
            mouseHeld_ = true;
            pointer(frame, PointerEvent::Kind::Down,
                    {static_cast<float>(e.button.x) * scale_.x, static_cast<float>(e.button.y) * scale_.y});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
            mouseHeld_ = false;
            pointer(frame, PointerEvent::Kind::Up,
                    {static_cast<float>(e.button.x) * scale_.x, static_cast<float>(e.button.y) * scale_.y});
            break;
        case SDL_MOUSEMOTION:
            // Moves are reported with no button held as well. Window x 100 at a scale of 2 becomes
            // 200.
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
            pointer(frame, PointerEvent::Kind::Move,
                    {static_cast<float>(e.motion.x) * scale_.x, static_cast<float>(e.motion.y) * scale_.y});
            break;
        case SDL_FINGERDOWN:
            // A second finger is ignored until the first lifts. A position of 0.5 across a
            // drawable 540 wide becomes 270.
            if (finger_ || mouseHeld_) break;
            finger_ = e.tfinger.fingerId;
            pointer(frame, PointerEvent::Kind::Down, {e.tfinger.x * drawable_.x, e.tfinger.y * drawable_.y});
            break;
        case SDL_FINGERMOTION:
            // An empty finger_ compares unequal to every id, so the motion of a finger that was
            // never taken is dropped here too.
            if (finger_ != e.tfinger.fingerId) break;
            pointer(frame, PointerEvent::Kind::Move, {e.tfinger.x * drawable_.x, e.tfinger.y * drawable_.y});
            break;
        case SDL_FINGERUP:
            if (finger_ != e.tfinger.fingerId) break;
            finger_.reset();
            pointer(frame, PointerEvent::Kind::Up, {e.tfinger.x * drawable_.x, e.tfinger.y * drawable_.y});
            break;
        default: break;
    }
}

}  // namespace engine::sdl
