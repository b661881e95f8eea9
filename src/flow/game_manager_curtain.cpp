// The game manager's curtain: a fresh one for every change of screen, never two at once.
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "flow/game_manager.h"
#include "flow/vorhang.h"

// Makes the curtain from its template, hangs it under the camera, colours it and starts it with
// In(). CurrentVorhang ties the steps together: the overload with a label writes on the curtain
// the plain one has just stored, curtainTime() reads from it how long a screen change waits, and
// openCurtain() sends it out. Without a template there is no curtain and the wait is 0.
void GameManager::DoVorhang(engine::Color color1, engine::Color color2) {
    if (Vorhang* old = CurrentVorhang.get()) old->DeleteMe();
    CurrentVorhang.reset();
    if (!VorhangPrefab) return;
    const engine::Object* shape = VorhangPrefab.prototype();
    engine::Object& o = engine::instantiate(scene(), VorhangPrefab, {0, 0, 0}, shape ? shape->localRotation : 0);
    Vorhang* curtain = o.getComponent<Vorhang>();
    CurrentVorhang = curtain;
    if (!curtain) return;
    if (engine::Object* c = camera()) o.setParent(c, false);
    // Set after the parent, so startPos counts from the camera and the curtain travels with it.
    o.localPosition = curtain->startPos;
    curtain->ChangeColors(color1, color2);
    curtain->In();
}

void GameManager::DoVorhang(engine::Color color1, engine::Color color2, const std::string& levelNr) {
    DoVorhang(color1, color2);
    if (Vorhang* curtain = CurrentVorhang.get()) curtain->showLevelNr(levelNr);
}

engine::Color GameManager::curtainColor(std::size_t i) const {
    // An index past the list gives a default colour.
    return i < standardVorhangColors.size() ? standardVorhangColors[i] : engine::Color{};
}

float GameManager::curtainTime() const {
    const Vorhang* curtain = CurrentVorhang.get();
    return curtain ? curtain->VorhangTimeIn : 0.0f;
}

void GameManager::openCurtain() {
    if (Vorhang* curtain = CurrentVorhang.get()) curtain->Out();
}
