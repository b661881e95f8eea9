// The desktop game's picture of a screen, for holding the page's against it: the release build started
// without a display, a tap replayed at a place, a screenshot at a time.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const ROOT = new URL('../../', import.meta.url).pathname;

export function desktopGame() {
  const game = process.env.MOONSHIFT_DESKTOP_GAME || `${ROOT}build/release/moonshift`;
  if (!existsSync(game)) throw new Error(`no desktop game at ${game} (build the release first)`);
  return game;
}

export function desktopHas(option) {
  return execFileSync(desktopGame(), ['--help'], { encoding: 'utf8' }).includes(option);
}

// PNG bytes of the desktop game at `size` (device pixels) after `seconds`, with one tap at `tap.at`
// seconds on `tap.x, tap.y`, started with `args`.
export function desktopScreenshot({ width, height, seconds, tap, args = [] }) {
  const folder = mkdtempSync(join(tmpdir(), 'moonshift-desktop-'));
  try {
    const step = 1 / 60;
    const lines = ['moonshift-replay 1'];
    for (let frame = 0; frame * step < seconds + 1; ++frame) {
      const t = frame * step;
      let line = `${step}`;
      if (tap && t <= tap.at && tap.at < t + step) line += ` d ${tap.x} ${tap.y}`;
      if (tap && t <= tap.at + step && tap.at + step < t + step) line += ` u ${tap.x} ${tap.y}`;
      lines.push(line);
    }
    writeFileSync(join(folder, 'tap.replay'), lines.join('\n') + '\n');
    const env = { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy', MOONSHIFT_DATA_HOME: join(folder, 'save') };
    // A returning player, as in the page's tests: the game makes its store in a first short run, and the
    // intro is marked as seen, so the game opens on the star map.
    execFileSync(desktopGame(), ['--fixed-step', '--quit-after', '0.1'], { env, stdio: 'pipe', timeout: 60000 });
    execFileSync('python3', ['-c', 'import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); ' +
                             'db.execute("insert or replace into settings values (\'FirstTimeTutorial\', 1)"); db.commit()',
                             join(folder, 'save', 'settings.sqlite')], { stdio: 'pipe' });
    const shot = join(folder, 'shot.png');
    execFileSync(desktopGame(), ['--fixed-step', '--seed', '1', '--size', `${width}x${height}`, '--replay',
                                 join(folder, 'tap.replay'), '--screenshot', shot, '--at', String(seconds),
                                 '--quit-after', String(seconds), ...args],
                 { env, stdio: 'pipe', timeout: 120000 });
    return readFileSync(shot);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The inked pixels of a box in two PNG pictures (bright text on the dark sky), measured in the page:
// for each picture the ink's bounding box, pixel count and spread from left to right.
export function inkIn(page, pictures, box) {
  return page.evaluate(async ([pngs, b]) => {
    const measure = async (base64) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = b.w;
      c.height = b.h;
      const g = c.getContext('2d');
      g.drawImage(image, -b.x, -b.y);
      const d = g.getImageData(0, 0, b.w, b.h).data;
      let count = 0, left = b.w, right = -1, top = b.h, bottom = -1;
      for (let y = 0; y < b.h; ++y) {
        for (let x = 0; x < b.w; ++x) {
          const i = (y * b.w + x) * 4;
          // The captions are light (in the level's colour, white on the first planet); the sky is dark
          // and stars are small.
          if (d[i] + d[i + 1] + d[i + 2] > 450) {
            ++count;
            left = Math.min(left, x);
            right = Math.max(right, x);
            top = Math.min(top, y);
            bottom = Math.max(bottom, y);
          }
        }
      }
      // How the ink spreads from left to right, in 12 columns across its own width: a word drawn in
      // another order, or boxes, spread it differently.
      const profile = new Array(12).fill(0);
      for (let y = top; y <= bottom; ++y) {
        for (let x = left; x <= right; ++x) {
          const i = (y * b.w + x) * 4;
          if (d[i] + d[i + 1] + d[i + 2] > 450) profile[Math.min(11, Math.floor((x - left) * 12 / (right - left + 1)))]++;
        }
      }
      return { count, width: right - left + 1, height: bottom - top + 1, left, top, profile };
    };
    return Promise.all(pngs.map(measure));
  }, [pictures.map((p) => p.toString('base64')), box]);
}

// Correlation of two ink spreads (1: the same shape).
export function likeness(a, b) {
  const mean = (v) => v.reduce((x, y) => x + y, 0) / v.length;
  const ma = mean(a), mb = mean(b);
  let ab = 0, aa = 0, bb = 0;
  for (let i = 0; i < a.length; ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) ** 2;
    bb += (b[i] - mb) ** 2;
  }
  return aa > 0 && bb > 0 ? ab / Math.sqrt(aa * bb) : 0;
}
