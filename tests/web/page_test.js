// The web page in Debian's headless Chromium: it starts, the intro gives way to the main screen,
// a burst group raises the score, a reload finds the same game, a second tab is turned away,
// the address names the board to deal, and the console shows no error. Run by scripts/test-web
// with the page folder in RUBELLO_WEB_PAGE and puppeteer-core on NODE_PATH.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { patience, startBrowser, openTab, state, clickPicture, mainScreen, settled } = require('./page_kit');

let session;
let browser;
let address;

before(async () => {
  session = await startBrowser(process.env.RUBELLO_WEB_PAGE);
  ({ browser, address } = session);
});

after(async () => {
  if (session) await session.close();
});

// The first cell with a right or lower neighbour of its colour: a group that bursts.
function groupCell(cells) {
  for (let i = 0; i < cells.length; ++i) {
    const x = i % 17;
    if (cells[i] < 0) continue;
    if ((x < 16 && cells[i + 1] === cells[i]) || cells[i + 17] === cells[i]) return { x, y: Math.floor(i / 17) };
  }
  return null;
}

test('a game played in the page survives a reload, and a second tab is turned away', async () => {
  const errors = [];
  const page = await openTab(browser, errors);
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
  const second = await openTab(browser, secondErrors);
  await second.goto(address);
  await second.waitForFunction(() => document.getElementById('message').textContent !== '', patience);
  assert.strictEqual(await second.$eval('#message', (m) => m.textContent), 'Rubello is open in another tab');
  assert.strictEqual(await second.evaluate(() => window.Module === undefined), true);
  assert.deepStrictEqual(errors.concat(secondErrors), []);
});

// Loads the page at `hash` in a fresh profile (no saved game, no other tab) and returns the
// board it settles on, with the console's warnings.
async function boardAt(hash) {
  const context = await browser.createBrowserContext();
  try {
    const errors = [];
    const warnings = [];
    const page = await openTab(context, errors);
    page.on('console', (message) => {
      if (message.type() === 'warn') warnings.push(message.text());
    });
    await page.goto(address + hash);
    const board = await mainScreen(page).then(() => settled(page));
    assert.deepStrictEqual(errors, [], hash);
    return { ...board, warnings };
  } finally {
    await context.close();
  }
}

test('the address names the board: a deal at a level, today\'s deal, and a bad one is ignored', async () => {
  const deal = await boardAt('#deal=4242&level=0');
  assert.strictEqual(deal.deal, 4242);
  assert.strictEqual(deal.level, 0);
  assert.deepStrictEqual((await boardAt('#deal=4242&level=0')).cells, deal.cells, 'the same address, the same board');
  const expert = await boardAt('#deal=4242&level=1');
  assert.strictEqual(expert.level, 1);
  assert.strictEqual(new Set(expert.cells).size, 5, 'five colours at level 1');

  const today = new Date();
  const daily = await boardAt('#daily');
  assert.strictEqual(daily.deal, today.getFullYear() * 10000 + (today.getMonth() + 1) * 100 + today.getDate());

  // Refused by the game's command line, and by the page.
  for (const bad of ['#deal=x&level=0', '#board=3']) {
    const ignored = await boardAt(bad);
    const said = ignored.warnings.filter((line) => /^rubello: --|names no board/i.test(line));
    assert.strictEqual(said.length, 1, `${bad}: ${ignored.warnings}`);
    assert.strictEqual(ignored.level, 0, bad);
    assert.strictEqual(ignored.cells.length, 289, bad);
  }
});
