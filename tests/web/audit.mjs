// The standard page audit (Lighthouse, pinned in package.json) of the web build as a phone sees it,
// served by the project's own server, in Debian's chromium: prints the four scores and the total
// blocking time, and fails when one misses its goal. MOONSHIFT_AUDIT_HOLD names the goals that fail
// the run (comma-separated: performance, accessibility, best-practices, seo, blocking; all by default).
// The page is audited MOONSHIFT_AUDIT_RUNS times (3 by default) and the run of the median performance
// score is the one judged, as the audit's own makers advise for its timings, which vary from run to
// run on a shared machine; each run's score and blocking time is printed too.
//   node tests/web/audit.mjs            (./dev.sh web --build-only first; ./dev.sh audit does both)
import { launch as launchChrome } from 'chrome-launcher';
import lighthouse from 'lighthouse';

import { SITE, startServer } from './game_page.mjs';

const GOALS = { performance: 90, accessibility: 90, 'best-practices': 100, seo: 100 };
const MOST_BLOCKING_MS = 300;
const CHROMIUM = process.env.MOONSHIFT_CHROMIUM || '/usr/bin/chromium';
const RUNS = Math.max(1, Number(process.env.MOONSHIFT_AUDIT_RUNS || 3));
const HELD = new Set((process.env.MOONSHIFT_AUDIT_HOLD || 'performance,accessibility,best-practices,seo,blocking').split(','));

const { server, url } = await startServer();
// Chromium refuses to start as root with its sandbox on; a player's own account keeps it.
const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];
const chrome = await launchChrome({ chromePath: CHROMIUM, chromeFlags: flags });
let failed = false;
try {
  const runs = [];
  for (let run = 1; run <= RUNS; run += 1) {
    const { lhr: one } = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' });
    runs.push(one);
    console.log(`run ${run}: performance ${Math.round(one.categories.performance.score * 100)}, ` +
                `total blocking time ${Math.round(one.audits['total-blocking-time'].numericValue)} ms`);
  }
  runs.sort((a, b) => a.categories.performance.score - b.categories.performance.score);
  const lhr = runs[Math.floor((runs.length - 1) / 2)];
  console.log(`audit of ${url} (${SITE}), Lighthouse ${lhr.lighthouseVersion}, ${lhr.configSettings.formFactor}, ` +
              `the median of ${runs.length} runs`);
  for (const [id, goal] of Object.entries(GOALS)) {
    const score = Math.round(lhr.categories[id].score * 100);
    const ok = score >= goal;
    failed ||= !ok && HELD.has(id);
    console.log(`${lhr.categories[id].title}: ${score} (goal ${goal})${ok ? '' : HELD.has(id) ? ' MISSED' : ' missed (not held)'}`);
    if (!ok) {
      for (const ref of lhr.categories[id].auditRefs) {
        const audit = lhr.audits[ref.id];
        if (ref.weight > 0 && audit.score !== null && audit.score < 1) console.log(`  ${audit.id}: ${audit.title} (${audit.displayValue || audit.score})`);
      }
    }
  }
  const tbt = lhr.audits['total-blocking-time'].numericValue;
  failed ||= tbt > MOST_BLOCKING_MS && HELD.has('blocking');
  console.log(`total blocking time: ${Math.round(tbt)} ms (goal at most ${MOST_BLOCKING_MS})`);
  for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'interactive', 'speed-index']) {
    console.log(`${lhr.audits[id].title}: ${lhr.audits[id].displayValue}`);
  }
  console.log(`transferred: ${Math.round(lhr.audits['total-byte-weight'].numericValue / 1024)} KiB`);
} finally {
  await chrome.kill();
  server.close();
}
if (failed) {
  console.error('audit: a goal was missed');
  process.exit(1);
}
