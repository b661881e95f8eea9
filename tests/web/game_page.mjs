// Drives the web build in Debian's chromium: a phone's viewport with touch, the page's list of
// what it drew (where each object stands on screen), taps and waits on the game's own clock.
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

export const SITE = process.env.MOONSHIFT_WEB_SITE || new URL('../../build/web/', import.meta.url).pathname;
const CHROMIUM = process.env.MOONSHIFT_CHROMIUM || '/usr/bin/chromium';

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

  static async open(context, url) {
    const game = new GamePage(await context.newPage());
    game.openedAt = Date.now();
    await game.page.goto(url);
    await game.page.waitForFunction(() => window.moonshiftPageState && window.moonshiftPageState.frames > 0,
                                    null, { timeout: 30000 });
    return game;
  }

  async reload() {
    await this.page.reload();
    await this.page.waitForFunction(() => window.moonshiftPageState && window.moonshiftPageState.frames > 0,
                                    null, { timeout: 30000 });
  }

  state(fn, arg) { return this.page.evaluate(fn, arg); }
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

  async waitUntil(fn, arg, timeout = 20000) {
    await this.page.waitForFunction(fn, arg, { timeout, polling: 50 });
  }
  async waitForDrawn(name, timeout = 20000) {
    await this.waitUntil((n) => window.moonshiftPageState.drawn.some((d) => d.name === n), name, timeout);
  }
  // Until the named object has stood still on screen for `still` ms (a glide, a drop or a slide has
  // ended; panels wait off screen before they slide in).
  async waitForStill(name, still = 600, timeout = 20000) {
    await this.state(([n, s, t]) => new Promise((ok, fail) => {
      const page = window.moonshiftPageState;
      let last = null, since = performance.now();
      const begun = performance.now();
      const look = () => {
        const d = page.drawn.find((item) => item.name === n);
        const inside = d && d.x >= 0 && d.y >= 0 && d.x <= page.size.width && d.y <= page.size.height;
        const at = inside ? `${Math.round(d.x)},${Math.round(d.y)}` : null;
        if (at !== last) {
          last = at;
          since = performance.now();
        }
        if (at !== null && performance.now() - since >= s) return ok();
        if (performance.now() - begun > t) return fail(new Error(`"${n}" did not come to rest`));
        requestAnimationFrame(look);
      };
      look();
    }), [name, still, timeout]);
  }
  texts() { return this.state(() => window.moonshiftPageState.drawn.filter((d) => d.kind === 'text')); }
  pause(ms) { return this.page.waitForTimeout(ms); }
}
