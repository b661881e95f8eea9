// Measures the web build in Debian's chromium (a phone's screen, touch): the page's download, the time
// to the first frame, and the processor time per frame on the star map and in level 1.
//   node tests/web/measure.mjs
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';

import { GamePage, launch, phoneContext, SITE, startServer } from './game_page.mjs';

function downloadBytes() {
  const top = readdirSync(SITE).filter((f) => /\.(html|js|wasm|data|webmanifest|svg)$/.test(f));
  const files = top.map((f) => join(SITE, f))
    .concat(readdirSync(join(SITE, 'fonts')).map((f) => join(SITE, 'fonts', f)))
    .concat(readdirSync(join(SITE, 'sound')).map((f) => join(SITE, 'sound', f)));
  const size = (pattern) => files.filter((f) => pattern.test(f)).reduce((n, f) => n + statSync(f).size, 0);
  return { total: size(/./), wasm: size(/\.wasm$/), data: size(/\.data$/), fonts: size(/\/fonts\//),
           music: size(/\/sound\//), page: size(/\.(html|js|webmanifest|svg)$/) };
}

const summary = (costs) => {
  const sorted = [...costs].sort((a, b) => a - b);
  const mean = sorted.reduce((a, b) => a + b, 0) / Math.max(1, sorted.length);
  return `mean ${mean.toFixed(2)} ms, 95th ${sorted[Math.floor(sorted.length * 0.95)]?.toFixed(2)} ms over ${sorted.length} frames`;
};

const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
const sizes = downloadBytes();
console.log(`download: ${kib(sizes.total)} (wasm ${kib(sizes.wasm)}, data ${kib(sizes.data)}, fonts ${kib(sizes.fonts)}, ` +
            `music ${kib(sizes.music)} after the first frame, page ${kib(sizes.page)})`);

const { server, url } = await startServer();
const browser = await launch();
const context = await phoneContext(browser);
const game = await GamePage.open(context, url);
const first = await game.state(() => window.moonshiftPageState.firstFrameAt);
console.log(`first frame: ${first.toFixed(0)} ms after the page was opened`);
await game.waitForDrawn('Star Map Menu Button', 30000);
const costs = () => game.state(() => window.moonshiftPageState.frameCosts.splice(0));
await costs();
await game.pause(5000);
console.log(`star map: ${summary(await costs())}`);
await game.tap('Planet');
await game.waitForDrawn('Steps Counter');
await game.pause(3000);
await costs();
await game.pause(5000);
console.log(`level 1: ${summary(await costs())}`);
await browser.close();
server.close();
