// Measures the web build in Debian's chromium (a phone's screen, touch), served compressed by the
// project's own server: the bytes it sent before the first frame and in all (compressed, by kind of
// file; the service worker's own fetches count too), the time to the first frame and what the start cost, and the processor time
// per frame and the frames a second on the star map and in level 1, at a device pixel ratio of 2 and 3: the game's own
// work per frame, and the page's main thread in all (the browser's tasks: the game, the canvas's drawing and its commit)
// against the bare loop (bench/web, served as bare/) drawing as many quads and one text every frame at the same ratio.
//   node tests/web/measure.mjs
import { GamePage, launch, phoneContext, startServer } from './game_page.mjs';

const summary = (costs) => {
  const sorted = [...costs].sort((a, b) => a - b);
  const mean = sorted.reduce((a, b) => a + b, 0) / Math.max(1, sorted.length);
  return `mean ${mean.toFixed(2)} ms, 95th ${sorted[Math.floor(sorted.length * 0.95)]?.toFixed(2)} ms over ${sorted.length} frames`;
};
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
const kindOf = (path) => (path.endsWith('.wasm') ? 'wasm' : path.endsWith('.data') ? 'data'
  : path.startsWith('/fonts/') ? 'fonts' : path.startsWith('/sound/') ? 'music' : 'page');

const byKind = (sent) => {
  const kinds = {};
  for (const s of sent) kinds[kindOf(s.path)] = (kinds[kindOf(s.path)] || 0) + s.bytes;
  const total = Object.values(kinds).reduce((a, b) => a + b, 0);
  return `${kib(total)} (${Object.entries(kinds).map(([k, v]) => `${k} ${kib(v)}`).join(', ')})`;
};

// Frames a second and the game's own work per frame over `ms` of the page's time.
async function frameRate(game, ms) {
  return game.state((span) => new Promise((ok) => {
    const page = window.moonshiftPageState;
    page.frameCosts.splice(0);
    const from = page.frames, begun = performance.now();
    setTimeout(() => ok({ fps: (page.frames - from) / ((performance.now() - begun) / 1000), costs: page.frameCosts.splice(0) }), span);
  }), ms);
}

// The page's main-thread task time (Chromium's own count, through the DevTools protocol) and its animation
// frames over `ms`.
async function mainThread(page, ms) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  await page.evaluate(() => {
    if (window.moonshiftAnimationFrames !== undefined) return;
    window.moonshiftAnimationFrames = 0;
    const count = () => { ++window.moonshiftAnimationFrames; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  const frames = () => page.evaluate(() => window.moonshiftAnimationFrames);
  const [t0, f0, at0] = [await taskSeconds(), await frames(), Date.now()];
  await page.waitForTimeout(ms);
  const [t1, f1, at1] = [await taskSeconds(), await frames(), Date.now()];
  await cdp.detach();
  const seconds = (at1 - at0) / 1000;
  return { msPerSecond: (t1 - t0) * 1000 / seconds, fps: (f1 - f0) / seconds };
}

// How many drawn items stand on the screen (the bare loop draws as many quads).
const onScreen = (game) => game.state(() => {
  const [w, h] = [window.innerWidth * window.devicePixelRatio, window.innerHeight * window.devicePixelRatio];
  return window.moonshiftPageState.drawn.filter((d) => d.x >= 0 && d.x <= w && d.y >= 0 && d.y <= h).length;
});

async function against(browser, url, ratio, what, game) {
  const items = await onScreen(game);
  const own = await mainThread(game.page, 5000);
  const context = await phoneContext(browser, { ratio });
  const page = await context.newPage();
  await page.goto(`${url}bare/index.html?quads=${items}`);
  await page.waitForFunction(() => window.bareLoop && window.bareLoop.frames > 30);
  const bare = await mainThread(page, 5000);
  await context.close();
  console.log(`device pixel ratio ${ratio}, ${what}: the page's main thread ${own.msPerSecond.toFixed(0)} ms a second ` +
              `(${own.fps.toFixed(1)} animation frames a second); the bare loop with ${items} quads ` +
              `${bare.msPerSecond.toFixed(0)} ms a second at ${bare.fps.toFixed(1)} frames a second: ` +
              `${(own.msPerSecond / bare.msPerSecond).toFixed(2)}x`);
}

const { server, url } = await startServer();
const browser = await launch();
for (const ratio of [2, 3]) {
  const context = await phoneContext(browser, { ratio });
  const page = await context.newPage();
  const game = new GamePage(page);
  server.sent.length = 0;
  const sent = server.sent;
  const opened = Date.now();
  await page.goto(url);
  await game.firstFrame();
  const firstAt = Date.now();
  if (ratio === 2) {
    const start = await game.state(() => ({ first: window.moonshiftPageState.firstFrameAt, ...window.moonshiftPageState.startCosts }));
    console.log(`before the first frame: ${byKind(sent.filter((s) => s.at <= firstAt))}`);
    console.log(`first frame: ${start.first.toFixed(0)} ms after the page was opened (pictures and fonts ${start.assets.toFixed(0)} ms, ` +
                `the game's start ${start.main.toFixed(0)} ms); ${firstAt - opened} ms as the test saw it`);
  }
  await game.waitForDrawn('Star Map Menu Button', 30000);
  await game.waitForStill('Planet');
  const map = await frameRate(game, 5000);
  console.log(`device pixel ratio ${ratio}, star map: ${map.fps.toFixed(1)} frames a second, ${summary(map.costs)}`);
  await against(browser, url, ratio, 'star map', game);
  await game.tap('Planet');
  await game.waitForDrawn('Steps Counter');
  await game.waitForStill('Body', 800);
  const level = await frameRate(game, 5000);
  console.log(`device pixel ratio ${ratio}, level 1: ${level.fps.toFixed(1)} frames a second, ${summary(level.costs)}`);
  await against(browser, url, ratio, 'level 1', game);
  if (ratio === 2) {
    await game.waitUntil(() => window.moonshiftPageState.sound.state().playing, null, 20000);
    await game.waitUntil(async () => (await (await caches.open('moonshift-v1')).keys()).some((r) => r.url.includes('/sound/music')),
                         null, 20000);
    console.log(`in all, with the music of the star map and the level: ${byKind(sent)}`);
  }
  await context.close();
}
await browser.close();
server.close();
