// The browser build in a real browser: serves build/web on 127.0.0.1 with Python's http.server and
// drives Debian's headless Chromium (software GL) through playwright-core.
//
//   node tests/web/browser-test.js [build/web]        (make test-web)
//
// Checks, in order: the page reaches the game's first frame (its console line); the page packs the
// baked Ogg Vorbis sounds the sound index names, and the sound device opens (the sounds then decode
// at start with no error logged); a screenshot is a portrait frame of the zoo, not blank; a tap on
// a landed basket through the browser's mouse input opens it and starts the sound; after the page
// is hidden (the game saves) and reloaded, the record read back from the browser's storage is the
// same. Then a player's start (no --skip-splash) over a network slowed to 4 MB/s: the first frame
// comes before the atlas pages and backgrounds (zoomix-later.data) are in, and the intro story that
// follows the loading scene draws its pictures, not placeholders. Screenshots and the measured start
// times go to build/web-test/.
// Exits 0 when every check passed, 1 with a line naming the check otherwise.
'use strict';
const fs = require('fs');
const path = require('path');
const { fail, serve, launch } = require('./serve-and-launch');

const root = path.resolve(__dirname, '..', '..');
const pageDir = path.resolve(process.argv[2] || path.join(root, 'build', 'web'));
const outDir = path.join(root, 'build', 'web-test');
const recordPath = '/persistent/zoomix/PlayerData.json';

// Loads the page and waits for the game's first-frame line; the milliseconds it reports.
async function openGame(page, url) {
  const firstFrame = page.waitForEvent('console', {
    predicate: (m) => m.text().startsWith('zoomix: first frame at '),
    timeout: 120000,
  });
  await page.goto(url);
  const line = (await firstFrame.catch(() => fail('the game never reached its first frame'))).text();
  return Number(line.replace('zoomix: first frame at ', '').replace(' ms', ''));
}

// Pixel statistics of a PNG screenshot, decoded by the browser itself: the size, the count of
// distinct colours, and the points of basket-ribbon red inside the zoo's pen.
async function inspect(page, png) {
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const { data, width, height } = context.getImageData(0, 0, bitmap.width, bitmap.height);
    const colours = new Set();
    const red = [];
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const i = (y * width + x) * 4;
        const r = data[i], g = data[i + 1], b = data[i + 2];
        if ((x + y) % 7 === 0) colours.add((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
        // The pen is the middle of the screen; the wheel's red badge sits left of it.
        const inPen = x > width * 0.2 && x < width * 0.9 && y > height * 0.42 && y < height * 0.86;
        if (inPen && r > 170 && g < 70 && b < 80) red.push([x, y]);
      }
    }
    return { width, height, colours: colours.size, red };
  }, png.toString('base64'));
}

// The middle of the largest cluster of ribbon-red points, or null.
function basketAt(red) {
  if (red.length < 30) return null;
  const [sx, sy] = red.reduce(([ax, ay], [x, y]) => [ax + x, ay + y], [0, 0]);
  const cx = sx / red.length;
  const cy = sy / red.length;
  const near = red.filter(([x, y]) => Math.abs(x - cx) < 60 && Math.abs(y - cy) < 60);
  if (near.length < 30) return { x: red[0][0], y: red[0][1], count: red.length };
  const [nx, ny] = near.reduce(([ax, ay], [x, y]) => [ax + x, ay + y], [0, 0]);
  return { x: nx / near.length, y: ny / near.length, count: near.length };
}

async function readRecord(page) {
  return page.evaluate((p) => {
    try {
      return FS.readFile(p, { encoding: 'utf8' });
    } catch (e) {
      return null;
    }
  }, recordPath);
}

// Hides the page as the browser does for another tab (the game pauses and saves), then waits until
// the browser storage holds every change.
async function hideAndWaitForStorage(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForFunction(() => Module.zoomixStorage.synced > 0 && Module.zoomixStorageIdle(), null,
    { timeout: 20000 }).catch(() => fail('the save never reached the browser storage'));
}

// The parts of the record a reload must keep (the wall-clock fields move on by themselves).
function keptPart(text) {
  const r = JSON.parse(text);
  return JSON.stringify({
    worlds: r.AccountWorldDatas, animals: r.AccountAnimalDatas, zones: r.PlayerZones,
    tutorial: r.TutorialSaveData, inventory: r.Inventory, diamond: r.diamond,
  });
}

// A new player's start over a slow network: the first frame must not wait for the pictures fetched
// after the start, and the loading scene must wait for them before the next scene is built.
async function slowStart(browser, port, errors) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    const page = await context.newPage();
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => { if (/^(Error|Exception): |^zoomix: cannot/.test(m.text())) errors.push(m.text()); });
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 20, downloadThroughput: 4e6, uploadThroughput: 1e6 });
    let laterAt = null;
    page.on('requestfinished', (r) => { if (r.url().endsWith('/zoomix-later.data')) laterAt = Date.now(); });
    const started = Date.now();
    const firstFrameMs = await openGame(page, `http://127.0.0.1:${port}/index.html`);
    const firstFrameAt = Date.now();
    if (laterAt !== null && laterAt <= firstFrameAt) fail('the first frame waited for zoomix-later.data');
    await page.waitForFunction(() => Module.zoomixLaterReady(), null, { timeout: 60000 })
      .catch(() => fail('zoomix-later.data never arrived'));
    const laterMs = (laterAt || Date.now()) - started;
    // The splash, then the loading scene, then the intro story of a new game.
    await page.waitForTimeout(12000);
    const shot = await page.screenshot();
    fs.writeFileSync(path.join(outDir, 'slow-start.png'), shot);
    const stats = await inspect(page, shot);
    if (stats.colours < 200) fail(`after the loading scene the frame has only ${stats.colours} colours: pictures missing`);
    console.log(`browser test: at 4 MB/s the first frame came at ${firstFrameMs} ms, the later pictures at ` +
      `${laterMs} ms, and the scene after loading drew them (${stats.colours} colours)`);
    return { firstFrameMs, laterMs };
  } finally {
    await context.close();
  }
}

async function main() {
  if (!fs.existsSync(path.join(pageDir, 'zoomix.wasm'))) fail('no page in ' + pageDir + ' (make web builds it)');
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve(pageDir);
  const port = server.port;
  let browser = null;
  try {
    browser = await launch();
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    // The game's own errors ("Error: ", "Exception: "), the page's storage errors, and failed
    // downloads; its other log lines also arrive as console errors (stderr) and are fine.
    // A page without a sound device would play silently and never decode a sound, so that counts
    // too: the baked Ogg Vorbis music and effects must decode in the browser's SDL_mixer.
    page.on('console', (m) => {
      const t = m.text();
      if (/^(Error|Exception): |^zoomix: cannot|^Failed to load resource|^Warning: Audio: no sound device/.test(t)) {
        errors.push(t);
      }
    });
    // Past the tutorial: a reload during its first lesson starts a new game by design, so the
    // record could not survive it.
    const url = `http://127.0.0.1:${port}/index.html?arg=--skip-splash&arg=--skip-tutorial`;

    const firstFrameMs = await openGame(page, url);
    console.log(`browser test: first frame at ${firstFrameMs} ms after the page started`);

    // The sounds the page packs are the baked Ogg Vorbis files, and every one the index names is there.
    const sounds = await page.evaluate(() => {
      const index = JSON.parse(FS.readFile('/assets/sounds/index.json', { encoding: 'utf8' }));
      const files = FS.readdir('/assets/sounds').filter((f) => f !== '.' && f !== '..');
      return { index: JSON.stringify(index), files };
    });
    const ogg = sounds.files.filter((f) => f.endsWith('.ogg'));
    const named = [...sounds.index.matchAll(/"([^"]+\.(?:ogg|wav))"/g)].map((m) => m[1].split('/').pop());
    if (ogg.length === 0) fail('the page packs no .ogg sound: ' + sounds.files.join(' '));
    const absent = named.filter((f) => !sounds.files.includes(f));
    if (named.length === 0 || absent.length) fail('sounds/index.json names files the page lacks: ' + absent.join(' '));
    console.log(`browser test: ${ogg.length} Ogg Vorbis sounds packed, ${named.length} named by the index`);

    // A basket lands within the first half minute of a new game. It falls in from above, so it is
    // tapped only once two screenshots half a second apart see it in the same place.
    let shot = null, stats = null, basket = null, seen = null;
    for (let i = 0; i < 80 && !basket; ++i) {
      await page.waitForTimeout(500);
      shot = await page.screenshot();
      stats = await inspect(page, shot);
      const now = basketAt(stats.red);
      if (now && seen && Math.abs(now.x - seen.x) < 4 && Math.abs(now.y - seen.y) < 4) basket = now;
      seen = now;
    }
    fs.writeFileSync(path.join(outDir, 'zoo.png'), shot);
    if (!(stats.height > stats.width)) fail(`the frame is ${stats.width}x${stats.height}, not portrait`);
    if (stats.colours < 200) fail(`the frame has only ${stats.colours} colours: blank, not the zoo`);
    if (!basket) fail('no basket landed in the pen within 40 s');
    console.log(`browser test: portrait frame ${stats.width}x${stats.height} with ${stats.colours} colours; ` +
      `basket at ${basket.x.toFixed(0)},${basket.y.toFixed(0)}`);

    await page.mouse.click(basket.x, basket.y);
    await page.waitForTimeout(1500);
    const opened = await page.screenshot();
    fs.writeFileSync(path.join(outDir, 'opened.png'), opened);
    const after = (await inspect(page, opened)).red.filter(
      ([x, y]) => Math.abs(x - basket.x) < 60 && Math.abs(y - basket.y) < 60);
    if (after.length > basket.count / 3) fail(`the basket at ${basket.x},${basket.y} did not open after the tap`);
    console.log('browser test: the tapped basket opened');
    // Browsers start a page's sound only after a tap: SDL resumes its audio context on that tap.
    const audio = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    if (audio !== 'running') fail(`the sound did not start after the tap (audio context: ${audio})`);

    await hideAndWaitForStorage(page);
    const saved = await readRecord(page);
    if (!saved) fail('no record at ' + recordPath + ' after the save');
    if (JSON.parse(saved).AccountAnimalDatas.length === 0) fail('the saved record has no animal from the basket');

    const reloadMs = await openGame(page, url);
    const reloaded = await readRecord(page);
    if (!reloaded) fail('the record was gone after the reload');
    if (keptPart(reloaded) !== keptPart(saved)) {
      fs.writeFileSync(path.join(outDir, 'saved.json'), saved);
      fs.writeFileSync(path.join(outDir, 'reloaded.json'), reloaded);
      fail('the record after the reload differs from the saved one (build/web-test/*.json)');
    }
    console.log(`browser test: the record survived the reload (first frame again at ${reloadMs} ms)`);
    const slow = await slowStart(browser, port, errors);
    if (errors.length) fail('the page logged errors: ' + errors.join(' | '));
    fs.writeFileSync(path.join(outDir, 'start.json'), JSON.stringify({ firstFrameMs, reloadMs, slow }) + '\n');
    console.log('browser test: passed');
  } finally {
    if (browser) await browser.close();
    server.stop();
  }
}

main().catch((e) => {
  if (!process.exitCode) {
    console.error('browser test: FAILED: ' + e.message);
    process.exitCode = 1;
  }
});
