// Measures the web page against its budget in Debian's headless Chromium: the bytes before the
// first frame and in all (gzipped), the time to the intro's first frame, the processor time of
// the main screen at rest (Chromium's own task metrics) and the work per frame of a move.
// Run by scripts/measure-web with the page folder in RUBELLO_WEB_PAGE and puppeteer-core on
// NODE_PATH; prints one line per figure and its budget.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { sleep, startBrowser, state, clickPicture } = require('../../tests/web/page_kit.js');

const folder = path.resolve(process.env.RUBELLO_WEB_PAGE);
const firstFrameFiles = ['index.html', 'rubello.js', 'rubello.wasm', 'rubello-data.js', 'rubello-data.data'];

function gzipped(file) {
  return zlib.gzipSync(fs.readFileSync(path.join(folder, file)), { level: 9 }).length;
}

function allFiles(dir, prefix = '') {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) => entry.isDirectory()
    ? allFiles(path.join(dir, entry.name), path.join(prefix, entry.name))
    : [path.join(prefix, entry.name)]);
}

function report(name, value, unit, limit) {
  const verdict = value <= limit ? 'within' : 'OVER';
  console.log(`${name}: ${value.toFixed(unit === 'MB' ? 2 : 1)} ${unit} (budget ${limit} ${unit}, ${verdict})`);
}

async function main() {
  const mb = (bytes) => bytes / 1e6;
  report('before the first frame, gzipped', mb(firstFrameFiles.map(gzipped).reduce((a, b) => a + b)), 'MB', 2.5);
  report('everything, music included, gzipped', mb(allFiles(folder).map(gzipped).reduce((a, b) => a + b)), 'MB', 6);

  const session = await startBrowser(folder);
  try {
    const page = await session.browser.newPage();
    await page.setViewport({ width: 1000, height: 750 });
    // The first frame is the first picture the game hands to the canvas; each frame callback's
    // own time is kept to measure a move.
    await page.evaluateOnNewDocument(() => {
      window.frameTimes = [];
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => request((time) => {
        const begun = performance.now();
        callback(time);
        window.frameTimes.push(performance.now() - begun);
        if (window.firstFrame === undefined && window.Module && Module.SDL2 && Module.SDL2.image) {
          window.firstFrame = performance.now();
        }
      });
    });
    await page.goto(session.address);
    await page.waitForFunction(() => window.firstFrame !== undefined, { timeout: 60000 });
    report('first frame after the page starts loading', await page.evaluate(() => window.firstFrame), 'ms', 1500);

    const click = (x, y) => clickPicture(page, x, y);
    let now;
    for (;;) {
      now = await state(page);
      if (now.mainScreen && now.cells.length === 289) break;
      await click(400, 300);
      await sleep(200);
    }
    // The main screen rests once the level's name has landed: its letters still circle for a
    // few seconds after the game takes clicks.
    await page.waitForFunction(() => window.rubelloTest.state().awaitingClick, { timeout: 60000 });
    await sleep(8000);
    // Rest: the main screen with nothing moving, measured over ten seconds.
    const before = await page.metrics();
    await sleep(10000);
    const after = await page.metrics();
    const busy = (after.TaskDuration - before.TaskDuration) / (after.Timestamp - before.Timestamp);
    report('main screen at rest', busy * 100, '% of a core', 1);

    now = await state(page);
    let group = -1;
    for (let i = 0; i < 289 && group < 0; ++i) {
      if (now.cells[i] >= 0 && ((i % 17 < 16 && now.cells[i + 1] === now.cells[i]) || now.cells[i + 17] === now.cells[i])) group = i;
    }
    if (now.banner) {
      await click(13 + (group % 17) * 32 + 16, 13 + Math.floor(group / 17) * 32 + 16);
      await sleep(1000);
    }
    await page.evaluate(() => { window.frameTimes = []; });
    await click(13 + (group % 17) * 32 + 16, 13 + Math.floor(group / 17) * 32 + 16);
    await sleep(3000);
    const frames = await page.evaluate(() => window.frameTimes);
    report('a move: the longest frame of its work', Math.max(...frames), 'ms', 16);
    console.log(`a move: ${frames.length} frames over 3 s, ${frames.reduce((a, b) => a + b, 0).toFixed(1)} ms of work in all`);
  } finally {
    await session.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
