// What the browser tests share: a static server for the page folder, Debian's headless
// Chromium, tabs that record console errors, clicks on the scaled picture, and waits for the
// main screen and a board at rest (read through the page's test hook, `?test`).
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.json': 'application/json', '.data': 'application/octet-stream', '.ogg': 'audio/ogg' };
// As on the CI machine's two busy cores: generous, and only ever a limit, never a measurement.
const patience = { timeout: 120000, polling: 100 };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A plain static server for `folder`, on the loopback address only.
function serve(folder) {
  return new Promise((resolve) => {
    const s = http.createServer((request, response) => {
      const file = path.join(folder, path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)));
      const target = file.endsWith(path.sep) ? path.join(file, 'index.html') : file;
      if (!target.startsWith(folder) || !fs.existsSync(target) || fs.statSync(target).isDirectory()) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(target)] || 'application/octet-stream' });
      fs.createReadStream(target).pipe(response);
    });
    s.listen(0, '127.0.0.1', () => resolve(s));
  });
}

// The page folder served and a browser with a profile of its own; `close` ends all three.
async function startBrowser(folder) {
  const server = await serve(path.resolve(folder));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rubello-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           `--user-data-dir=${profile}`],
  });
  return {
    browser,
    address: `http://127.0.0.1:${server.address().port}/?test`,
    async close() {
      await browser.close();
      server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens a tab (in `context`: a browser or one of its contexts) that records every console error
// and uncaught exception.
async function openTab(context, errors) {
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 750 });
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  return page;
}

const state = (page) => page.evaluate(() => window.rubelloTest.state());

// Clicks a point of the 800 x 600 picture, wherever the page has scaled it to.
async function clickPicture(page, x, y) {
  const box = await (await page.$('#canvas')).boundingBox();
  const scale = box.width / 800;
  await page.mouse.click(box.x + x * scale, box.y + y * scale);
}

// Clicks until the intro has given way to the main screen with a board.
async function mainScreen(page) {
  await page.waitForFunction(() => window.rubelloTest && window.Module && Module.calledRun, patience);
  for (let tries = 0; tries < 600; ++tries) {
    const now = await state(page);
    if (now.mainScreen && now.cells.length === 289) return now;
    await clickPicture(page, 400, 300);
    await sleep(200);
  }
  throw new Error('the main screen never came');
}

// The board at rest: the same cells and score twice, half a second apart.
async function settled(page) {
  const board = async () => {
    const { cells, score, level, deal } = await state(page);
    return JSON.stringify({ cells, score, level, deal });
  };
  let last = await board();
  for (;;) {
    await sleep(500);
    const now = await board();
    if (now === last) return state(page);
    last = now;
  }
}

module.exports = { patience, sleep, startBrowser, openTab, state, clickPicture, mainScreen, settled };
