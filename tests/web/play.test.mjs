// Plays the browser page in Debian's chromium (headless, software WebGL), served as play-web
// serves it (precompressed, cache lifetimes): the first visit within its transfer budget, sound
// started by the first touch, the settings changed and the page reloaded while they show, the
// lion's sound after a tap, the gapless seam of the car's loop on the map, a hidden tab that
// pauses the frames, place 1 entered while its data is held back (white until it comes, the
// offline picture while it fails), played along its routes (the WebGL context lost and restored
// between its two cars) to the congratulation and back to the map, a reload that must find place 1
// finished, then the server stopped and the whole way played again from the offline copy. A
// second test looks at the loading screen and the picture for phones held upright. Fails on a
// page that does not load, an uncaught error, a failed request, any line of the sound player
// (its fallbacks), a blank picture or progress lost.
// Screenshots go to $MAZEGAME_WEB_SHOTS (default build-web/test-shots).
//   node --test tests/web/        (after scripts/build-web)

import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import puppeteer from "puppeteer-core";

import { serve } from "../../host/web/page_server.mjs";
import { audioTap, loopSeams, mp3Samples } from "./audio.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const pageDir = path.resolve(process.env.MAZEGAME_WEB_DIR || path.join(root, "build-web"));
const shotDir = path.resolve(process.env.MAZEGAME_WEB_SHOTS || path.join(pageDir, "test-shots"));
const browserPath = process.env.MAZEGAME_CHROMIUM || "/usr/bin/chromium";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The game's own snapshot of the running scene (host/web/WebPageHooks.h).
async function state(page) {
  return page.evaluate(() => JSON.parse(Module.ccall("mazegame_web_state", "string", [], [])));
}

async function waitForScene(page, accept, what, seconds = 60) {
  const deadline = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < deadline) {
    last = await state(page);
    if (accept(last)) return last;
    await sleep(100);
  }
  assert.fail(`waited ${seconds} s for ${what}; the running scene is ${last && last.scene}`);
}

// Frame pixels of the canvas (origin top left) to page coordinates.
async function toPage(page, [x, y]) {
  return page.evaluate(
    (px, py) => {
      const c = document.getElementById("canvas");
      const r = c.getBoundingClientRect();
      return [r.left + (px * r.width) / c.width, r.top + (py * r.height) / c.height];
    },
    x,
    y,
  );
}

// Presses at the first point, moves through the others at `speed` page pixels per second in
// small steps (real time: the game runs on the browser's clock), releases at the last.
async function drag(page, points, speed) {
  const mouse = page.mouse;
  await mouse.move(points[0][0], points[0][1]);
  await mouse.down();
  await sleep(150);
  for (let i = 1; i < points.length; i++) {
    const [ax, ay] = points[i - 1];
    const [bx, by] = points[i];
    const steps = Math.max(1, Math.ceil(Math.hypot(bx - ax, by - ay) / (speed / 30)));
    for (let k = 1; k <= steps; k++) {
      await mouse.move(ax + ((bx - ax) * k) / steps, ay + ((by - ay) * k) / steps);
      await sleep(1000 / 30);
    }
  }
  await sleep(300);
  await mouse.up();
}

// Screenshot saved as a file and read back as pixels through the page's own image decoder.
async function shot(page, name, points = {}) {
  const file = path.join(shotDir, `${name}.png`);
  const png = await page.screenshot({ path: file, type: "png" });
  const data = Buffer.from(png).toString("base64");
  return page.evaluate(async (b64, points) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    // Distinct colours on a coarse grid, and the colour at a few fixed fractions of the picture.
    const colours = new Set();
    for (let y = 0; y < c.height; y += 8)
      for (let x = 0; x < c.width; x += 8) {
        const i = (y * c.width + x) * 4;
        colours.add(((px[i] >> 4) << 8) | ((px[i + 1] >> 4) << 4) | (px[i + 2] >> 4));
      }
    const at = (fx, fy) => {
      const i = (Math.floor(fy * (c.height - 1)) * c.width + Math.floor(fx * (c.width - 1))) * 4;
      return [px[i], px[i + 1], px[i + 2]];
    };
    const colourAt = {};
    for (const [key, [fx, fy]] of Object.entries(points)) colourAt[key] = at(fx, fy);
    return { width: c.width, height: c.height, distinct: colours.size, at: colourAt };
  }, data, points);
}

function assertPicture(picture, name) {
  assert.ok(picture.distinct > 40, `${name}: the picture is nearly blank (${picture.distinct} colours)`);
}

// Expected colours at known points of the pictures: the sky and the grass.
function assertSky(picture, key, name) {
  const [r, g, b] = picture.at[key];
  assert.ok(b > 150 && b > r + 30, `${name}: no sky at ${key} (${picture.at[key]})`);
}

function assertGrass(picture, key, name) {
  const [r, g, b] = picture.at[key];
  assert.ok(g > 120 && g > r + 20 && g > b + 40, `${name}: no grass at ${key} (${picture.at[key]})`);
}

// The canvas' WebGL context taken away and given back through WEBGL_lose_context, as a GPU
// reset would: no frames while it is gone, then the same scene drawn again.
async function loseAndRestoreContext(page) {
  const before = await state(page);
  const lost = await page.evaluate(() => {
    const ext = document.getElementById("canvas").getContext("webgl")?.getExtension("WEBGL_lose_context");
    if (!ext) return false;
    window.mazegameLoseContext = ext;
    ext.loseContext();
    return true;
  });
  assert.ok(lost, "the page's WebGL context has no WEBGL_lose_context");
  let s = await waitForScene(page, (x) => x.contextLost, "the game to see its context lost", 20);
  await sleep(700);
  assert.equal((await state(page)).frames, s.frames, "frames went on without a WebGL context");
  await page.evaluate(() => window.mazegameLoseContext.restoreContext());
  s = await waitForScene(page, (x) => !x.contextLost && x.frames > s.frames + 5, "frames after the context was restored", 20);
  assert.equal(await page.evaluate(() => document.getElementById("canvas").getContext("webgl").isContextLost()), false);
  assert.equal(s.scene, before.scene, "the scene changed over the context loss");
  assert.equal(s.key, before.key, "the scene's key changed over the context loss");
  await sleep(500);
}

// Chromium as a user's: its own profile, software WebGL.
async function launch(profile) {
  const args = [
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--window-size=1136,640",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: browserPath,
    headless: true,
    userDataDir: profile,
    // A cold, busy machine can take a while to start the browser.
    timeout: 180000,
    protocolTimeout: 300000,
    args,
    defaultViewport: { width: 1136, height: 640 },
  });
}

// A server for the page folder whose place data can be held back or refused, as a slow or
// failing network would.
function network() {
  const held = new Map(); // group -> "hold" | "fail"
  const waiting = [];
  const intercept = (name, req, res) => {
    const m = name.match(/^\/data\/([a-z0-9-]+)\.[0-9a-f]{16}\.bin$/);
    const how = m && held.get(m[1]);
    if (!how) return false;
    if (how === "fail") res.destroy();
    else waiting.push(res);
    return true;
  };
  return {
    intercept,
    hold: (group) => held.set(group, "hold"),
    fail: (group) => {
      held.set(group, "fail");
      for (const res of waiting.splice(0)) res.destroy();
    },
    // Whatever was held fails once and is fetched again by the page.
    release: (group) => {
      held.delete(group);
      for (const res of waiting.splice(0)) res.destroy();
    },
  };
}

async function openPage(browser, problems, consoleLog) {
  const page = await browser.newPage();
  page.on("pageerror", (e) => problems.push(`uncaught error: ${e.message}`));
  page.on("requestfailed", (r) => {
    if (!r.url().includes("/data/place-")) problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`);
  });
  page.on("response", (r) => {
    if (r.status() >= 400) problems.push(`HTTP ${r.status()} for ${r.url()}`);
  });
  page.on("console", (m) => {
    consoleLog.push(`${m.type()}: ${m.text()}`);
    // The sound player's every line is a fallback: no device, a driver it had to choose, a
    // sound it could not find or decode.
    if (m.text().includes("SoundPlayer:")) problems.push(`sound player: ${m.text()}`);
    // A label whose font is missing from the page is drawn in another face, or not at all.
    if (/^Font .*not (found|installed)|^No font of the chain/.test(m.text())) problems.push(`fonts: ${m.text()}`);
  });
  await page.evaluateOnNewDocument(audioTap);
  return page;
}

async function waitForTitle(page, what) {
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun, { timeout: 120000 });
  return waitForScene(page, (x) => x.scene === "TitleScreen" && x.frames > 2, what);
}

const readStore = (page) =>
  page.evaluate(() => {
    try {
      return FS.readFile("/store/UserDefault.xml", { encoding: "utf8" });
    } catch {
      return "";
    }
  });

function storedInteger(xml, key) {
  const m = xml.match(new RegExp(`<key>${key}</key>\\s*<integer>(-?\\d+)</integer>`));
  return m ? Number(m[1]) : null;
}

async function tapAt(page, point) {
  const [x, y] = await toPage(page, point);
  await page.mouse.click(x, y);
}

async function tapButton(page, tag) {
  const s = await state(page);
  const button = (s.buttons || []).find((b) => b.tag === tag);
  assert.ok(button, `no button tagged ${tag} on ${s.scene}`);
  await tapAt(page, button.at);
}

const audio = (page) => page.evaluate(() => ({ ...window.mazegameAudioTap, recording: null, contexts: window.mazegameAudioTap.contexts.map((c) => c.state) }));

// Place 1 from the map: the car into its entrance, then the place played.
async function playPlaceOne(page, name, options) {
  const s = await state(page);
  const race = s.entrances.find((e) => e.key === "01_race");
  assert.ok(race, `${name}: the map has no entrance of place 1`);
  await drag(page, [await toPage(page, s.car), await toPage(page, race.at)], 300);
  await waitForScene(page, (x) => x.scene === "RaceScene", `${name}: place 1`, 90);
  await playRace(page, name, options);
}

// Place 1 played: both cars along their routes (the context lost and restored between them when
// asked), the congratulation and the map again, with place 1 finished.
async function playRace(page, name, { loseContext = false, problems }) {
  await sleep(3000);
  let s = await state(page);
  assert.ok(s.hint && s.hint.length >= 2, `${name}: place 1 has no hint route`);
  const place = await shot(page, `${name}-place`, { grass: [0.3, 0.8], sky: [0.93, 0.02] });
  assertPicture(place, `${name} place`);
  assertGrass(place, "grass", `${name} place`);
  assertSky(place, "sky", `${name} place`);
  const canvasScale = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return c.getBoundingClientRect().width / c.width;
  });
  // The race has a second car, driven along its own route of the level.
  const routes = [s.hint, await page.evaluate(() => JSON.parse(Module.ccall("mazegame_web_route", "string", ["string"], ["hint_path_rabbit"])))];
  for (const [i, points] of routes.entries()) {
    assert.ok(points && points.length >= 2, `${name}: place 1 has no route for its car ${i + 1}`);
    const route = [];
    for (const p of points) route.push(await toPage(page, p));
    await drag(page, route, 120 * (s.unit[0] - s.origin[0]) * canvasScale);
    await sleep(500);
    if (i === 0 && loseContext) {
      await shot(page, "place-after-first-car");
      // Lost and restored between the cars: the place is drawn again from rebuilt textures,
      // and the first car's arrival is kept (the second one alone then finishes the place).
      await loseAndRestoreContext(page);
      const restored = await shot(page, "place-after-context-restored", { grass: [0.3, 0.8], sky: [0.93, 0.02] });
      assertPicture(restored, "place after the context was restored");
      assertGrass(restored, "grass", "place after the context was restored");
      assertSky(restored, "sky", "place after the context was restored");
      assert.deepEqual(problems, []);
    }
  }
  await waitForScene(page, (x) => x.scene.endsWith("Congratulation"), `${name}: the congratulation`, 60);
  await shot(page, `${name}-congratulation`);
  s = await waitForScene(page, (x) => x.scene === "SelectionScene" && x.car, `${name}: the map after the place`, 120);
  await sleep(1000);
  s = await state(page);
  assert.equal(s.entrances.find((e) => e.key === "01_race").finished, true, `${name}: place 1 is not marked finished`);
}

test("the browser page plays, keeps settings and progress over reloads, and plays offline", { timeout: 900000 }, async () => {
  assert.ok(fs.existsSync(path.join(pageDir, "index.html")), `no page in ${pageDir}: run scripts/build-web`);
  assert.ok(fs.existsSync(browserPath), `no browser at ${browserPath}`);
  fs.mkdirSync(shotDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mazegame-chromium-"));
  const net = network();
  // Place 1 is held back from the start: it is entered before its data is there.
  net.hold("place-01");
  let server = await serve(pageDir, 0, { intercept: net.intercept });
  const port = server.address().port;
  const url = `http://127.0.0.1:${port}/`;
  const browser = await launch(profile);
  const problems = [];
  const consoleLog = [];
  try {
    // ---- the page as the server sends it: compressed, hashed names cached for good
    const pageInfo = await (await fetch(url)).text();
    const hashedName = pageInfo.match(/"wasm":"([^"]+)"/)[1];
    const wasm = await fetch(url + hashedName, { headers: { "Accept-Encoding": "br, gzip" } });
    assert.equal(wasm.headers.get("content-encoding"), "br", "the program is not sent Brotli-compressed");
    assert.match(wasm.headers.get("cache-control"), /max-age=31536000/, "a content-hashed file may not be kept");
    const gz = await fetch(url + hashedName, { headers: { "Accept-Encoding": "gzip" } });
    assert.equal(gz.headers.get("content-encoding"), "gzip");
    assert.equal((await fetch(url)).headers.get("cache-control"), "no-cache", "the page itself must be asked for again");
    const manifest = await (await fetch(url + "manifest.webmanifest")).json();
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.orientation, "landscape");
    assert.ok(manifest.theme_color);
    for (const size of ["192x192", "512x512"]) {
      assert.ok(manifest.icons.some((i) => i.sizes === size && i.purpose === "any"), `no ${size} icon`);
      assert.ok(manifest.icons.some((i) => i.sizes === size && i.purpose === "maskable"), `no maskable ${size} icon`);
    }
    for (const icon of manifest.icons) assert.equal((await fetch(url + icon.src)).status, 200, icon.src);

    // ---- first visit: the title within the transfer budget; no sound before a touch
    const page = await openPage(browser, problems, consoleLog);
    const loadStarted = Date.now();
    await page.goto(url, { waitUntil: "load" });
    let s = await waitForTitle(page, "the title");
    // What was fetched before the first frame (the rest of the data follows it).
    const firstFrameBytes = await page.evaluate(() => {
      const startedAt = Module.mazegame.startedAt;
      const entries = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
      return entries.filter((e) => e.startTime < startedAt).reduce((sum, e) => sum + e.transferSize, 0);
    });
    console.log(`first title frame after ${((Date.now() - loadStarted) / 1000).toFixed(1)} s, ${(firstFrameBytes / 1e6).toFixed(2)} MB transferred`);
    assert.ok(firstFrameBytes <= 4e6, `the first title frame needed ${(firstFrameBytes / 1e6).toFixed(2)} MB (at most 4 MB)`);
    await sleep(1500);
    const title = await shot(page, "title", { sky: [0.5, 0.02], grass: [0.5, 0.97] });
    assertPicture(title, "title");
    assertSky(title, "sky", "title");
    assertGrass(title, "grass", "title");
    let heard = await audio(page);
    assert.ok(heard.contexts.length >= 1, "the page made no Web Audio output");
    // Headless chromium lets any page play; a phone's browser holds Web Audio until a touch,
    // which is what the page is left with here.
    await page.evaluate(() => Promise.all(window.mazegameAudioTap.contexts.map((c) => c.suspend())));
    assert.equal((await audio(page)).contexts[0], "suspended");
    assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
    assert.deepEqual(problems, []);

    // ---- settings: the first touch starts the sound; music off, hint off, German, then a
    // reload while the settings still show
    // (The settings' pictures and fonts come right after the first frame; a tap before waits.)
    await page.waitForFunction(() => Module.mazegame.groups.settings.state === "ready", { timeout: 60000 });
    await tapAt(page, s.settingsButton);
    s = await waitForScene(page, (x) => x.scene === "SettingScene" && x.buttons && x.buttons.length > 0, "the settings");
    await sleep(800);
    heard = await audio(page);
    assert.equal(heard.contexts[0], "running", "the first touch did not start Web Audio");
    const before = await readStore(page);
    await tapButton(page, 2); // music
    await sleep(400);
    await tapButton(page, 4); // hint
    await sleep(400);
    await tapButton(page, 1); // the language panel
    s = await waitForScene(page, (x) => x.scene === "SettingScene" && x.buttons && x.buttons.length >= 20, "the language panel");
    await page.waitForFunction(() => Module.mazegame.groups["lang-de"].state === "ready", { timeout: 60000 });
    await sleep(500);
    await tapButton(page, 5); // Deutsch
    await page.waitForFunction(() => document.documentElement.lang === "de", { timeout: 10000 });
    assert.equal(await page.evaluate(() => document.title), "Labyrinth", "the page title does not follow the language");
    await sleep(300);
    await shot(page, "settings-before-reload");
    await page.reload({ waitUntil: "load" });
    s = await waitForTitle(page, "the title after the reload during settings");
    const after = await readStore(page);
    assert.equal(storedInteger(after, "global_backgroundmusic"), 0, `the music switch was lost over the reload (${after})`);
    assert.equal(storedInteger(after, "global_hint"), 0, "the hint switch was lost over the reload");
    assert.equal(storedInteger(after, "global_language"), 5, "the language was lost over the reload");
    assert.notEqual(before, after);
    assert.equal(await page.evaluate(() => document.documentElement.lang), "de");
    await sleep(1500);
    await shot(page, "title-german");

    // ---- the lion's sound after a tap (music off: nothing else plays)
    heard = await audio(page);
    const quietBefore = heard.audible;
    await sleep(1000);
    heard = await audio(page);
    assert.ok(heard.audible - quietBefore < 50, "sound plays on the title with the music switched off");
    const beforeLion = heard;
    await tapAt(page, s.lion);
    await sleep(1500);
    heard = await audio(page);
    assert.ok(heard.samples > beforeLion.samples + heard.rate, "Web Audio produced no samples after the tap");
    assert.ok(heard.audible - beforeLion.audible > 0.05 * heard.rate, `the lion made no sound (${heard.audible - beforeLion.audible} audible samples)`);

    // ---- a hidden tab is the background: no frames until it is shown again
    const setHidden = (hidden) =>
      page.evaluate((h) => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
    await setHidden(true);
    const hiddenAt = (await state(page)).frames;
    await sleep(700);
    assert.equal((await state(page)).frames, hiddenAt, "frames went on in a hidden tab");
    await setHidden(false);
    await sleep(700);
    assert.ok((await state(page)).frames > hiddenAt, "no frames after the tab was shown again");

    // ---- the car drives off to the map
    s = await state(page);
    await tapAt(page, await canvasPointFrame(s, 284, 90));
    s = await waitForScene(page, (x) => x.scene === "SelectionScene" && x.car, "the map");
    await sleep(2500);
    s = await state(page);
    const map = await shot(page, "map", { sky: [0.5, 0.03], grass: [0.05, 0.95] });
    assertPicture(map, "map");
    assertSky(map, "sky", "map");
    assertGrass(map, "grass", "map");
    assert.equal(s.entrances.find((e) => e.key === "01_race")?.finished, false, "place 1 is finished before it was played");

    // ---- the car's loop while it is dragged to and fro: gapless, no click at its seams
    const loop = mp3Samples(path.join(root, "build/Resources/iphone5/Lite/en.lproj/SoundEffects/sfx_car_moving_loop.mp3"));
    await page.evaluate(() => (window.mazegameAudioTap.recording = []));
    const car = await toPage(page, s.car);
    const swing = [car];
    for (let k = 0; k < 4; k++) swing.push([car[0] + (k % 2 ? 30 : -30), car[1]]);
    console.log(`map: car at ${s.car}, place 1 at ${s.entrances.find((e) => e.key === "01_race").at}`);
    await drag(page, swing, 60);
    const recorded = await page.evaluate(() => {
      const chunks = window.mazegameAudioTap.recording;
      window.mazegameAudioTap.recording = null;
      return chunks.flat();
    });
    heard = await audio(page);
    const period = (loop.samples * heard.rate) / loop.rate;
    const seams = loopSeams(recorded, heard.rate, period);
    console.log(
      `car loop: ${loop.samples} samples at ${loop.rate} Hz (delay ${loop.delay}, padding ${loop.padding}), sounding ${seams.sounding.toFixed(2)} s, ` +
        `${seams.seams.length} seams, worst seam step ${seams.worstSeamRatio.toFixed(2)} x the ordinary, quietest 10 ms ${seams.quietestRatio.toFixed(2)} of the typical`,
    );
    assert.ok(seams.seams.length >= 2, `the recording holds ${seams.seams.length} repetitions of the car's loop`);
    assert.ok(seams.quietestRatio > 0.1, `the car's loop has a gap at ${(seams.gapAt / heard.rate).toFixed(3)} s of the recording`);
    assert.ok(seams.worstSeamRatio <= 2, `the car's loop clicks at its seam (${seams.worstSeamRatio.toFixed(2)} x its ordinary step)`);
    await sleep(1500);

    // ---- place 1 entered while its data is still held back: white until it comes, the
    // offline picture while its fetch fails, then the place
    s = await state(page);
    const race = s.entrances.find((e) => e.key === "01_race");
    await drag(page, [await toPage(page, s.car), await toPage(page, race.at)], 300);
    await sleep(1500);
    s = await state(page);
    assert.equal(s.scene, "SelectionScene", "place 1 opened before its data was there");
    const waitingShot = await shot(page, "place-data-awaited", { middle: [0.5, 0.5], corner: [0.1, 0.9] });
    for (const key of ["middle", "corner"])
      assert.ok(waitingShot.at[key].every((c) => c > 235), `the map is not covered white while place 1 is awaited (${waitingShot.at[key]})`);
    net.fail("place-01");
    await page.waitForFunction(() => !document.getElementById("offline").hidden, { timeout: 20000 });
    await shot(page, "place-data-offline");
    assert.equal((await state(page)).scene, "SelectionScene");
    net.release("place-01");
    await page.waitForFunction(() => document.getElementById("offline").hidden, { timeout: 30000 });
    await waitForScene(page, (x) => x.scene === "RaceScene", "place 1 once its data came", 60);
    await playRace(page, "first", { loseContext: true, problems });
    // Every write-back of the store has reached the browser's database.
    await page.waitForFunction(() => Module.mazegameStore && !Module.mazegameStore.busy && Module.mazegameStore.saved > 0, { timeout: 30000 });
    assert.equal(await page.evaluate(() => Module.mazegameStore.failed), 0, "a write-back of the store failed");

    // ---- reload: the progress is still there
    await page.reload({ waitUntil: "load" });
    s = await waitForTitle(page, "the title after the reload");
    await sleep(1000);
    await tapAt(page, await canvasPointFrame(s, 284, 90));
    s = await waitForScene(page, (x) => x.scene === "SelectionScene" && x.car, "the map after the reload");
    await sleep(2000);
    s = await state(page);
    await shot(page, "map-after-reload");
    assert.equal(s.entrances.find((e) => e.key === "01_race").finished, true, "the reload lost place 1's progress");
    assert.deepEqual(problems, []);

    // ---- the server gone: a reload plays from the offline copy, title to congratulation
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), "no service worker controls the page");
    await server.stopNow();
    server = null;
    await page.reload({ waitUntil: "load" });
    s = await waitForTitle(page, "the title offline");
    await sleep(1500);
    const offlineTitle = await shot(page, "offline-title", { sky: [0.5, 0.02], grass: [0.5, 0.97] });
    assertPicture(offlineTitle, "offline title");
    await tapAt(page, await canvasPointFrame(s, 284, 90));
    await waitForScene(page, (x) => x.scene === "SelectionScene" && x.car, "the map offline");
    await sleep(2500);
    await playPlaceOne(page, "offline", { problems });
    assert.deepEqual(problems, []);
  } catch (e) {
    fs.writeFileSync(path.join(shotDir, "console.log"), consoleLog.join("\n") + "\n");
    throw e;
  } finally {
    fs.writeFileSync(path.join(shotDir, "console.log"), consoleLog.join("\n") + "\n");
    await browser.close();
    if (server) await server.stopNow();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// Canvas points of the game (568 x 320, origin bottom left) to frame pixels, by the snapshot's
// origin and unit.
function canvasPointFrame(s, x, y) {
  return [s.origin[0] + x * (s.unit[0] - s.origin[0]), s.origin[1] + y * (s.unit[1] - s.origin[1])];
}

test("the loading screen shows the title and a progress bar; upright phones are asked to turn", { timeout: 300000 }, async () => {
  fs.mkdirSync(shotDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mazegame-chromium-"));
  const net = network();
  net.hold("core");
  const server = await serve(pageDir, 0, { intercept: net.intercept });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, "languages", { get: () => ["fr-FR", "fr"] });
    });
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => !document.getElementById("loading").hidden && document.getElementById("loadingPicture").complete, { timeout: 30000 });
    await sleep(500);
    await page.screenshot({ path: path.join(shotDir, "loading.png") });
    const loading = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      title: document.title,
      text: document.getElementById("loadingText").textContent,
      picture: document.getElementById("loadingPicture").naturalWidth,
      bar: document.getElementById("bar").getBoundingClientRect().width,
    }));
    assert.equal(loading.lang, "fr");
    assert.equal(loading.title, "Labyrinthe");
    assert.equal(loading.text, "Chargement…");
    assert.ok(loading.picture > 0, "the loading screen has no title picture");
    assert.ok(loading.bar > 100, "the loading screen has no progress bar");

    // A phone held upright.
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await sleep(500);
    await page.screenshot({ path: path.join(shotDir, "portrait.png") });
    const turn = await page.evaluate(() => ({
      shown: getComputedStyle(document.getElementById("turn")).display !== "none",
      text: document.getElementById("turnText").textContent,
    }));
    assert.ok(turn.shown, "an upright phone gets no picture asking to turn it");
    assert.equal(turn.text, "Tourne ton appareil pour jouer");
    net.release("core");
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await waitForTitle(page, "the title on a phone held sideways");
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display), "none");
    await sleep(1500);
    await page.screenshot({ path: path.join(shotDir, "phone-landscape.png") });
  } finally {
    await browser.close();
    await server.stopNow();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
