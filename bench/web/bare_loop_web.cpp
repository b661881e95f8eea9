// The browser's yardstick: a bare Emscripten program drawing a number of blended 64 px quads and one
// text on a canvas that fills the page, in device pixels, every animation frame, with nothing else:
// the same kind of calls the game makes (drawImage of a soft disc made once, fillText). The page
// (bare.html) sets the number of quads from its address (?quads=N) and counts the frames.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

namespace {

// Makes the disc and the canvas's context once; sizes the canvas to the page each frame, as the
// game's page does. (JavaScript, which the C++ formatter would break.)
// clang-format off
EM_JS(void, bareFrame, (int quads, int frame), {
    const page = window.bareLoop;
    const canvas = page.canvas;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    if (!page.ctx) {
        page.ctx = canvas.getContext('2d', {alpha : false});
        const disc = document.createElement('canvas');
        disc.width = disc.height = 64;
        const d = disc.getContext('2d');
        const fill = d.createRadialGradient(32, 32, 0, 32, 32, 32);
        fill.addColorStop(0, 'rgba(200,220,255,1)');
        fill.addColorStop(1, 'rgba(200,220,255,0)');
        d.fillStyle = fill;
        d.fillRect(0, 0, 64, 64);
        page.disc = disc;
    }
    const c = page.ctx;
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = 1;
    c.fillStyle = 'rgb(10,14,40)';
    c.fillRect(0, 0, w, h);
    for (let i = 0; i < quads; ++i) c.drawImage(page.disc, (i * 97 + frame) % (w - 64), (i * 61) % (h - 64), 64, 64);
    c.font = '40px sans-serif';
    c.fillStyle = 'rgb(255,255,255)';
    c.fillText('Moonshift 12', 20, 60);
    ++page.frames;
});
// clang-format on

EM_JS(int, bareQuads, (), { return window.bareLoop.quads; });

int quads = 0;
int frame = 0;

void step() { bareFrame(quads, frame++); }

}  // namespace

int main() {
    quads = bareQuads();
    emscripten_set_main_loop(step, 0, 1);
    return 0;
}
