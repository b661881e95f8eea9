// The web build in a real browser (Debian's chromium, touch, a phone's viewport): the star map, a level
// solved by taps, the awards, the next level, progress across a reload, a refused move, sound, the
// hidden tab, and screenshots at two screen sizes.
//   node --test tests/web/run_tests.mjs     (./dev.sh test web builds the page first)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';

import { desktopHas, desktopScreenshot, inkIn, likeness } from './desktop_shot.mjs';
import { GamePage, launch, phoneContext, startServer } from './game_page.mjs';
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

// The star map is ready for taps once the camera's opening glide has ended: its menu button shows.
async function starMapReady(game) {
  await game.waitForDrawn('Star Map Menu Button', 30000);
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

// Taps the robot on a spot and waits until the steps counter has counted the move and the robot's
// glide is over.
async function move(game, spot) {
  const steps = await stepsShown(game);
  await game.tapAt(spot.x, spot.y);
  await game.waitUntil((n) => window.moonshiftPageState.drawn.some((d) => d.name === 'Steps Counter' &&
                                                                         d.text !== n), steps);
  await game.pause(900);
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
    for (const base of moves) await move(game, at[base]);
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
      await move(game, at[mover]);
      open = mover;
      target = ids.find((id) => id !== open && !joined(level, id, open));
    }
    assert.ok(target, `level 2 has a robot with no line to the free spot ${open}`);
    const before = await stepsShown(game);
    const home = at[target];
    const body = () => game.state(([x, y]) => {
      const b = window.moonshiftPageState.drawn.filter((d) => d.name === 'Body')
        .sort((p, q) => Math.hypot(p.x - x, p.y - y) - Math.hypot(q.x - x, q.y - y))[0];
      return b ? b.x : null;
    }, [home.x, home.y]);
    const restX = await body();
    await game.tapAt(home.x, home.y);
    const seen = [];
    for (let i = 0; i < 20; ++i) {
      seen.push(await body());
      await game.pause(25);
    }
    await game.pause(400);
    assert.ok(Math.max(...seen) - Math.min(...seen) > 2, `the robot wobbles (x seen: ${seen.join(' ')})`);
    assert.ok(Math.abs((await body()) - restX) < 1.5, 'and comes back to its spot');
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
    await game.pause(3000);
    const shownHidden = await timeShown(game);
    const soundHidden = await game.state(() => window.moonshiftPageState.sound.state());
    await hide(false);
    await game.pause(2500);
    const shownAfter = await timeShown(game);
    assert.ok(Math.abs(Number(shownHidden) - Number(shownBefore)) <= 1,
              `the clock stood while hidden (${shownBefore} -> ${shownHidden})`);
    assert.equal(soundHidden.context, 'suspended', 'the sound is quiet while hidden');
    assert.notEqual(shownAfter, shownHidden, `the clock runs again once shown (${shownHidden} -> ${shownAfter})`);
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
      await game.pause(500);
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
    await game.page.waitForTimeout(1000);
    assert.equal(await calls(), still, 'a second of a still screen made canvas calls');
    assert.equal(await frames(), framesBefore, 'a still screen was presented again');
    // The next page shows other pictures: drawn at once.
    await game.page.keyboard.press('ArrowRight');
    await game.waitUntil((n) => window.moonshiftCanvasCalls > n, still, 5000);
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('after the first visit the game starts offline', async () => {
    context = await phoneContext(browser);
    game = await openStarMap(context);
    await game.waitUntil(() => navigator.serviceWorker.controller !== null, null, 10000);
    // The worker keeps the fonts and the music once the page has named them.
    await game.waitUntil(async () => {
      const cache = await caches.open('moonshift-v1');
      return (await cache.keys()).some((r) => r.url.includes('/sound/music'));
    }, null, 20000);
    await context.setOffline(true);
    await game.reload();
    await starMapReady(game);
    const fonts = await game.state(() => [...document.fonts].map((f) => `${f.family}:${f.status}`));
    assert.ok(fonts.length > 0 && fonts.every((f) => f.endsWith(':loaded')), `fonts offline: ${fonts.join(' ')}`);
    assert.deepEqual(game.errors, []);
    await context.close();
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
      await game.pause(3000);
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

  for (const [width, height] of [[390, 844], [768, 1024]]) {
    test(`screenshots at ${width}x${height}: star map, level, awards, in-level menu`, async () => {
      context = await phoneContext(browser, { width, height, ratio: 2 });
      game = await openStarMap(context);
      const shot = (name) => game.page.screenshot({ path: `${SHOTS}${width}x${height}-${name}.png` });
      await shot('star-map');
      const { level, at } = await openLevel(game, 1);
      await shot('level');
      await game.waitForStill('Level Menu Button');
      await game.tap('Level Menu Button');
      await game.pause(1200);
      await shot('level-menu');
      const menuOpen = (await game.drawn()).find((d) => d.name === 'Level Menu Panel');
      await game.tap('Level Menu Close Button');
      await game.pause(1200);
      for (const base of shortestSolution(level.file)) await move(game, at[base]);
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
