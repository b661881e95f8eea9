// The web build in a real browser (Debian's chromium, touch, a phone's viewport): the star map, a level
// solved by taps, the awards, the next level, progress across a reload, a refused move, sound, the
// hidden tab, the settings store across tabs, full and damaged, and what the game makes of those (a
// tap during the opening glide, two tabs' records, a full storage, damaged entries), what the page
// downloads and when, a board opened by its code as the desktop opens it, and screenshots at two screen sizes. Every wait ends on the game's state, with
// a deadline scaled by MOONSHIFT_TEST_TIME_SCALE; MOONSHIFT_TEST_CPU_SLOWDOWN slows chromium's
// processor (CI: 4).
//   node --test tests/web/run_tests.mjs     (./dev.sh test web builds the page first)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { desktopGame, desktopHas, desktopScreenshot, inkIn, likeness } from './desktop_shot.mjs';
import { GamePage, launch, phoneContext, scaled, startServer } from './game_page.mjs';
import { baseScreenPositions, joined, levelFileOf, levelTool, loadLevel, shortestSolution } from './level_map.mjs';

const SHOTS = process.env.MOONSHIFT_WEB_SHOTS || new URL('../../build/web-shots/', import.meta.url).pathname;
mkdirSync(SHOTS, { recursive: true });

let served, browser;
before(async () => {
  served = await startServer();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  served?.server.close();
});

// The star map is ready for taps once the opening glide has ended and the map is set up.
async function starMapReady(game) {
  await game.waitForScreen('the star map', 30000);
  await game.waitForStill('Planet');
}

async function openStarMap(context) {
  const game = await GamePage.open(context, served.url);
  await starMapReady(game);
  return game;
}

// Planet `number`'s label as drawn, and what is drawn nearest it by name.
function labelOf(drawn, number) {
  const labels = drawn.filter((d) => d.name === 'Planet Number' && d.text === String(number));
  assert.equal(labels.length, 1, `planet ${number}'s label is drawn once`);
  return labels[0];
}
function nearest(drawn, at, names) {
  return drawn.filter((d) => names.includes(d.name)).reduce((best, p) => (!best || Math.hypot(p.x - at.x, p.y - at.y) <
                                                           Math.hypot(best.x - at.x, best.y - at.y) ? p : best), null);
}
function nearestTo(drawn, number, name) { return nearest(drawn, labelOf(drawn, number), [name]); }
// The planet (or the locked placeholder) drawn for planet `number`.
function planetOf(drawn, number) { return nearest(drawn, labelOf(drawn, number), ['Planet', 'Locked Planet']); }
function isLocked(drawn, number) { return planetOf(drawn, number)?.name === 'Locked Planet'; }
// The pictures planet `number`'s three award places show: completion, time, steps. They sit around
// the planet, closer to it than to any other.
function awardPictures(drawn, number) {
  const planet = planetOf(drawn, number);
  return ['Award Complete', 'Award Time', 'Award Steps'].map((name) => nearest(drawn, planet, [name])?.text);
}
const ALL_AWARDS = ['award-complete.svg', 'award-time.svg', 'award-steps.svg'];
const NO_AWARDS = ['award-empty.svg', 'award-empty.svg', 'award-empty.svg'];

// Entries in the page's storage before the game reads it, on the first visit of each tab only.
async function seedStorage(context, entries) {
  await context.addInitScript((seeded) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    for (const [key, value] of Object.entries(seeded)) localStorage.setItem(`moonshift/${key}`, value);
  }, entries);
}

// Fills the page's storage to the last character with keys of another site's; returns how many.
function fillStorage(game) {
  return game.state(() => {
    let n = 0;
    for (let size = 1 << 20; size >= 1;) {
      try {
        localStorage.setItem(`filler-${n}`, 'x'.repeat(size));
        ++n;
      } catch (e) {
        size >>= 1;
      }
    }
    return n;
  });
}

// Taps planet `number` (its planet sprite is the one drawn nearest its label) and waits for the robots
// to land. Returns the level with its bases' places on screen.
async function openLevel(game, number) {
  const nearest = nearestTo(await game.drawn(), number, 'Planet');
  assert.ok(nearest, `planet ${number} is unlocked`);
  await game.tapAt(nearest.x, nearest.y);
  await game.waitForDrawn('Steps Counter');
  await game.waitForStill('Body', 800);
  await playStarted(game);
  const level = loadLevel(levelFileOf(number));
  return { level, at: baseScreenPositions(level, await game.drawn()) };
}

// Play begins a moment after the robots land; the time counter then starts counting.
async function playStarted(game) {
  const first = await timeShown(game);
  await game.waitUntil((t) => window.moonshiftPageState.drawn.some((d) => d.name === 'Time Counter' && d.text !== t),
                       first);
}

async function stepsShown(game) {
  const counter = (await game.texts()).find((t) => t.name === 'Steps Counter');
  return counter ? counter.text : null;
}

async function timeShown(game) {
  const counter = (await game.texts()).find((t) => t.name === 'Time Counter');
  return counter ? counter.text : null;
}

// Taps the robot on a base and waits until the steps counter has counted the move and the robot has
// glided into the spot that was free (or the board is solved).
async function move(game, at, base) {
  const free = at[await emptyBase(game, at)];
  const steps = await stepsShown(game);
  await game.tapAt(at[base].x, at[base].y);
  await game.waitUntil((n) => window.moonshiftPageState.drawn.some((d) => d.name === 'Steps Counter' &&
                                                                         d.text !== n), steps);
  await game.waitUntil(([x, y]) => window.moonshiftPageState.drawn.some((d) => d.name === 'Body' &&
                                                                              Math.hypot(d.x - x, d.y - y) < 8),
                       [free.x, free.y]);
  // A robot on a spot of its colour bobs up and down; its glide has ended once it keeps its left-right place.
  await game.waitForStill('Body', 300, 20000, { near: free, across: true });
}

// The base whose spot has no robot standing on it.
async function emptyBase(game, at) {
  const bodies = (await game.drawn()).filter((d) => d.name === 'Body');
  const free = Object.entries(at).filter(([, p]) => !bodies.some((b) => Math.hypot(b.x - p.x, b.y - p.y) < 20));
  assert.equal(free.length, 1, 'one spot is free');
  return free[0][0];
}

describe('a phone plays the web build', () => {
  let context, game;

  test('the star map, planet 1 solved by taps, the awards, and on to level 2', async () => {
    context = await phoneContext(browser);
    game = await openStarMap(context);
    const { level, at } = await openLevel(game, 1);
    const moves = shortestSolution(level.file);
    assert.ok(moves.length > 0);
    for (const base of moves) await move(game, at, base);
    await game.waitForDrawn('Continue Button');
    const awards = (await game.drawn()).filter((d) => /^Award /.test(d.name) && d.text !== 'award-empty.svg');
    assert.ok(awards.some((a) => a.name === 'Award Complete'), 'the panel shows the completion award');
    await game.waitForStill('Continue Button');
    await game.tap('Continue Button');
    const second = loadLevel(levelFileOf(2));
    await game.waitUntil((n) => window.moonshiftPageState.drawn.filter((d) => d.name.startsWith('Base ')).length === n &&
                                !window.moonshiftPageState.drawn.some((d) => d.name === 'Continue Button'),
                         second.bases.length);
    assert.deepEqual(game.errors, []);
  });

  test('in level 2 a robot with no line to the free spot wobbles and the steps stay', async () => {
    const level = loadLevel(levelFileOf(2));
    await game.waitForStill('Body', 800);
    await playStarted(game);
    const at = baseScreenPositions(level, await game.drawn());
    const ids = level.bases.map((b) => b.id);
    const free = await emptyBase(game, at);
    // One move first, when every robot can reach the free spot; the spot it leaves is then free.
    let open = free;
    let target = ids.find((id) => id !== open && !joined(level, id, open));
    if (!target) {
      const mover = ids.find((id) => id !== open && joined(level, id, open));
      await move(game, at, mover);
      open = mover;
      target = ids.find((id) => id !== open && !joined(level, id, open));
    }
    assert.ok(target, `level 2 has a robot with no line to the free spot ${open}`);
    const before = await stepsShown(game);
    const home = at[target];
    // Watched frame by frame from the tap: the robot swings away from its spot and settles back on it.
    const watched = game.state(([x, y, deadline]) => new Promise((ok) => {
      const page = window.moonshiftPageState;
      const bodyX = () => {
        const b = page.drawn.filter((d) => d.name === 'Body')
          .sort((p, q) => Math.hypot(p.x - x, p.y - y) - Math.hypot(q.x - x, q.y - y))[0];
        return b ? b.x : null;
      };
      const rest = bodyX();
      const seen = [];
      let settled = 0;
      const begun = performance.now();
      const look = () => {
        const now = bodyX();
        seen.push(now);
        const swung = Math.max(...seen) - Math.min(...seen) > 2;
        settled = swung && Math.abs(now - rest) < 1.5 ? settled + 1 : 0;
        if (settled >= 20 || performance.now() - begun > deadline) return ok({ swung, settled: settled >= 20, seen });
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    }), [home.x, home.y, scaled(5000)]);
    await game.tapAt(home.x, home.y);
    const { swung, settled, seen } = await watched;
    const shown = seen.filter((_, i) => i % 5 === 0).map((x) => Math.round(x)).join(' ');
    assert.ok(swung, `the robot wobbles (x seen: ${shown})`);
    assert.ok(settled, `and comes back to its spot (x seen: ${shown})`);
    assert.equal(await stepsShown(game), before, 'the steps counter did not move');
  });

  test('a reload keeps the progress: level 2 open, planet 1 with its awards', async () => {
    await game.reload();
    await starMapReady(game);
    const drawn = await game.drawn();
    const label2 = drawn.find((d) => d.name === 'Planet Number' && d.text === '2');
    const locked = drawn.filter((d) => d.name === 'Locked Planet');
    assert.ok(!locked.some((l) => Math.hypot(l.x - label2.x, l.y - label2.y) < 120), 'planet 2 is no longer locked');
    const earned = drawn.filter((d) => d.name === 'Award Complete' && d.text === 'award-complete.svg');
    assert.ok(earned.length >= 1, 'planet 1 shows its completion award');
    await context.close();
  });

  test('sound starts with the first tap, and a hidden tab stops the clock', async () => {
    context = await phoneContext(browser);
    game = await openStarMap(context);
    const soundBefore = await game.state(() => window.moonshiftPageState.sound.state());
    assert.notEqual(soundBefore.context, 'running', 'no sound before the player touches the page');
    await openLevel(game, 1);
    await game.waitUntil(() => {
      const s = window.moonshiftPageState.sound.state();
      return s.context === 'running' && s.playing && s.clip !== '';
    }, null, 10000);
    // The clock runs (it counts down); hidden for three seconds while frames still come, it stands.
    const hide = (hidden) => game.state((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const shownBefore = await timeShown(game);
    await hide(true);
    // Three seconds' worth of animation frames go by while hidden (a hidden page draws none).
    await game.animationFrames(180);
    const shownHidden = await timeShown(game);
    const soundHidden = await game.state(() => window.moonshiftPageState.sound.state());
    await hide(false);
    assert.ok(Math.abs(Number(shownHidden) - Number(shownBefore)) <= 1,
              `the clock stood while hidden (${shownBefore} -> ${shownHidden})`);
    assert.equal(soundHidden.context, 'suspended', 'the sound is quiet while hidden');
    await game.waitUntil((t) => window.moonshiftPageState.drawn.some((d) => d.name === 'Time Counter' && d.text !== t),
                         shownHidden, 10000);
    await context.close();
  });

  test("the phone's back button opens the level's menu and closes it again", async () => {
    context = await phoneContext(browser);
    game = await openStarMap(context);
    await openLevel(game, 1);
    await game.waitForStill('Level Menu Button');
    const menuShown = () => game.state(() => window.moonshiftPageState.drawn.some((d) => d.name === 'Level Menu Close Button'));
    assert.equal(await menuShown(), false);
    await game.page.goBack();
    await game.waitForStill('Level Menu Close Button');
    await game.page.goBack();
    await game.waitUntil(() => !window.moonshiftPageState.drawn.some((d) => d.name === 'Level Menu Close Button'));
    assert.ok(game.page.url().startsWith(served.url), 'the page is still the game');
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('turned to landscape and back, the canvas follows the screen', async () => {
    context = await phoneContext(browser);
    game = await openStarMap(context);
    const sizes = [];
    for (const viewport of [{ width: 844, height: 390 }, { width: 390, height: 844 }]) {
      await game.page.setViewportSize(viewport);
      await game.waitUntil(([w, h]) => window.moonshiftPageState.size.width === w &&
                                       window.moonshiftPageState.size.height === h, [viewport.width * 2, viewport.height * 2]);
      await game.waitForStill('Planet', 300);
      sizes.push(await game.state(() => ({ ...window.moonshiftPageState.size })));
      assert.ok((await game.find('Planet')).length > 0, 'the star map is still drawn');
      await game.page.screenshot({ path: `${SHOTS}turned-${viewport.width}x${viewport.height}.png` });
    }
    assert.deepEqual(sizes, [{ width: 1688, height: 780 }, { width: 780, height: 1688 }]);
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test("a new player's first start opens on the intro and types its first text", async () => {
    context = await phoneContext(browser, { returning: false });
    game = await GamePage.open(context, served.url);
    await game.waitForDrawn('Moon', 30000);
    await game.waitUntil(() => window.moonshiftPageState.drawn.some((d) => /^Typed intro-/.test(d.name) && d.text.length > 3),
                         null, 20000);
    // The moon of the intro stands on the screen (the star map waits behind, out of view).
    const moon = await game.first('Moon');
    // Drawn places are in device pixels.
    const size = await game.state(() => [window.innerWidth * window.devicePixelRatio,
                                          window.innerHeight * window.devicePixelRatio]);
    assert.ok(moon.x >= 0 && moon.x <= size[0] && moon.y >= 0 && moon.y <= size[1], `the moon at ${moon.x},${moon.y}`);
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('a screen where nothing moves makes no canvas calls; a change draws again', async () => {
    context = await phoneContext(browser);
    // Every call that puts pixels on a canvas, counted (the pictures' own rasterising included).
    await context.addInitScript(() => {
      window.moonshiftCanvasCalls = 0;
      const proto = CanvasRenderingContext2D.prototype;
      for (const name of ['fillRect', 'clearRect', 'drawImage', 'fillText', 'strokeText', 'fill', 'stroke', 'putImageData']) {
        const original = proto[name];
        proto[name] = function (...args) {
          window.moonshiftCanvasCalls += 1;
          return original.apply(this, args);
        };
      }
    });
    game = await GamePage.open(context, served.url + '?gallery');
    await game.waitUntil(() => window.moonshiftPageState.drawn.length > 10, null, 30000);
    const calls = () => game.state(() => window.moonshiftCanvasCalls);
    const frames = () => game.state(() => window.moonshiftPageState.frames);
    // Once the page is drawn and its pictures decoded and made, half a second without a single call.
    await game.waitUntil(() => window.moonshiftPageState.picturesPending.size === 0, null, 30000);
    await game.waitUntil(() => new Promise((ok) => {
      const before = window.moonshiftCanvasCalls;
      setTimeout(() => ok(window.moonshiftCanvasCalls === before), 500);
    }), null, 20000);
    const still = await calls();
    const framesBefore = await frames();
    // Sixty animation frames later, still not one call.
    await game.animationFrames(60);
    assert.equal(await calls(), still, 'sixty frames of a still screen made canvas calls');
    assert.equal(await frames(), framesBefore, 'a still screen was presented again');
    // The next page shows other pictures: drawn at once.
    await game.page.keyboard.press('ArrowRight');
    await game.waitUntil((n) => window.moonshiftCanvasCalls > n, still, 5000);
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('a frame drawn only where it changed shows what the same frame drawn whole shows', async () => {
    context = await phoneContext(browser);
    // Parts drawn again are clipped to: the count tells that a frame was drawn in parts.
    await context.addInitScript(() => {
      window.moonshiftClips = 0;
      const clip = CanvasRenderingContext2D.prototype.clip;
      CanvasRenderingContext2D.prototype.clip = function (...args) {
        window.moonshiftClips += 1;
        return clip.apply(this, args);
      };
    });
    // A level on its own: its small stars twinkle and its happy robots bob on a beat; between beats
    // the screen is still, and each beat draws a few small parts of it again.
    game = await GamePage.open(context, served.url + '?level=/data/levels/02-twins.json');
    await game.waitForDrawn('Steps');
    await game.waitUntil(() => window.moonshiftPageState.picturesPending.size === 0, null, 30000);
    // The frame as drawn in parts, then (the page telling the game that its pictures look new) the
    // same frame drawn whole at the next animation frame, and how far their pixels lie apart.
    const compare = () => game.state(() => new Promise((ok) => {
      const page = window.moonshiftPageState;
      const canvas = page.canvas;
      const grab = () => canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const before = { pixels: grab(), drawn: JSON.stringify(page.drawn), frames: page.frames, clips: window.moonshiftClips };
      page.looksArrived += 1;
      const wait = () => requestAnimationFrame(() => {
        if (page.frames === before.frames) return wait();
        const pixels = grab();
        let farthest = 0;
        for (let i = 0; i < pixels.length; i += 1) farthest = Math.max(farthest, Math.abs(pixels[i] - before.pixels[i]));
        ok({ alike: JSON.stringify(page.drawn) === before.drawn && page.frames === before.frames + 1,
             wholeInParts: window.moonshiftClips !== before.clips, farthest });
      });
      wait();
    }));
    let compared = 0;
    for (let attempt = 0; attempt < 20 && compared < 3; ++attempt) {
      const clipsBefore = await game.state(() => window.moonshiftClips);
      await game.waitUntil((n) => window.moonshiftClips > n, clipsBefore, 5000);
      const result = await compare();
      // A beat between the two frames changed what is drawn: try again.
      if (!result.alike) continue;
      assert.equal(result.wholeInParts, false, 'the frame drawn whole was drawn in parts');
      // Lines crossing the edge of a part are smoothed a little differently there (up to about 50
      // steps of 255 for a white line on the dark sky); a part left unpainted or painted stale shows
      // the sky against a robot or a star, well over a hundred steps.
      assert.ok(result.farthest <= 64, `a frame drawn in parts is ${result.farthest} steps off the same frame drawn whole`);
      compared += 1;
    }
    assert.ok(compared > 0, 'no frame drawn in parts could be compared with the same frame drawn whole');
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('a first visit fetches no music before the first touch; after it the game starts offline', async () => {
    served.server.requested.length = 0;
    context = await phoneContext(browser);
    game = await openStarMap(context);
    await game.waitUntil(() => navigator.serviceWorker.controller !== null, null, 10000);
    // The worker has kept the page and the Latin fonts the page fetched before it took over.
    const cached = () => game.state(async () => (await (await caches.open('moonshift-v1')).keys()).map((r) => new URL(r.url).pathname));
    await game.waitUntil(async () => {
      const paths = (await (await caches.open('moonshift-v1')).keys()).map((r) => new URL(r.url).pathname);
      return ['/moonshift.wasm', '/moonshift.data', '/fonts/sans.otf', '/fonts/sans-bold.otf'].every((p) => paths.includes(p));
    }, null, 20000);
    await game.animationFrames(30);
    const untouched = served.server.requested.filter((p) => p.startsWith('/sound/'));
    assert.deepEqual(untouched, [], 'no music asked for before the first touch');
    assert.ok(!(await cached()).some((p) => p.startsWith('/sound/')), 'nor kept by the worker');
    // The first touch (a planet) starts the level's music: fetched now, and kept for the next visit.
    await openLevel(game, 1);
    await game.waitUntil(async () => (await (await caches.open('moonshift-v1')).keys()).some((r) => r.url.includes('/sound/music')),
                         null, 20000);
    await context.setOffline(true);
    await game.reload();
    await starMapReady(game);
    const fonts = await game.state(() => [...document.fonts].map((f) => `${f.family}:${f.status}`));
    assert.ok(fonts.includes('moonshift-sans:loaded') && fonts.includes('moonshift-sans-bold:loaded'),
              `the Latin fonts offline: ${fonts.join(' ')}`);
    assert.ok(!fonts.some((f) => f.endsWith(':error')), `no font failed offline: ${fonts.join(' ')}`);
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('an English first frame fetches the Latin fonts only; Japanese fetches its own when chosen', async () => {
    context = await phoneContext(browser);
    game = await GamePage.open(context, served.url);
    const fontsAtFirstFrame = game.requested.filter((p) => p.startsWith('/fonts/')).sort();
    assert.deepEqual(fontsAtFirstFrame, ['/fonts/sans-bold.otf', '/fonts/sans.otf']);
    await starMapReady(game);
    assert.deepEqual(game.requested.filter((p) => p.startsWith('/fonts/')).sort(), fontsAtFirstFrame,
                     'the star map in English needs no other font');
    await context.close();
    context = await phoneContext(browser);
    game = await GamePage.open(context, `${served.url}?language=8`);
    await game.waitUntil(() => [...document.fonts].some((f) => f.family === 'moonshift-cjk-jp' && f.status === 'loaded'));
    assert.ok(game.requested.includes('/fonts/cjk-jp.otf'), `Japanese fetched: ${game.requested.filter((p) => p.startsWith('/fonts/'))}`);
    assert.ok(!game.requested.some((p) => /arabic|cjk-sc/.test(p)), 'and no other language\'s font');
    // The game has been told of every font that came (the two Latin ones and the Japanese one).
    await game.waitUntil(() => window.moonshiftPageState.fontsArrived >= 3 &&
                               window.moonshiftPageState.looksTold === window.moonshiftPageState.looksArrived);
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('the page is sent compressed, with its cache headers', async () => {
    const ask = (path, encoding, etag) => fetch(served.url + path, {
      headers: { 'Accept-Encoding': encoding, ...(etag ? { 'If-None-Match': etag } : {}) } });
    const cases = [
      ['moonshift.wasm', 'br, gzip', 'br', 'no-cache'],
      ['moonshift.data', 'gzip', 'gzip', 'no-cache'],
      ['index.html', 'identity', null, 'no-cache'],
      ['fonts/sans.otf', 'gzip, br;q=0', 'gzip', 'public, max-age=86400'],
    ];
    for (const [path, accept, encoding, cache] of cases) {
      const r = await ask(path, accept);
      assert.equal(r.status, 200, path);
      assert.equal(r.headers.get('content-encoding'), encoding, `${path} for "${accept}"`);
      assert.equal(r.headers.get('cache-control'), cache, path);
      const again = await ask(path, accept, r.headers.get('etag'));
      assert.equal(again.status, 304, `${path} asked again with its ETag`);
    }
    // Undici's fetch undoes the encoding: the body is the file itself, whatever was sent.
    const wasm = await (await ask('moonshift.wasm', 'br')).arrayBuffer();
    assert.deepEqual([...new Uint8Array(wasm.slice(0, 4))], [0, 0x61, 0x73, 0x6d], 'a wasm module');
  });
  // Arabic (joined, right to left) and Japanese: the level's steps caption inked as the desktop inks it.
  for (const [language, script] of [[7, 'Arabic'], [8, 'Japanese']]) {
    test(`${script} labels are drawn as on the desktop`, async (t) => {
      if (!desktopHas('--language')) {
        t.skip('this build of the game has no languages');
        return;
      }
      context = await phoneContext(browser);
      game = await GamePage.open(context, `${served.url}?language=${language}`);
      await starMapReady(game);
      const planet = await game.first('Planet');
      await game.tapAt(planet.x, planet.y);
      await game.waitForDrawn('Steps Counter');
      await game.waitForStill('Steps Counter Caption', 1000);
      // The language's font is fetched once its first text is drawn; the game draws again when it has come.
      await game.waitUntil(() => document.fonts.status === 'loaded' &&
                                 [...document.fonts].some((f) => f.status === 'loaded' && !/^moonshift-sans/.test(f.family)));
      await game.frames(3);
      const caption = await game.first('Steps Counter Caption');
      const web = await game.page.screenshot();
      // On the desktop the tap comes well after the opening glide; the level has settled 5 s later.
      const desktop = desktopScreenshot({ width: 780, height: 1688, seconds: 15, args: ['--language', String(language)],
                                          tap: { at: 10, x: planet.x, y: planet.y } });
      // The caption alone: its neighbours (the time caption, the counter below) stay outside.
      const box = { x: Math.round(caption.x - 62), y: Math.round(caption.y - 20), w: 124, h: 40 };
      const [inWeb, onDesktop] = await inkIn(game.page, [web, desktop], box);
      const near = (a, b, share) => Math.abs(a - b) <= share * Math.max(a, b);
      assert.ok(onDesktop.count > 50, `the desktop inks the caption (${JSON.stringify(onDesktop)})`);
      assert.ok(near(inWeb.width, onDesktop.width, 0.12) && near(inWeb.height, onDesktop.height, 0.2),
                `the same extent: web ${JSON.stringify(inWeb)}, desktop ${JSON.stringify(onDesktop)}`);
      assert.ok(near(inWeb.count, onDesktop.count, 0.35),
                `about as much ink: web ${inWeb.count}, desktop ${onDesktop.count}`);
      const alike = likeness(inWeb.profile, onDesktop.profile);
      assert.ok(alike > 0.6, `the ink spreads alike (${alike.toFixed(2)}): web ${inWeb.profile}, desktop ${onDesktop.profile}`);
      await context.close();
    });
  }

  for (const [width, height] of [[390, 844], [768, 1024], [1024, 768]]) {
    test(`screenshots at ${width}x${height}: star map, level, awards, in-level menu`, async () => {
      context = await phoneContext(browser, { width, height, ratio: 2 });
      game = await openStarMap(context);
      const shot = (name) => game.page.screenshot({ path: `${SHOTS}${width}x${height}-${name}.png` });
      await shot('star-map');
      const { level, at } = await openLevel(game, 1);
      await shot('level');
      await game.waitForStill('Level Menu Button');
      await game.tap('Level Menu Button');
      await game.waitForDrawn('Level Menu Close Button');
      await game.waitForStill('Level Menu Close Button', 400);
      await shot('level-menu');
      const menuOpen = (await game.drawn()).find((d) => d.name === 'Level Menu Panel');
      await game.tap('Level Menu Close Button');
      await game.waitUntil(() => !window.moonshiftPageState.drawn.some((d) => d.name === 'Level Menu Close Button'));
      await game.waitForStill('Level Menu Button', 400);
      for (const base of shortestSolution(level.file)) await move(game, at, base);
      await game.waitForDrawn('Continue Button');
      await game.waitForStill('Continue Button');
      await shot('awards');
      const size = await game.state(() => window.moonshiftPageState.size);
      assert.deepEqual(size, { width: width * 2, height: height * 2 }, 'the canvas fills the screen in device pixels');
      assert.ok(menuOpen, 'the in-level menu was drawn');
      assert.deepEqual(game.errors, []);
      await context.close();
    });
  }
});

// Solves the level on screen with the solver's moves, after `wasted` moves there and back again.
// The solving move is only tapped: past its budget the steps counter stands at 0.
async function solveLevel(game, level, at, wasted = 0) {
  for (let i = 0; i < wasted; ++i) {
    const free = await emptyBase(game, at);
    const mover = level.bases.map((b) => b.id).find((id) => id !== free && joined(level, id, free));
    await move(game, at, mover);
    await move(game, at, free);  // the robot goes back: the board is as it was
  }
  const moves = shortestSolution(level.file);
  for (const base of moves.slice(0, -1)) await move(game, at, base);
  await game.tapAt(at[moves[moves.length - 1]].x, at[moves[moves.length - 1]].y);
  await game.waitForDrawn('Continue Button');
  await game.waitForStill('Continue Button');
}

// What the game does with the browser's storage: a tap during the opening glide, records shared by
// two tabs, a storage that is full, and entries that cannot be read.
describe('the game keeps every win in the browser', () => {
  test('a planet tapped during the opening glide stays down and opens when the glide ends; another tapped meanwhile shows no press',
       async () => {
    const context = await phoneContext(browser);
    // Planet 2 played last: the start glides up from planet 1 to it.
    await seedStorage(context, { lA1: 's:100', lA2: 's:000', LastPlayed: 'i:2' });
    const game = await GamePage.open(context, served.url);
    // Every frame from now on: which screen the game shows, and where planets 1 and 2 stand against
    // planet 3, which is never tapped (it moves only with the camera, so a planet that sinks moves
    // against it).
    await game.state(() => {
      const watch = window.glideWatch = { frames: [], taps: [] };
      const y = (n) => window.moonshiftPageState.drawn.find((d) => d.name === 'Planet Number' && d.text === n)?.y;
      const look = () => {
        const [one, two, three] = [y('1'), y('2'), y('3')];
        if (three !== undefined && one !== undefined && two !== undefined) {
          watch.frames.push({ t: performance.now(), one: one - three, two: two - three, three,
                              screen: window.moonshiftModule.ccall('moonshiftProbeScreen', 'string', [], []) });
        }
        if (!watch.stop) requestAnimationFrame(look);
      };
      look();
    });
    // The glide has begun once planet 3 moves.
    await game.waitUntil(() => {
      const f = window.glideWatch.frames;
      return f.length > 1 && Math.abs(f[f.length - 1].three - f[0].three) > 4;
    }, null, 30000);
    // Planet 1, then at once planet 2, each where it stands now.
    for (const number of [1, 2]) {
      const planet = nearestTo(await game.drawn(), number, 'Planet');
      await game.state(() => window.glideWatch.taps.push(performance.now()));
      await game.tapAt(planet.x, planet.y);
    }
    // No other tap: planet 1's level opens once the glide is over.
    await game.waitForDrawn('Steps Counter', 20000);
    const { frames, taps } = await game.state(() => {
      window.glideWatch.stop = true;
      return window.glideWatch;
    });
    const glideEnd = frames.find((f) => f.t > taps[0] && f.screen !== 'nothing (changing)');
    assert.ok(glideEnd && taps[1] < glideEnd.t, 'both taps came during the glide');
    const during = frames.filter((f) => f.t > taps[1] && f.t < glideEnd.t);
    const lastBefore = (t) => frames.filter((f) => f.t < t).pop();
    assert.ok(during.some((f) => Math.abs(f.three - lastBefore(taps[1]).three) > 2), 'the camera glided on after the taps');
    const sunk1 = during[during.length - 1].one - lastBefore(taps[0]).one;
    assert.ok(sunk1 > 6, `planet 1 stays down until the glide ends (${sunk1.toFixed(1)} px)`);
    const moved2 = Math.max(...during.map((f) => Math.abs(f.two - lastBefore(taps[1]).two)));
    assert.ok(moved2 < 3, `planet 2 shows no press (moved ${moved2.toFixed(1)} px against planet 3)`);

    await game.waitForStill('Body', 800);
    const bases = (await game.drawn()).filter((d) => d.kind === 'sprite' && d.name.startsWith('Base ')).length;
    assert.equal(bases, loadLevel(levelFileOf(1)).bases.length, "planet 1's level, not planet 2's");
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test("two tabs: a slower solve in one keeps the other's awards, and a tab's star map shows the other's solve",
       async () => {
    const context = await phoneContext(browser);
    const fast = await openStarMap(context);
    const slow = await openStarMap(context);
    assert.deepEqual(awardPictures(await slow.drawn(), 1), NO_AWARDS);

    const first = await openLevel(fast, 1);
    await solveLevel(fast, first.level, first.at);
    assert.equal(await fast.state(() => localStorage.getItem('moonshift/lA1')), 's:111', 'the fast tab earned every award');

    // The other tab's star map shows it without a reload: the awards, and planet 2 open.
    await slow.waitUntil(() => window.moonshiftPageState.drawn.some((d) => d.name === 'Award Steps' &&
                                                                         d.text === 'award-steps.svg'));
    assert.deepEqual(awardPictures(await slow.drawn(), 1), ALL_AWARDS);
    assert.equal(isLocked(await slow.drawn(), 2), false, 'planet 2 is open in the other tab');

    // The second tab solves planet 1 with steps to spare spent: no steps award of its own.
    const again = await openLevel(slow, 1);
    await solveLevel(slow, again.level, again.at, 2);
    assert.equal(await slow.state(() => localStorage.getItem('moonshift/lA1')), 's:111', 'the store keeps every award');
    // The panel's way back (the level menu has a back button of its own).
    const drawnEnd = await slow.drawn();
    const cont = drawnEnd.find((d) => d.name === 'Continue Button');
    const back = nearest(drawnEnd, cont, ['Back Button']);
    await slow.tapAt(back.x, back.y);
    await slow.waitUntil(() => !window.moonshiftPageState.drawn.some((d) => d.name === 'Continue Button'));
    await starMapReady(slow);
    assert.deepEqual(awardPictures(await slow.drawn(), 1), ALL_AWARDS);
    assert.deepEqual([...fast.errors, ...slow.errors], []);
    await context.close();
  });

  test('a full storage: the win is said once on screen, the game goes on, and the next change stores it', async () => {
    const context = await phoneContext(browser);
    const game = await openStarMap(context);
    await game.state(() => {
      window.noticesShown = 0;
      let shown = false;
      const look = () => {
        const now = window.moonshiftPageState.drawn.some((d) => d.name === 'Save Notice Text');
        if (now && !shown) window.noticesShown += 1;
        shown = now;
        requestAnimationFrame(look);
      };
      look();
    });
    const filler = await fillStorage(game);
    assert.ok(filler > 0);
    const first = await openLevel(game, 1);
    await solveLevel(game, first.level, first.at);
    const notice = (await game.drawn()).find((d) => d.name === 'Save Notice Text');
    assert.equal(notice?.text, 'Your progress could not be saved.\nThe game tries again at the next level.');
    assert.equal(await game.state(() => localStorage.getItem('moonshift/lA1')), null, 'nothing was stored');
    // On to level 2 while the storage is still full: the game plays on and says nothing more.
    await game.tap('Continue Button');
    const secondLevel = loadLevel(levelFileOf(2));
    await game.waitUntil((n) => window.moonshiftPageState.drawn.filter((d) => d.name.startsWith('Base ')).length === n,
                         secondLevel.bases.length);
    await game.waitForStill('Body', 800);
    await playStarted(game);
    // Room again: solving level 2 stores it, and level 1's win with it.
    await game.state((n) => { for (let i = 0; i < n; ++i) localStorage.removeItem(`filler-${i}`); }, filler);
    const at = baseScreenPositions(secondLevel, await game.drawn());
    await solveLevel(game, secondLevel, at);
    const stored = await game.state(() => [localStorage.getItem('moonshift/lA1'), localStorage.getItem('moonshift/lA2')]);
    assert.ok(stored.every((v) => v && v.startsWith('s:1')), `both wins stored: ${stored}`);
    assert.equal(await game.state(() => window.noticesShown), 1, 'said once');
    await game.reload();
    await starMapReady(game);
    const drawn = await game.drawn();
    assert.equal(awardPictures(drawn, 1)[0], 'award-complete.svg');
    assert.equal(awardPictures(drawn, 2)[0], 'award-complete.svg');
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  const damagedCases = [
    { name: 'an unreadable intro flag of a player with records opens the star map',
      entries: { FirstTimeTutorial: 'yes', lA1: 's:110', lA2: 's:000' }, starMap: true, awards: ['award-complete.svg', 'award-time.svg', 'award-empty.svg'],
      logged: 'FirstTimeTutorial: the stored value "yes" cannot be read' },
    { name: 'an unreadable intro flag of a new player opens the intro',
      entries: { FirstTimeTutorial: 'i:1x' }, newPlayer: true, starMap: false,
      logged: 'FirstTimeTutorial: the stored value "i:1x" cannot be read' },
    { name: 'a record stored without its kind keeps its awards',
      entries: { lA1: '111', lA2: 's:000' }, starMap: true, awards: ALL_AWARDS, logged: 'lA1: the stored record "111" is damaged' },
    { name: 'a record cut short keeps what it still shows',
      entries: { lA1: 'i:1x' }, starMap: true, awards: ['award-complete.svg', 'award-empty.svg', 'award-empty.svg'],
      logged: 'lA1: the stored record "i:1x" is damaged' },
    { name: 'an unreadable planet played last: the map opens at planet 1',
      entries: { LastPlayed: 'i:' }, starMap: true, awards: NO_AWARDS, logged: '"LastPlayed" is not one this game writes' },
    { name: 'an unreadable language: the game speaks English',
      entries: { language: 'i:ja' }, starMap: true, awards: NO_AWARDS, logged: '"language" is not one this game writes' },
  ];
  for (const c of damagedCases) {
    test(`damaged entries: ${c.name}`, async () => {
      const context = await phoneContext(browser, { returning: !c.newPlayer });
      await seedStorage(context, c.entries);
      const game = await GamePage.open(context, served.url);
      if (c.starMap) {
        await starMapReady(game);
        const drawn = await game.drawn();
        assert.ok(!drawn.some((d) => d.name === 'Moon'), 'no intro');
        assert.deepEqual(awardPictures(drawn, 1), c.awards);
      } else {
        await game.waitUntil(() => window.moonshiftPageState.drawn.some((d) => /^Typed intro-/.test(d.name) && d.text.length > 3),
                             null, 20000);
      }
      assert.ok(game.log.some((l) => l.includes(c.logged)), `the log says so:\n${game.log.join('\n')}`);
      assert.deepEqual(game.errors, []);
      await context.close();
    });
  }
});

// A generated board shared by its code: the page's address opens it as the desktop's command line does.
describe('boards shared by their code', () => {
  // A board of the level tool's making: its code, its level file and one shortest solution.
  function sharedBoard() {
    const folder = mkdtempSync(join(tmpdir(), 'moonshift-board-'));
    const file = join(folder, 'board.json');
    const made = spawnSync(levelTool(), ['generate', '--seed', '31', '--spots', '11', '--colours', '3', '--min-moves', '14',
                                         '--one-way', '--out', file], { encoding: 'utf8' });
    assert.equal(made.status, 0, made.stderr);
    const code = /board code (\S+):/.exec(made.stderr)[1];
    return { code, file, level: loadLevel(file), moves: shortestSolution(file) };
  }

  // The line both builds log when they build a generated board: its code, target and fingerprint.
  const boardLine = (lines, code) => lines.find((l) => l.includes(`board ${code}: `) && l.includes('fingerprint'));

  test('the same code opens the same board on the desktop and in the web build', async () => {
    const { code, level, moves } = sharedBoard();
    assert.match(code, /^[A-Za-z0-9_-]{12}$/);
    // The desktop: the release build with the code on its command line, without a display.
    const save = mkdtempSync(join(tmpdir(), 'moonshift-desktop-'));
    const desktop = spawnSync(desktopGame(), ['--fixed-step', '--seed', '1', '--quit-after', '9', '--board', code],
                              { encoding: 'utf8', timeout: 120000,
                                env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy', MOONSHIFT_DATA_HOME: save } });
    rmSync(save, { recursive: true, force: true });
    assert.equal(desktop.status, 0, desktop.stderr);
    const onDesktop = boardLine(desktop.stderr.split('\n'), code);
    assert.ok(onDesktop, `the desktop built the board:\n${desktop.stderr}`);

    const context = await phoneContext(browser);
    const game = await GamePage.open(context, `${served.url}?board=${code}`);
    await game.waitForDrawn('Steps Counter', 40000);
    // The robots have dropped in (one at home bobs up and down: only its left-right place counts).
    await game.waitForStill('Body', 800, 20000, { across: true });
    await playStarted(game);
    const inWeb = boardLine(game.log, code);
    assert.ok(inWeb, `the page built the board:\n${game.log.join('\n')}`);
    assert.equal(inWeb.slice(inWeb.indexOf('board ')), onDesktop.slice(onDesktop.indexOf('board ')),
                 'the same board: its target and fingerprint');
    // Every spot of the level tool's board stands where the page drew one, and its solution solves it.
    const at = baseScreenPositions(level, await game.drawn());
    for (const base of moves) await move(game, at, base);
    await game.waitForDrawn('Continue Button');
    await game.waitForStill('Continue Button');
    const shownCode = (await game.texts()).find((t) => t.name === 'Board Code Text');
    assert.equal(shownCode && shownCode.text, code, 'the awards panel names the code');
    await game.page.screenshot({ path: `${SHOTS}shared-board-awards.png` });
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('a damaged code shows a short text on the star map', async () => {
    const { code } = sharedBoard();
    const damaged = code.slice(0, 5) + (code[5] === 'A' ? 'B' : 'A') + code.slice(6);
    const context = await phoneContext(browser);
    const game = await GamePage.open(context, `${served.url}?board=${damaged}`);
    await starMapReady(game);
    await game.waitForDrawn('Board Code Notice Damaged');
    const notice = (await game.texts()).find((t) => t.name === 'Board Code Notice Damaged');
    assert.equal(notice.text, 'This board code is damaged.');
    assert.ok(!(await game.drawn()).some((d) => d.name === 'Steps Counter'), 'no level opened');
    assert.ok(game.log.some((l) => l.includes(`board code "${damaged}" refused: the board code is damaged`)), game.log.join('\n'));
    await game.page.screenshot({ path: `${SHOTS}damaged-board-code.png` });
    assert.deepEqual(game.errors, []);
    await context.close();
  });
});

// The settings store in the browser's local storage, reached as the game reaches it.
describe('the settings store in the browser', () => {
  test("a second tab's write is seen by the first, which hears which keys changed", async () => {
    const context = await phoneContext(browser);
    const first = await GamePage.open(context, served.url);
    const second = await GamePage.open(context, served.url);
    // Read once here first, so that a value kept from that read would show.
    assert.notEqual(await first.settings('moonshiftProbeGet', 'lA1'), 's:111');
    await second.settings('moonshiftProbeSetString', 'lA1', '111');
    // The first tab reads what the second wrote as soon as the browser has passed it on.
    await first.waitUntil(() => window.moonshiftModule.ccall('moonshiftProbeGet', 'string', ['string'], ['lA1']) === 's:111');
    // The browser tells the first tab of the change; the store passes the key on once.
    await first.waitUntil(() => {
      window.heard = (window.heard || '') + window.moonshiftModule.ccall('moonshiftProbeChanged', 'string', [], []);
      return window.heard.split('\n').includes('lA1');
    });
    assert.ok(!(await first.settings('moonshiftProbeChanged')).split('\n').includes('lA1'), 'each change is told once');
    assert.deepEqual([...first.errors, ...second.errors], []);
    await context.close();
  });

  test('a full storage keeps the value for the visit, says so, and stores it at the next change', async () => {
    const context = await phoneContext(browser);
    const game = await GamePage.open(context, served.url);
    await starMapReady(game);
    const filler = await fillStorage(game);
    assert.ok(filler > 0);
    await game.settings('moonshiftProbeSetString', 'lA4', '111');
    assert.equal(await game.settings('moonshiftProbeLastWriteFailed'), 1, 'the store says the write failed');
    assert.equal(await game.settings('moonshiftProbeGet', 'lA4'), 's:111', 'the value is kept for this visit');
    assert.equal(await game.state(() => localStorage.getItem('moonshift/lA4')), null);
    assert.equal(game.log.filter((l) => l.includes('did not store')).length, 1, game.log.join('\n'));
    // Room again: the next change stores both.
    await game.state((n) => { for (let i = 0; i < n; ++i) localStorage.removeItem(`filler-${i}`); }, filler);
    await game.settings('moonshiftProbeSetString', 'lA5', '100');
    assert.equal(await game.settings('moonshiftProbeLastWriteFailed'), 0);
    assert.deepEqual(await game.state(() => [localStorage.getItem('moonshift/lA4'), localStorage.getItem('moonshift/lA5')]),
                     ['s:111', 's:100']);
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('damaged entries read as absent, are logged and listed, and a write mends them', async () => {
    const context = await phoneContext(browser);
    const damaged = { FirstTimeTutorial: 'yes', lA1: 'i:1x', lA2: '111', LastPlayed: 'i:' };
    await context.addInitScript((entries) => {
      if (sessionStorage.getItem('damaged')) return;
      sessionStorage.setItem('damaged', '1');
      for (const [key, value] of Object.entries(entries)) localStorage.setItem(`moonshift/${key}`, value);
    }, damaged);
    const game = await GamePage.open(context, served.url);
    const listed = (await game.settings('moonshiftProbeDamaged')).split('\n').filter(Boolean).sort();
    assert.deepEqual(listed, Object.keys(damaged).sort());
    for (const key of Object.keys(damaged)) {
      assert.equal(await game.settings('moonshiftProbeGet', key), 'absent', key);
      assert.equal(game.log.filter((l) => l.includes(`"${key}"`) && l.includes('read as absent')).length, 1,
                   `one log line names ${key}:\n${game.log.join('\n')}`);
    }
    await game.settings('moonshiftProbeSetString', 'lA2', '100');
    assert.equal(await game.settings('moonshiftProbeGet', 'lA2'), 's:100');
    assert.ok(!(await game.settings('moonshiftProbeDamaged')).split('\n').includes('lA2'), 'lA2 is mended');
    assert.deepEqual(game.errors, []);
    await context.close();
  });
});
