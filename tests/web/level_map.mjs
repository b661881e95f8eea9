// A level of the shipped data as the browser tests need it: which file planet N plays, its bases,
// the solver's shortest solution (from the level tool), and where each base stands on screen.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';

const ROOT = new URL('../../', import.meta.url).pathname;

export function levelTool() {
  const candidates = [process.env.MOONSHIFT_LEVEL_TOOL, `${ROOT}build/release/tools/levels/moonshift-levels`,
                      `${ROOT}build/debug/tools/levels/moonshift-levels`].filter(Boolean);
  const found = candidates.find((c) => existsSync(c));
  if (!found) throw new Error(`no level tool among ${candidates.join(', ')} (build the release first)`);
  return found;
}

// The level file of the star map's level button with this number.
export function levelFileOf(number) {
  const text = readFileSync(`${ROOT}data/scenes/starmap.json`, 'utf8');
  const found = [];
  const walk = (node) => {
    if (Array.isArray(node)) return node.forEach(walk);
    if (!node || typeof node !== 'object') return;
    if (node.type === 'LevelButton' && node.levelNumber === number) found.push(node.levelFile);
    Object.values(node).forEach(walk);
  };
  walk(JSON.parse(text));
  if (found.length !== 1) throw new Error(`star map has ${found.length} level buttons numbered ${number}`);
  return `${ROOT}data/${found[0]}`;
}

export function loadLevel(file) {
  const level = JSON.parse(readFileSync(file, 'utf8'));
  return { file, bases: level.bases, layout: level.ItemLayout };
}

// The base ids whose robot moves, in order, on one shortest solution of the level's start.
export function shortestSolution(file) {
  const out = execFileSync(levelTool(), ['solve', file, '--moves'], { encoding: 'utf8' });
  const line = out.split('\n').find((l) => l.startsWith('moves'));
  if (!line) throw new Error(`the level tool gave no moves for ${file}:\n${out}`);
  return line.split(/\s+/).slice(1).filter(Boolean);
}

// Matches the level's bases to the drawn spots ("Base <colour>" sprites): the camera does not turn,
// so the level's layout maps onto the screen by one scale and one shift.
export function baseScreenPositions(level, drawn) {
  const spots = drawn.filter((d) => d.kind === 'sprite' && d.name.startsWith('Base '));
  if (spots.length !== level.bases.length) {
    throw new Error(`${spots.length} spots drawn for a level of ${level.bases.length} bases`);
  }
  const xs = level.bases.map((b) => b.position[0]), ys = level.bases.map((b) => b.position[1]);
  const sxs = spots.map((s) => s.x), sys = spots.map((s) => s.y);
  const span = (v) => Math.max(...v) - Math.min(...v);
  const scale = span(xs) > 0 ? span(sxs) / span(xs) : span(sys) / span(ys);
  const mid = (v) => (Math.max(...v) + Math.min(...v)) / 2;
  const at = {};
  for (const b of level.bases) {
    const want = { x: mid(sxs) + (b.position[0] - mid(xs)) * scale, y: mid(sys) - (b.position[1] - mid(ys)) * scale };
    let best = null;
    for (const s of spots) {
      const d = Math.hypot(s.x - want.x, s.y - want.y);
      if (!best || d < best.d) best = { d, s };
    }
    if (best.d > 4) throw new Error(`no spot drawn where base ${b.id} belongs (nearest ${best.d.toFixed(1)} px off)`);
    at[b.id] = { x: best.s.x, y: best.s.y };
  }
  return at;
}

// Whether a line joins the two bases (either way round).
export function joined(level, a, b) {
  const of = (id) => level.bases.find((x) => x.id === id);
  return of(a).connectionsToBases.includes(b) || of(b).connectionsToBases.includes(a);
}
