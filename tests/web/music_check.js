// The page built with its music (scripts/test-web --music): after the first click the music is
// heard, at the desktop's level, in real time, and when a piece ends the next follows after
// about the desktop's gap. The mixer's own output is what is measured: the test hook reports the
// blocks mixed so far and the loudest sample of the last few (the mix limiter sees every block).
//   RUBELLO_WEB_PAGE         the page folder (with music/)
//   RUBELLO_MUSIC_GAP_CHECK  0 to leave out waiting for a piece to end (up to its whole length)
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { patience, sleep, startBrowser, openTab, state, mainScreen } = require('./page_kit');

let session;

before(async () => {
  session = await startBrowser(process.env.RUBELLO_WEB_PAGE);
});

after(async () => {
  if (session) await session.close();
});

// Each piece as the page fetches it, decoded by the browser: its length and loudest sample
// (0..32767), and the silence before its first sound and after its last.
async function pieces(page) {
  return page.evaluate(async () => {
    const names = await (await fetch('music/index.json')).json();
    const decoder = new OfflineAudioContext(2, 44100, 44100);
    return Promise.all(names.map(async (name) => {
      const audio = await decoder.decodeAudioData(await (await fetch(`music/${name}`)).arrayBuffer());
      let peak = 0;
      let first = audio.length;
      let last = 0;
      for (let c = 0; c < audio.numberOfChannels; ++c) {
        const samples = audio.getChannelData(c);
        for (let i = 0; i < samples.length; ++i) {
          const level = Math.abs(samples[i]);
          peak = Math.max(peak, level);
          if (level * 32768 >= 16) {
            first = Math.min(first, i);
            last = Math.max(last, i);
          }
        }
      }
      return { name, seconds: audio.duration, peak: Math.round(peak * 32767), leadIn: first / audio.sampleRate,
               tail: (audio.length - 1 - last) / audio.sampleRate };
    }));
  });
}

// The music's part of the hook, every `stepMs`, for `ms`, stamped with the time it was read.
async function listen(page, ms, stepMs = 100) {
  const heard = [];
  for (const end = Date.now() + ms; Date.now() < end; await sleep(stepMs)) heard.push({ at: Date.now(), ...(await state(page)).music });
  return heard;
}

test('the page plays its music after the first click, at the desktop\'s level, piece after piece', async () => {
  const errors = [];
  const page = await openTab(session.browser, errors);
  await page.goto(session.address);
  const music = await pieces(page);
  assert.ok(music.length > 0, 'the page has music');
  for (const piece of music) console.log(`piece ${piece.name}: ${piece.seconds.toFixed(1)} s, peak ${piece.peak}, ` +
                                         `silent ${piece.leadIn.toFixed(2)} s before its first sound, ${piece.tail.toFixed(2)} s after its last`);

  // The clicks that end the intro also let the browser's audio start.
  await mainScreen(page);
  await page.waitForFunction(() => window.rubelloTest.state().music.started > 0, patience);
  const first = await state(page);
  assert.strictEqual(first.music.on, true);
  // Effects of the clicks die away; then only the music sounds.
  await sleep(2000);
  const heard = await listen(page, 10000);
  const seconds = (heard[heard.length - 1].at - heard[0].at) / 1000;
  const blocks = heard[heard.length - 1].blocks - heard[0].blocks;
  const rate = (blocks * 1024) / seconds;
  console.log(`mixed ${blocks} blocks in ${seconds.toFixed(1)} s (${Math.round(rate)} frames a second), ` +
              `peaks ${Math.min(...heard.map((h) => h.peak))}..${Math.max(...heard.map((h) => h.peak))}, music gain ${first.music.gain}`);
  assert.ok(rate > 44100 * 0.8 && rate < 44100 * 1.2, `the mixer runs in real time (${rate} frames a second)`);
  const loudest = Math.max(...heard.map((h) => h.peak));
  const sounding = heard.filter((h, i) => i > 0 && h.peak > 0 && h.blocks > heard[i - 1].blocks).length / (heard.length - 1);
  assert.ok(sounding > 0.8, `music sounds most of the time (${sounding})`);
  // The desktop's level: the piece's samples at the music's gain, no more (the limiter gives the
  // mixer's headroom back exactly), and over ten seconds a good share of the piece's peak.
  const most = Math.max(...music.map((p) => p.peak)) * first.music.gain;
  const least = Math.min(...music.map((p) => p.peak)) * first.music.gain;
  assert.ok(loudest <= most * 1.05 + 64, `never louder than the pieces at the music's gain (${loudest} > ${most})`);
  assert.ok(loudest >= least * 0.2, `as loud as the music's gain makes it (${loudest} < 0.2 * ${least})`);

  if (process.env.RUBELLO_MUSIC_GAP_CHECK !== '0') {
    // The next piece: from the last sound of one to the first of the next, no longer than the
    // silence the pieces hold at their ends plus the page's one-second look at the music.
    const longest = Math.max(...music.map((p) => p.seconds));
    // Sound: blocks mixed since the last look, and not silent (a resting device mixes none).
    let last = (await state(page)).music;
    const started = last.started;
    let lastSound = Date.now();
    let change = null;
    for (const end = Date.now() + (longest + 15) * 1000; Date.now() < end; await sleep(50)) {
      const now = (await state(page)).music;
      const sound = now.peak > 0 && now.blocks > last.blocks;
      last = now;
      if (change === null && now.started > started) change = Date.now();
      if (sound && change === null) lastSound = Date.now();
      if (sound && change !== null) {
        const gap = (Date.now() - lastSound) / 1000;
        const allowed = Math.max(...music.map((p) => p.tail)) + Math.max(...music.map((p) => p.leadIn)) + 1.5;
        console.log(`between pieces: ${gap.toFixed(2)} s of silence (allowed ${allowed.toFixed(2)} s)`);
        assert.ok(gap <= allowed, `the next piece follows (${gap} s > ${allowed} s)`);
        break;
      }
    }
    assert.ok(change !== null, 'a piece ended and the next began');
  }
  assert.deepStrictEqual(errors, []);
});
