// The web page in Debian's headless Chromium: it starts, the intro gives way to the main screen,
// a burst group raises the score, a reload finds the same game, a second tab is turned away,
// and the console shows no error. Run by scripts/test-web with the page folder in
// RUBELLO_WEB_PAGE and puppeteer-core on NODE_PATH.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const pageFolder = process.env.RUBELLO_WEB_PAGE;
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.json': 'application/json', '.data': 'application/octet-stream', '.ogg': 'audio/ogg' };
// As on the CI machine's two busy cores: generous, and only ever a limit, never a measurement.
const patience = { timeout: 120000, polling: 100 };

let server;
let browser;
let address;
let profile;

// A plain static server for the page folder, on the loopback address only.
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

before(async () => {
  server = await serve(path.resolve(pageFolder));
  address = `http://127.0.0.1:${server.address().port}/?test`;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rubello-chromium-'));
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           `--user-data-dir=${profile}`],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

// Opens a tab that records every console error and uncaught exception.
async function openTab(errors) {
  const page = await browser.newPage();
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

// The first cell with a right or lower neighbour of its colour: a group that bursts.
function groupCell(cells) {
  for (let i = 0; i < cells.length; ++i) {
    const x = i % 17;
    if (cells[i] < 0) continue;
    if ((x < 16 && cells[i + 1] === cells[i]) || cells[i + 17] === cells[i]) return { x, y: Math.floor(i / 17) };
  }
  return null;
}

async function mainScreen(page) {
  await page.waitForFunction(() => window.rubelloTest && window.Module && Module.calledRun, patience);
  // A click ends the intro; the main screen then deals or resumes the game.
  for (let tries = 0; tries < 600; ++tries) {
    const now = await state(page);
    if (now.mainScreen && now.cells.length === 289) return now;
    await clickPicture(page, 400, 300);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  throw new Error('the main screen never came');
}

// The board at rest: the same cells and score twice, half a second apart.
async function settled(page) {
  let last = JSON.stringify(await state(page));
  for (;;) {
    await new Promise((resolve) => setTimeout(resolve, 500));
    const now = JSON.stringify(await state(page));
    if (now === last) return JSON.parse(now);
    last = now;
  }
}

test('a game played in the page survives a reload, and a second tab is turned away', async () => {
  const errors = [];
  const page = await openTab(errors);
  await page.goto(address);
  const start = await mainScreen(page).then(() => settled(page));
  assert.strictEqual(start.demo, false);

  const cell = groupCell(start.cells);
  assert.ok(cell, 'a fresh board has a group');
  const cellPoint = [13 + cell.x * 32 + 16, 13 + cell.y * 32 + 16];
  // The game takes clicks once the level's name has landed.
  await page.waitForFunction(() => window.rubelloTest.state().awaitingClick, patience);
  if ((await state(page)).banner) {
    // The first click on the board only takes the level's banner away.
    await clickPicture(page, ...cellPoint);
    await page.waitForFunction(() => !window.rubelloTest.state().banner, patience);
  }
  await clickPicture(page, ...cellPoint);
  await page.waitForFunction(() => window.rubelloTest.state().score > 0, patience);
  const played = await settled(page);
  assert.notDeepStrictEqual(played.cells, start.cells);

  // The save reaches the browser's storage right after the move; give it a moment to finish.
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await page.reload();
  const resumed = await mainScreen(page).then(() => settled(page));
  assert.strictEqual(resumed.score, played.score);
  assert.deepStrictEqual(resumed.cells, played.cells);

  const secondErrors = [];
  const second = await openTab(secondErrors);
  await second.goto(address);
  await second.waitForFunction(() => document.getElementById('message').textContent !== '', patience);
  assert.strictEqual(await second.$eval('#message', (m) => m.textContent), 'Rubello is open in another tab');
  assert.strictEqual(await second.evaluate(() => window.Module === undefined), true);
  assert.deepStrictEqual(errors.concat(secondErrors), []);
});
