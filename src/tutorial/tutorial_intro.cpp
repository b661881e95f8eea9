#include "tutorial/tutorial_intro.h"

#include <algorithm>

#include "audio/music.h"
#include "bridge/game_host.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"
#include "engine/tween/tweens.h"
#include "game/game.h"
#include "progress/progress_tracker.h"
#include "tutorial/text_sequence.h"
#include "tutorial/tutorial_host.h"

namespace moonshift {

void TutorialIntro::fields(engine::FieldVisitor& v) {
    v.formerly("nextPart", "sequenceNr");
    v.field("nextPart", nextPart);
    v.field("texts", texts);
    v.field("positions", positions);
}

void TutorialIntro::awake() { cameraGroup(); }

void TutorialIntro::start() {
    // The opening text may already be waiting to type (it is enabled in the frame the intro is made).
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (TextSequence* t = texts[i].get(); t && i != 7) t->disable();
}

engine::Object* TutorialIntro::cameraGroup() {
    // The parent of the tagged camera is kept once found; while the reference is empty, each call
    // searches again.
    if (!camGroup)
        if (const engine::Object* cam = scene().findWithTag("MainCamera")) camGroup = cam->parent();
    return camGroup.get();
}

TextSequence* TutorialIntro::text(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < texts.size() ? texts[static_cast<std::size_t>(i)].get() : nullptr;
}

void TutorialIntro::enableText(int i, float delay) {
    TextSequence* t = text(i);
    if (!t) return;
    scene().startRoutine(t->object(), t->enable(delay));
    if (std::find(shown_.begin(), shown_.end(), i) == shown_.end()) shown_.push_back(i);
}

void TutorialIntro::disableText(int i) {
    if (TextSequence* t = text(i)) t->disable();
    std::erase(shown_, i);
}

bool TutorialIntro::finishTyping() {
    // Two texts can type side by side (the rules): one tap finishes both.
    bool finishedOne = false;
    for (const int i : shown_)
        if (TextSequence* t = text(i); t && !t->finished) {
            t->doFinish();
            finishedOne = true;
        }
    return finishedOne;
}

void TutorialIntro::glideTo(float y, float duration) {
    engine::Object* group = cameraGroup();
    if (!group) return;
    // The player's reduced motion: the camera is there at once.
    if (gameOf(scene()).settings().reducedMotion()) {
        scene().tweens().killTweensOf(*group);
        group->localPosition.y = y;
        return;
    }
    engine::tween::moveLocalY(*group, y, duration).setEase(engine::Ease::InOutCubic);
}

void TutorialIntro::startTutorialMusic() {
    if (Music* music = scene().service<Music>()) scene().startRoutine(music->object(), music->startTutorialMusic());
}

engine::Routine TutorialIntro::nextSequence(bool clickedButton) {
    if (clickedButton && finishTyping()) co_return;
    if (clickedButton && waitingForTap_) {
        waitingForTap_ = false;
        co_return;
    }
    if (busy_) co_return;
    busy_ = true;
    const int part = nextPart++;
    // After the last part busy stays set for good: a tap can still finish the last text, nothing else.
    switch (part) {
        case 0: co_await sequence1(); break;
        case 1: co_await sequence2(); break;
        case 2: co_await sequence3(); break;
        case 3: co_await sequence4(); break;
        case 4: co_await sequence5(); break;
        default: break;
    }
}

engine::Routine TutorialIntro::sequence0() {
    engine::Ref<TutorialIntro> self(this);
    enableText(7, 1);
    curText = 7;
    co_await engine::wait(3);
    if (!self) co_return;
    glideTo(-26.3f, 3);
}

engine::Routine TutorialIntro::sequence1() {
    engine::Ref<TutorialIntro> self(this);
    startTutorialMusic();
    glideTo(-19, 3);
    co_await engine::wait(2);
    if (!self) co_return;
    enableText(0, 0);
    curText = 0;
    co_await engine::wait(3);
    if (!self) co_return;
    glideTo(position(0), 7);
    co_await engine::wait(2);
    if (!self) co_return;
    enableText(1, 0);
    enableText(2, 0.55f);
    curText = 2;
    // The rules of the game stay until the player has read them and taps on, in any language and at
    // any reading speed.
    waitingForTap_ = true;
    // By reference: GCC 12 may destroy a co_await's temporaries twice, which a captured Ref would not
    // survive. The routine is the intro's button's, so the frame outlives every call.
    co_await engine::until([&self] { return !self || !self->waitingForTap_; });
    if (!self) co_return;
    disableText(1);
    disableText(2);
    enableText(3, 0.1f);
    curText = 3;
    busy_ = false;
}

engine::Routine TutorialIntro::sequence2() {
    engine::Ref<TutorialIntro> self(this);
    disableText(3);
    co_await engine::wait(0.2f);
    if (!self) co_return;
    enableText(4, 0);
    curText = 4;
    busy_ = false;
}

engine::Routine TutorialIntro::sequence3() {
    engine::Ref<TutorialIntro> self(this);
    co_await engine::wait(0.5f);
    if (!self) co_return;
    TutorialHost* host = scene().service<TutorialHost>();
    const ProgressTracker* progress = scene().service<ProgressTracker>();
    if (LevelButton* first = progress ? progress->levelButton(0) : nullptr; host && first)
        host->playFromIntro(*this, *first);
    co_await engine::wait(2);
    if (!self) co_return;
    disableText(4);
    busy_ = false;
}

engine::Routine TutorialIntro::sequence4() {
    engine::Ref<TutorialIntro> self(this);
    co_await engine::wait(2);
    if (!self) co_return;
    enableText(5, 0);
    curText = 5;
    busy_ = false;
}

// `busy_` clears after 4.3 s (0.3 + 2 + 2). The next part request takes number 5, matches no case
// and leaves `busy_` set.
engine::Routine TutorialIntro::sequence5() {
    engine::Ref<TutorialIntro> self(this);
    co_await engine::wait(0.3f);
    if (!self) co_return;
    glideTo(position(1), 6);
    co_await engine::wait(2);
    if (!self) co_return;
    enableText(6, 0);
    curText = 6;
    co_await engine::wait(2);
    if (!self) co_return;
    busy_ = false;
}

}  // namespace moonshift
