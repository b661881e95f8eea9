// The page's side of the web backend: canvas, pointer, keys, clock and sound, written in JavaScript
// (web/moonshift_library.js) and called from here.
#pragma once

extern "C" {

// The canvas in device pixels, sized to the page each frame; the background cleared.
void moonshiftBeginFrame(float r, float g, float b);
// A frame that draws only parts of the canvas, the rest kept: each part is cleared to the background
// and clipped to until its end.
void moonshiftBeginPartialFrame();
void moonshiftClipBegin(int x, int y, int w, int h, float r, float g, float b);
void moonshiftClipEnd();
double moonshiftScreenWidth();
double moonshiftScreenHeight();
// A picture rasterised by the browser at pixels (w, h), multiplied by the tint, drawn through the
// affine map (a b c d e f) from the unit square to the screen.
void moonshiftDrawPicture(const char* name, int w, int h, float r, float g, float b, float alpha, float ma, float mb,
                          float mc, float md, float me, float mf);
void moonshiftDrawLine(float x1, float y1, float x2, float y2, float width, float r1, float g1, float b1, float a1,
                       float r2, float g2, float b2, float a2);
// The page fetches a font of the fonts list (once; later calls do nothing), before any text in it is measured.
void moonshiftWantFont(const char* font);
// One line of text in a font of the fonts list at a size (pixels per em), left to right as given.
float moonshiftTextWidth(const char* font, float emPixels, const char* text);
void moonshiftDrawText(const char* font, float emPixels, const char* text, float r, float g, float b, float alpha,
                       float outlinePixels, float outlineR, float outlineG, float outlineB, float outlineAlpha,
                       float ma, float mb, float mc, float md, float me, float mf);

// 1 once after a font the page fetched on demand, or a picture it was still decoding when the game
// asked for it, has arrived (what was drawn in it now looks different).
int moonshiftTakeLookArrived();

// When the page asks (its own checks and the browser tests do), each frame tells it where every
// drawn object stands on screen (kind 0 sprite, 1 line, 2 text), what a text says or a sprite shows,
// and its scale, turn and strength (alpha).
int moonshiftInspecting();
void moonshiftInspectBegin();
void moonshiftInspectItem(const char* name, int kind, float x, float y, const char* text, float scaleX, float scaleY,
                          float rotation, float alpha);

// Pointer events since the last call, one at a time: 0 down, 1 move, 2 up, -1 none left.
int moonshiftNextPointer(float* x, float* y);
// A key pressed since the last call, by name, into buf; 0 when none is left.
int moonshiftNextKey(char* buf, int size);
// Milliseconds of the page's clock, and whether the page was hidden since the last call (its time
// away must not count as game time).
double moonshiftNow();
int moonshiftTakeWasHidden();

// How long the last frame took on the processor (update and drawing), in milliseconds.
void moonshiftFrameCost(double milliseconds);

void moonshiftPlayMusic(const char* clip, int loop);
void moonshiftPauseMusic();
void moonshiftResumeMusic();
void moonshiftStopMusic();
void moonshiftSetMusicVolume(float volume);
void moonshiftPlayEffect(const char* clip, float volume);
}
