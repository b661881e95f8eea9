// The web build in a real browser (Debian's chromium, touch, a phone's viewport): the star map, a level
// solved by taps, the awards, the next level, progress across a reload, a refused move, sound, the
// hidden tab, the settings store across tabs, full and damaged, what the page downloads and when, and
// screenshots at two screen sizes. Every wait ends on the game's state, with a deadline scaled by
// MOONSHIFT_TEST_TIME_SCALE; MOONSHIFT_TEST_CPU_SLOWDOWN slows chromium's processor (CI: 4).
//   node --test tests/web/run_tests.mjs     (./dev.sh test web builds the page first)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';

import { desktopHas, desktopScreenshot, inkIn, likeness } from './desktop_shot.mjs';
import { GamePage, launch, phoneContext, scaled, startServer } from './game_page.mjs';
import { baseScreenPositions, joined, levelFileOf, loadLevel, shortestSolution } from './level_map.mjs';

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

// Taps planet `number` (its planet sprite is the one drawn nearest its label) and waits for the robots
// to land. Returns the level with its bases' places on screen.
async function openLevel(game, number) {
  const drawn = await game.drawn();
  const labels = drawn.filter((d) => d.name === 'Planet Number' && d.text === String(number));
  assert.equal(labels.length, 1, `planet ${number}'s label is drawn once`);
  const planets = drawn.filter((d) => d.name === 'Planet');
  const nearest = planets.reduce((best, p) => (!best || Math.hypot(p.x - labels[0].x, p.y - labels[0].y) <
                                                Math.hypot(best.x - labels[0].x, best.y - labels[0].y) ? p : best), null);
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
    // Once the page is drawn and its pictures made, half a second without a single call.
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
                               window.moonshiftPageState.fontsTold === window.moonshiftPageState.fontsArrived);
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
    // Filled to the last character with other keys.
    const filler = await game.state(() => {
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
