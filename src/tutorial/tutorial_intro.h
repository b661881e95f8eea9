// The intro: a tall sky of its own along which the camera glides while its texts explain the game,
// in six parts; the third sends the player into the tutorial levels, the fifth follows their return.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"

namespace moonshift {

class TextSequence;

class TutorialIntro : public engine::Component {
public:
    MOONSHIFT_COMPONENT(TutorialIntro)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // finds the camera group
    void start() override;  // every text hidden until its part shows it

    // Where the camera group stands when the intro opens.
    static constexpr float kOpeningX = -150;
    static constexpr float kOpeningY = -40;

    int nextPart = 0;                              // the part that starts next, minus one
    std::vector<engine::Ref<TextSequence>> texts;  // the eight texts
    std::vector<float> positions;                  // camera heights: the tutorial-level part, the last part

    engine::Routine sequence0();
    engine::Routine sequence1();
    engine::Routine sequence2();
    engine::Routine sequence3();
    engine::Routine sequence4();
    engine::Routine sequence5();
    // A tap (clickedButton) first finishes the texts that are typing; then it moves a part on that
    // waits for the player; otherwise the next part starts, unless one runs.
    engine::Routine nextSequence(bool clickedButton);

    bool busy() const { return busy_; }
    int currentText() const { return curText; }
    // The part under way waits for a tap on the next button before it goes on.
    bool waitingForTap() const { return waitingForTap_; }
    float position(std::size_t i) const { return i < positions.size() ? positions[i] : 0.0f; }

private:
    engine::Object* cameraGroup();
    TextSequence* text(int i) const;
    void enableText(int i, float delay);
    void disableText(int i);
    // Finishes every text on show that is still typing; false when there was none.
    bool finishTyping();
    void glideTo(float y, float duration);
    void startTutorialMusic();

    engine::Ref<engine::Object> camGroup;
    bool busy_ = false;
    int curText = 0;
    bool waitingForTap_ = false;
    std::vector<int> shown_;  // the texts enabled and not disabled since
};

}  // namespace moonshift
