// Drives the web build in Debian's chromium: a phone's viewport with touch, the page's list of
// what it drew (where each object stands on screen), taps and waits on the game's own clock.
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

export const SITE = process.env.MOONSHIFT_WEB_SITE || new URL('../../build/web/', import.meta.url).pathname;
const CHROMIUM = process.env.MOONSHIFT_CHROMIUM || '/usr/bin/chromium';
// A loaded machine (CI) gives every deadline this many times as long; the waits themselves end as soon
// as the game's state says so.
const TIME_SCALE = Math.max(1, Number(process.env.MOONSHIFT_TEST_TIME_SCALE) || 1);
// Chromium's processor slowed this many times (the DevTools protocol's throttling), as on a slow phone.
const CPU_SLOWDOWN = Math.max(1, Number(process.env.MOONSHIFT_TEST_CPU_SLOWDOWN) || 1);
export const scaled = (ms) => ms * TIME_SCALE;

export async function startServer() {
  const server = await serve(SITE, 0);
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

export async function launch() {
  // Sound may start only after a tap, as on a phone; the flag keeps that rule.
  return chromium.launch({ executablePath: CHROMIUM, args: ['--autoplay-policy=user-gesture-required'],
                           ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'] });
}

// A phone: CSS pixels, device pixel ratio, touch. A returning player (the default) has seen the intro
// already, so the game opens on the star map; a new player's first start opens on the intro.
export async function phoneContext(browser, { width = 390, height = 844, ratio = 2, returning = true } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio,
                                             hasTouch: true, isMobile: true });
  await context.addInitScript(() => { window.moonshiftInspect = true; });
  if (returning) {
    await context.addInitScript(() => {
      const key = 'moonshift/FirstTimeTutorial';
      if (localStorage.getItem(key) === null) localStorage.setItem(key, 'i:1');
    });
  }
  return context;
}

export class GamePage {
  constructor(page) {
    this.page = page;
    this.log = [];
    this.errors = [];
    page.on('console', (m) => this.log.push(m.text()));
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  // The page opened, its processor slowed when asked, up to its first frame.
  static async open(context, url) {
    const page = await context.newPage();
    if (CPU_SLOWDOWN > 1) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
    }
    const game = new GamePage(page);
    game.requested = [];
    page.on('request', (r) => game.requested.push(new URL(r.url()).pathname));
    game.openedAt = Date.now();
    await game.page.goto(url, { timeout: scaled(30000) });
    await game.firstFrame();
    return game;
  }

  firstFrame() {
    return this.waitUntil(() => window.moonshiftPageState && window.moonshiftPageState.frames > 0, null, 30000);
  }

  async reload() {
    await this.page.reload({ timeout: scaled(30000) });
    await this.firstFrame();
  }

  // Until the browser has run `count` more animation frames, drawn or not: a still or hidden screen
  // is not drawn again, but the game goes on stepping on each of them.
  animationFrames(count) {
    return this.state((n) => new Promise((done) => {
      let seen = 0;
      const step = () => (++seen >= n ? done() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }), count);
  }

  // Until the game has drawn `count` more frames (time passes in the game, not in the test).
  async frames(count, timeout = 20000) {
    const from = await this.state(() => window.moonshiftPageState.frames);
    await this.waitUntil((n) => window.moonshiftPageState.frames >= n, from + count, timeout);
  }

  // The game's settings store, read and written as the game does (the page's own checks).
  settings(call, ...args) {
    return this.state(([c, a]) => {
      const m = window.moonshiftModule;
      const types = { moonshiftProbeGet: ['string', ['string']], moonshiftProbeSetString: [null, ['string', 'string']],
                      moonshiftProbeLastWriteFailed: ['number', []], moonshiftProbeChanged: ['string', []],
                      moonshiftProbeDamaged: ['string', []], moonshiftProbeScreen: ['string', []] }[c];
      return m.ccall(c, types[0], types[1], a);
    }, [call, args]);
  }

  state(fn, arg) { return this.page.evaluate(fn, arg); }

  // Until the game shows `screen` ("the star map", "a level", "the intro") with no change under way.
  async waitForScreen(screen, timeout = 20000) {
    await this.waitUntil((s) => !!window.moonshiftModule && window.moonshiftModule.ccall('moonshiftProbeScreen', 'string', [], []) === s,
                         screen, timeout);
  }
  drawn() { return this.state(() => window.moonshiftPageState.drawn); }
  async find(name) { return (await this.drawn()).filter((d) => d.name === name); }
  async first(name) {
    const all = await this.find(name);
    if (!all.length) throw new Error(`nothing named "${name}" is drawn`);
    return all[0];
  }
  ratio() { return this.state(() => window.devicePixelRatio); }

  // Taps with a finger at a drawn object's place (device pixels, as the game sees them).
  async tapAt(x, y) {
    const r = await this.ratio();
    await this.page.touchscreen.tap(x / r, y / r);
  }
  async tap(name) {
    const d = await this.first(name);
    await this.tapAt(d.x, d.y);
  }

  // Deadlines are given as on an idle machine and scaled here.
  async waitUntil(fn, arg, timeout = 20000) {
    await this.page.waitForFunction(fn, arg, { timeout: scaled(timeout), polling: 50 });
  }
  async waitForDrawn(name, timeout = 20000) {
    await this.waitUntil((n) => window.moonshiftPageState.drawn.some((d) => d.name === n), name, timeout);
  }
  // Until the named object (the first drawn, or the one nearest `near`) has stood still on screen for
  // `still` ms (a glide, a drop or a slide has ended; panels wait off screen before they slide in), or
  // until an object named `orUntil` is drawn. `across` watches only the left-right place (a robot on its
  // own colour bobs up and down).
  async waitForStill(name, still = 600, timeout = 20000, { near = null, orUntil = null, across = false } = {}) {
    await this.state(([n, s, t, p, or, x]) => new Promise((ok, fail) => {
      const page = window.moonshiftPageState;
      let last = null, since = performance.now();
      const begun = performance.now();
      const look = () => {
        const all = page.drawn.filter((item) => item.name === n);
        const d = p ? all.sort((a, b) => Math.hypot(a.x - p.x, a.y - p.y) - Math.hypot(b.x - p.x, b.y - p.y))[0] : all[0];
        const inside = d && d.x >= 0 && d.y >= 0 && d.x <= page.size.width && d.y <= page.size.height;
        const at = inside ? `${Math.round(d.x)},${x ? '' : Math.round(d.y)}` : null;
        if (at !== last) {
          last = at;
          since = performance.now();
        }
        if (at !== null && performance.now() - since >= s) return ok();
        if (or && page.drawn.some((item) => item.name === or)) return ok();
        if (performance.now() - begun > t) return fail(new Error(`"${n}" did not come to rest`));
        requestAnimationFrame(look);
      };
      look();
    }), [name, still, scaled(timeout), near, orUntil, across]);
  }
  texts() { return this.state(() => window.moonshiftPageState.drawn.filter((d) => d.kind === 'text')); }
}
