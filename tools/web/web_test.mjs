// The browser build played in headless Chromium (Debian's chromium, driven
// through playwright-core): the page loads and shows the intro, the game
// screen comes with atoms in the field, a click in the field fires a shot,
// the options and game-over screens work, and a reload keeps an option and
// a top-ten entry. Each screen is checked by qfshot from the canvas's own
// pixels, written as a window dump; the page's figures are printed.
//
//   node web_test.mjs BUILD_WEB_DIR QFSHOT QFCRYPT RUNTIME_DIR OUT_DIR
//
// Every wait is for a state, with a generous ceiling; nothing is timed.
import { createServer } from 'node:http';
import { readFile, writeFile, mkdir } from 'node:fs/promises';
import { readFileSync, writeFileSync } from 'node:fs';
import { extname, join, normalize } from 'node:path';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

const [site, qfshot, qfcrypt, runtime, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node web_test.mjs BUILD_WEB_DIR QFSHOT QFCRYPT RUNTIME_DIR OUT_DIR');
  process.exit(2);
}
await mkdir(out, { recursive: true });
const CEILING = 60000;  // the most any awaited state may take on a busy machine

// Places on the game screen, in canvas pixels.
const FIELD = [300, 300];
const OPTIONS_BUTTON = [746, 178];
const TOP10_BUTTON = [652, 248];
const PANEL_DISPLAYS = [620, 465, 792, 575];  // score, atoms, next wave
const SOUND_BOX = [260, 405];                 // in the options screen
const CURSOR_BOX = [260, 485];
const OPTION_BOXES = [240, 390, 380, 500];    // the three check boxes and their labels
const TOP10_ROWS = [60, 90, 540, 560];
const EXIT_BUTTON = [778, 18];
const AUTOSAVE_BOX = [260, 445];
const SETTINGS_KEY = '907315265';

// ---- The page's files, served as any web server would. -------------------
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
const server = createServer(async (request, response) => {
  let path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
  if (path === '/') path = '/index.html';
  try {
    const body = await readFile(join(site, path));
    response.writeHead(200, { 'Content-Type': TYPES[extname(path)] || 'application/octet-stream' });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const address = `http://127.0.0.1:${server.address().port}/`;

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--autoplay-policy=user-gesture-required'],
});
let failed = false;
function fail(what) {
  console.error(`FAIL: ${what}`);
  failed = true;
  throw new Error(what);
}

// A viewport of the game's size shows the canvas at scale 1; QF_WEB_VIEWPORT
// (WIDTHxHEIGHT) tries another, where CSS scales the canvas and input is
// scaled back.
const [viewWidth, viewHeight] = (process.env.QF_WEB_VIEWPORT || '800x600').split('x').map(Number);
const context = await browser.newContext({ viewport: { width: viewWidth, height: viewHeight } });
const page = await context.newPage();
const errors = [];
page.on('pageerror', (e) => errors.push(e.message));
page.on('console', (m) => { if (m.type() === 'error' && !/favicon|404/.test(m.text())) errors.push(m.text()); });

const stats = () => page.evaluate(() => ({ ...Module.qf.stats, steps: Module.qf.stats.steps.length }));
const waitFor = (fn, arg) => page.waitForFunction(fn, arg, { timeout: CEILING, polling: 50 });
const pause = (ms) => page.waitForTimeout(ms);

// The canvas's pixels as an X window dump (ZPixmap, 32 bits, LSB first)
// that qfshot reads, and as a PNG for people to look at.
async function dump(name) {
  const { width, height, data } = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const pixels = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 0x8000) text += String.fromCharCode(...pixels.subarray(i, i + 0x8000));
    return { width: c.width, height: c.height, data: btoa(text) };
  });
  const rgba = Buffer.from(data, 'base64');
  const header = Buffer.alloc(100);
  const fields = [100, 7, 2, 24, width, height, 0, 0, 32, 0, 32, 32, width * 4, 4, 0xff0000, 0xff00, 0xff, 8, 256, 0,
                  width, height, 0, 0, 0];
  fields.forEach((v, i) => header.writeUInt32BE(v >>> 0, i * 4));
  const pixels = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    pixels[i * 4] = rgba[i * 4 + 2];
    pixels[i * 4 + 1] = rgba[i * 4 + 1];
    pixels[i * 4 + 2] = rgba[i * 4];
  }
  const file = join(out, `${name}.xwd`);
  await writeFile(file, Buffer.concat([header, pixels]));
  await page.locator('#canvas').screenshot({ path: join(out, `web_${name}.png`) });
  return file;
}
function qfshotOk(...args) {
  try {
    return { ok: true, text: execFileSync(qfshot, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }) };
  } catch (e) {
    return { ok: false, text: `${e.stdout || ''}${e.stderr || ''}` };
  }
}
// Waits until qfshot sees the screen NAME in the canvas ("game": the game
// screen with no dialog over it); the dump is kept as SAVED_AS.
async function expectScreen(name, what, savedAs = name) {
  const end = Date.now() + CEILING;
  for (;;) {
    const file = await dump(savedAs);
    const check = name === 'game' ? qfshotOk(file, runtime) : qfshotOk('--screen', name, file, runtime);
    if (check.ok) return file;
    if (Date.now() > end) fail(`${what}: ${check.text.trim()}`);
    await pause(250);
  }
}
// Clicks the button at PLACE until the screen NAME opens (a click that
// lands while the screen below is still busy may be lost, as on a desktop).
async function openWith(place, name, what, savedAs = name) {
  for (let attempt = 0; attempt < 3; ++attempt) {
    await clickAt(place);
    for (let end = Date.now() + 3000; Date.now() < end; await pause(250)) {
      const file = await dump(savedAs);
      if (qfshotOk('--screen', name, file, runtime).ok) return file;
    }
  }
  return expectScreen(name, what, savedAs);
}
async function clickAt([x, y]) {
  const box = await page.locator('#canvas').boundingBox();
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  await page.mouse.click(box.x + (x + 0.5) * box.width / size[0], box.y + (y + 0.5) * box.height / size[1]);
}
async function moveTo([x, y]) {
  const box = await page.locator('#canvas').boundingBox();
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  await page.mouse.move(box.x + (x + 0.5) * box.width / size[0], box.y + (y + 0.5) * box.height / size[1]);
}
const cursorStyle = () => page.evaluate(() => canvas.style.cursor);
// The settings file as IndexedDB keeps it (the record of Emscripten's
// IDBFS: timestamp, mode, contents), read and replaced from the page.
const keptSettings = async () => Buffer.from(await page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('/persist');
  open.onsuccess = () => {
    const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/persist/quarkfall.dat');
    get.onsuccess = () => (get.result ? resolve(btoa(String.fromCharCode(...get.result.contents))) : reject(new Error('no settings file in IndexedDB')));
  };
  open.onerror = () => reject(new Error('IndexedDB cannot be opened'));
})), 'base64');
const keepSettings = (bytes) => page.evaluate((data) => new Promise((resolve, reject) => {
  const open = indexedDB.open('/persist');
  open.onsuccess = () => {
    const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
    const get = store.get('/persist/quarkfall.dat');
    get.onsuccess = () => {
      const contents = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
      const put = store.put({ ...get.result, timestamp: new Date(), contents }, '/persist/quarkfall.dat');
      put.onsuccess = () => resolve();
      put.onerror = () => reject(new Error('IndexedDB refused the settings file'));
    };
  };
}), bytes.toString('base64'));
// The settings file's text, through the native qfcrypt.
function decrypt(bytes) {
  const file = join(out, 'kept.dat');
  writeFileSync(file, bytes);
  execFileSync(qfcrypt, ['decrypt', SETTINGS_KEY, file, `${file}.txt`]);
  return readFileSync(`${file}.txt`, 'latin1');
}
function encrypt(text) {
  const file = join(out, 'edited.txt');
  writeFileSync(file, text, 'latin1');
  execFileSync(qfcrypt, ['encrypt', SETTINGS_KEY, file, `${file}.dat`]);
  return readFileSync(`${file}.dat`);
}
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.floor(s.length / 2)] : 0; };
const quantile = (xs, q) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.floor(q * (s.length - 1))] : 0; };

try {
  // ---- First visit: the intro ends by itself, then the game. -------------
  await page.goto(address);
  await waitFor(() => window.Module && Module.qf && Module.qf.stats.firstFrame > 0);
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  if (size[0] !== 400 || size[1] !== 400) fail(`the intro canvas is ${size}, not 400 x 400`);
  await expectScreen('intro', 'the intro is not shown');
  console.log('intro shown at 400 x 400');

  await waitFor(() => Module.qf.stats.gameScreen > 0);
  const first = await stats();
  console.log(`page load to first frame: ${first.firstFrame.toFixed(0)} ms; to the game screen ` +
              `(intro left to end by itself after 5 s): ${first.gameScreen.toFixed(0)} ms`);
  let game;
  for (let end = Date.now() + CEILING; ; await pause(250)) {
    game = await dump('game');
    if (qfshotOk(game, runtime).ok && qfshotOk('--atoms', game, runtime).ok) break;
    if (Date.now() > end) fail(`no game screen with atoms: ${qfshotOk('--atoms', game, runtime).text}`);
  }
  console.log('game screen with atoms of several colours');

  // The 3D cursor (on by default) hides the pointer over the field.
  await moveTo(FIELD);
  await moveTo([FIELD[0] + 5, FIELD[1] + 5]);
  await waitFor(() => canvas.style.cursor === 'none');

  // A click in the field fires the launcher atom: a panel display changes.
  let fired = false;
  for (let attempt = 0; attempt < 5 && !fired; ++attempt) {
    const before = await dump('before_shot');
    await clickAt(FIELD);
    for (let end = Date.now() + 5000; Date.now() < end && !fired; await pause(200)) {
      const after = await dump('after_shot');
      fired = qfshotOk('--differs', before, after, ...PANEL_DISPLAYS.map(String)).ok;
    }
  }
  if (!fired) fail('clicks in the field fired no shot (no panel display changed)');
  await dump('play');
  console.log('a click in the field fired a shot');

  // Frame time while playing: the steps that drew, measured in the page.
  await page.evaluate(() => { Module.qf.stats.steps.length = 0; });
  await moveTo([200, 250]);
  await pause(3000);
  const steps = await page.evaluate(() => Module.qf.stats.steps.slice());
  console.log(`frame time while playing (${steps.length} frames): median ${median(steps).toFixed(2)} ms, ` +
              `90th percentile ${quantile(steps, 0.9).toFixed(2)} ms, most ${Math.max(...steps).toFixed(2)} ms`);

  // Every sound was loaded into WebAudio, which the clicks have resumed, and
  // opening a dialog plays one.
  await waitFor(() => Module.qf.audio && Module.qf.audio.context.state === 'running' &&
                      Object.keys(Module.qf.audio.buffers).length >= 11);
  const soundsBefore = (await stats()).sounds;

  // F1 opens the help (its text in the serif faces), Escape closes it.
  await page.keyboard.press('F1');
  await expectScreen('help', 'F1 did not open the help screen');
  await page.keyboard.press('Escape');
  await expectScreen('game', 'Escape did not close the help screen', 'help_closed');
  if ((await stats()).sounds <= soundsBefore) fail('opening the help screen played no sound');
  console.log('F1 opened the help screen with its sound and Escape closed it');

  // ---- Options: the defaults, then the 3D cursor off and autosave on. ----
  const defaults = await openWith(OPTIONS_BUTTON, 'options', 'the options button did not open the options screen');
  await clickAt(CURSOR_BOX);
  await clickAt(AUTOSAVE_BOX);
  await pause(300);
  await page.keyboard.press('Enter');
  await expectScreen('game', 'Enter did not close the options screen', 'after_options');
  await moveTo(FIELD);
  await moveTo([FIELD[0] + 5, FIELD[1] + 5]);
  await pause(500);
  if (await cursorStyle() === 'none') fail('the pointer is hidden over the field with the 3D cursor off');
  console.log('3D cursor turned off and autosave on in the options');

  // ---- The exit confirmation ends the game; the settings file is kept. ---
  await openWith(EXIT_BUTTON, 'exit', 'the exit button did not open the exit confirmation');
  await page.keyboard.press('Enter');
  await waitFor(() => Module.qf.stats.ended && Module.qf.stats.synced >= 1);
  const saved = decrypt(await keptSettings());
  if (!/Cursor3d=0/.test(saved) || !/Autosave=1/.test(saved) || !/MolSize=/.test(saved))
    fail('the kept settings file lacks the options or the field');
  console.log('yes on the exit confirmation ended the game; IndexedDB keeps the options and the field');
  // A score to record, put into the kept field: playing to a score by
  // clicks alone would depend on where the atoms happen to fly.
  await keepSettings(encrypt(saved.replace(/^(\s*)(score|Score)=.*$/gm, '$1$2=4321')
                                   .replace(/^(\s*)Paused=.*$/gm, '$1Paused=0')));

  // ---- Second visit: the options and the field come back. ----------------
  await page.reload();
  await waitFor(() => window.Module && Module.qf && Module.qf.stats.firstFrame > 0);
  await page.keyboard.press('Space');  // a key ends the intro at once
  await waitFor(() => Module.qf.stats.gameScreen > 0);
  const second = await stats();
  console.log(`after a reload: first frame at ${second.firstFrame.toFixed(0)} ms, the game screen ` +
              `(a key at the first frame) at ${second.gameScreen.toFixed(0)} ms`);
  await expectScreen('game', 'no game screen after the reload', 'reloaded');
  await moveTo(FIELD);
  await moveTo([FIELD[0] + 5, FIELD[1] + 5]);
  await pause(500);
  if (await cursorStyle() === 'none') fail('the reload lost the 3D cursor option (the pointer is hidden)');

  // A game given up with the kept score: a name, the top ten, saved at once.
  await page.keyboard.press('F5');
  await expectScreen('gameover', 'F5 did not end the game with the game-over screen');
  for (let i = 0; i < 15; ++i) await page.keyboard.press('Delete');
  await page.keyboard.type('Webber', { delay: 30 });
  await page.keyboard.press('Enter');
  const top10Before = await expectScreen('top10', 'the game-over screen did not open the top ten');
  await waitFor(() => Module.qf.stats.saves >= 2 && Module.qf.stats.synced >= 1);
  const withEntry = decrypt(await keptSettings());
  if (!/Webber\\t\d+\\t4321/.test(withEntry)) fail('the kept top-ten table lacks the entry');
  await page.keyboard.press('Escape');
  await expectScreen('game', 'Escape did not close the top ten', 'back_to_game');
  console.log('the name entered in the top ten and kept in IndexedDB');

  // Sound off, accepted, with nothing else saving it: only the save when the
  // page goes can keep it.
  await openWith(OPTIONS_BUTTON, 'options', 'the options button did not open the options screen again', 'options_sound');
  await clickAt(SOUND_BOX);
  await pause(300);
  await page.keyboard.press('Enter');
  await expectScreen('game', 'Enter did not close the options screen', 'after_sound');
  const changed = await openWith(OPTIONS_BUTTON, 'options', 'the options button did not open the options screen',
                                 'options_changed');
  if (!qfshotOk('--differs', defaults, changed, ...OPTION_BOXES.map(String)).ok)
    fail('the option boxes look the same after all three were changed');
  await page.keyboard.press('Escape');
  await pause(500);

  // ---- Third visit: the top ten and every option are still there. -------
  await page.reload();
  await waitFor(() => window.Module && Module.qf && Module.qf.stats.firstFrame > 0);
  await page.keyboard.press('Space');
  await waitFor(() => Module.qf.stats.gameScreen > 0);
  await expectScreen('game', 'no game screen after the second reload', 'reloaded_again');
  const top10After = await openWith(TOP10_BUTTON, 'top10', 'the top-ten button did not open the top ten after the reload',
                                        'top10_reloaded');
  if (qfshotOk('--differs', top10Before, top10After, ...TOP10_ROWS.map(String)).ok)
    fail('the top ten after the reload differs from the one before it (the entry was lost)');
  await page.keyboard.press('Escape');
  await pause(500);
  const reloadedOptions = await openWith(OPTIONS_BUTTON, 'options', 'the options button did not open the options screen',
                                             'options_reloaded');
  if (qfshotOk('--differs', changed, reloadedOptions, ...OPTION_BOXES.map(String)).ok)
    fail('the options after the reload differ from those before it (the save when the page went was lost)');
  console.log('a reload kept the top-ten entry and the options, also one saved only as the page went');
  if (errors.length) fail(`the page reported errors: ${errors.join(' | ')}`);
} catch (e) {
  if (!failed) console.error(`FAIL: ${e.message}`);
  failed = true;
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
