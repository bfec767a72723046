// Measures the web page against its budget in Debian's headless Chromium: the bytes before the
// first frame and in all (gzipped), the time to the intro's first frame, the processor time of
// the main screen at rest (Chromium's own task metrics) and the work per frame of a move.
// Run by scripts/measure-web with the page folder in RUBELLO_WEB_PAGE and puppeteer-core on
// NODE_PATH; prints one line per figure and its budget.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');

const folder = path.resolve(process.env.RUBELLO_WEB_PAGE);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.json': 'application/json', '.data': 'application/octet-stream', '.ogg': 'audio/ogg' };
const firstFrameFiles = ['index.html', 'rubello.js', 'rubello.wasm', 'rubello-data.js', 'rubello-data.data'];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function gzipped(file) {
  return zlib.gzipSync(fs.readFileSync(path.join(folder, file)), { level: 9 }).length;
}

function allFiles(dir, prefix = '') {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) => entry.isDirectory()
    ? allFiles(path.join(dir, entry.name), path.join(prefix, entry.name))
    : [path.join(prefix, entry.name)]);
}

function serve() {
  return new Promise((resolve) => {
    const server = http.createServer((request, response) => {
      let file = path.join(folder, path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)));
      if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
      if (!file.startsWith(folder) || !fs.existsSync(file)) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      fs.createReadStream(file).pipe(response);
    });
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

function report(name, value, unit, limit) {
  const verdict = value <= limit ? 'within' : 'OVER';
  console.log(`${name}: ${value.toFixed(unit === 'MB' ? 2 : 1)} ${unit} (budget ${limit} ${unit}, ${verdict})`);
}

async function main() {
  const mb = (bytes) => bytes / 1e6;
  report('before the first frame, gzipped', mb(firstFrameFiles.map(gzipped).reduce((a, b) => a + b)), 'MB', 2.5);
  report('everything, music included, gzipped', mb(allFiles(folder).map(gzipped).reduce((a, b) => a + b)), 'MB', 6);

  const server = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rubello-measure-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           `--user-data-dir=${profile}`],
  });
  try {
    const page = await browser.newPage();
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
    await page.goto(`http://127.0.0.1:${server.address().port}/?test`);
    await page.waitForFunction(() => window.firstFrame !== undefined, { timeout: 60000 });
    report('first frame after the page starts loading', await page.evaluate(() => window.firstFrame), 'ms', 1500);

    const box = await (await page.$('#canvas')).boundingBox();
    const scale = box.width / 800;
    const click = (x, y) => page.mouse.click(box.x + x * scale, box.y + y * scale);
    let now;
    for (;;) {
      now = await page.evaluate(() => window.rubelloTest.state());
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

    now = await page.evaluate(() => window.rubelloTest.state());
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
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
