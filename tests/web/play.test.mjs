// Plays the browser page in Debian's chromium (headless, software WebGL): title, a hidden tab
// that pauses the frames, the car to the map and into place 1, the place played along its
// routes (with the WebGL context lost and restored between its two cars) to the congratulation
// and back to the map, then a reload that must find place 1 finished. Fails on a page that does
// not load, an uncaught error in a frame, a failed request, a blank picture after the context
// came back or progress lost over the reload.
// Screenshots go to $MAZEGAME_WEB_SHOTS (default build-web/test-shots).
//   node --test tests/web/        (after scripts/build-web)

import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const pageDir = path.resolve(process.env.MAZEGAME_WEB_DIR || path.join(root, "build-web"));
const shotDir = path.resolve(process.env.MAZEGAME_WEB_SHOTS || path.join(pageDir, "test-shots"));
const browserPath = process.env.MAZEGAME_CHROMIUM || "/usr/bin/chromium";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

// A static server for the page folder on the loopback address, files only, no listing.
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    const file = path.join(dir, name === "/" ? "index.html" : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Content-Length": fs.statSync(file).size,
      "Cache-Control": "no-cache",
    });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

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

async function canvasPoint(page, s, x, y) {
  return toPage(page, [s.origin[0] + x * (s.unit[0] - s.origin[0]), s.origin[1] + y * (s.unit[1] - s.origin[1])]);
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

test("the browser page plays a place and keeps the progress over a reload", { timeout: 540000 }, async () => {
  assert.ok(fs.existsSync(path.join(pageDir, "index.html")), `no page in ${pageDir}: run scripts/build-web`);
  assert.ok(fs.existsSync(browserPath), `no browser at ${browserPath}`);
  fs.mkdirSync(shotDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mazegame-chromium-"));
  const server = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = [
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--autoplay-policy=no-user-gesture-required",
    "--window-size=1136,640",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: browserPath,
    headless: true,
    userDataDir: profile,
    // A cold, busy machine can take a while to start the browser.
    timeout: 180000,
    protocolTimeout: 300000,
    args,
    defaultViewport: { width: 1136, height: 640 },
  });
  const problems = [];
  const consoleLog = [];
  try {
    const page = await browser.newPage();
    page.on("pageerror", (e) => problems.push(`uncaught error: ${e.message}`));
    page.on("requestfailed", (r) => problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
    page.on("response", (r) => {
      if (r.status() >= 400) problems.push(`HTTP ${r.status()} for ${r.url()}`);
    });
    page.on("console", (m) => consoleLog.push(`${m.type()}: ${m.text()}`));

    // ---- first visit: title
    const loadStarted = Date.now();
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun, { timeout: 120000 });
    let s = await waitForScene(page, (x) => x.scene === "TitleScreen" && x.frames > 2, "the title");
    console.log(`first title frame after ${((Date.now() - loadStarted) / 1000).toFixed(1)} s`);
    await sleep(1500);
    const title = await shot(page, "title", { sky: [0.5, 0.02], grass: [0.5, 0.97] });
    assertPicture(title, "title");
    assertSky(title, "sky", "title");
    assertGrass(title, "grass", "title");
    assert.deepEqual(problems, []);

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
    const car = await canvasPoint(page, s, 284, 90);
    await page.mouse.click(car[0], car[1]);
    s = await waitForScene(page, (x) => x.scene === "SelectionScene" && x.car, "the map");
    await sleep(2500);
    s = await state(page);
    const map = await shot(page, "map", { sky: [0.5, 0.03], grass: [0.05, 0.95] });
    assertPicture(map, "map");
    assertSky(map, "sky", "map");
    assertGrass(map, "grass", "map");
    const race = s.entrances.find((e) => e.key === "01_race");
    assert.ok(race, "the map has no entrance of place 1");
    assert.equal(race.finished, false, "place 1 is finished before it was played");

    // ---- the car dragged into place 1's entrance
    const from = await toPage(page, s.car);
    const to = await toPage(page, race.at);
    await drag(page, [from, to], 300);
    s = await waitForScene(page, (x) => x.scene === "RaceScene", "place 1");
    await sleep(3000);
    s = await state(page);
    assert.ok(s.hint && s.hint.length >= 2, "place 1 has no hint route");
    const place = await shot(page, "place", { grass: [0.3, 0.8], sky: [0.985, 0.03] });
    assertPicture(place, "place");
    assertGrass(place, "grass", "place");
    assertSky(place, "sky", "place");

    // ---- played along its hint route to the goal; a place with several characters gives the
    // route of the next one after each arrival.
    const canvasScale = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return c.getBoundingClientRect().width / c.width;
    });
    // The race has a second car, driven along its own route of the level.
    s = await state(page);
    const routes = [s.hint, await page.evaluate(() => JSON.parse(Module.ccall("mazegame_web_route", "string", ["string"], ["hint_path_rabbit"])))];
    for (const [i, points] of routes.entries()) {
      assert.ok(points && points.length >= 2, `place 1 has no route for its car ${i + 1}`);
      const route = [];
      for (const p of points) route.push(await toPage(page, p));
      await drag(page, route, 120 * (s.unit[0] - s.origin[0]) * canvasScale);
      await sleep(500);
      if (i === 0) {
        await shot(page, "place-after-first-car");
        // Lost and restored between the cars: the place is drawn again from rebuilt textures,
        // and the first car's arrival is kept (the second one alone then finishes the place).
        await loseAndRestoreContext(page);
        const restored = await shot(page, "place-after-context-restored", { grass: [0.3, 0.8], sky: [0.985, 0.03] });
        assertPicture(restored, "place after the context was restored");
        assertGrass(restored, "grass", "place after the context was restored");
        assertSky(restored, "sky", "place after the context was restored");
        assert.deepEqual(problems, []);
      }
    }
    await waitForScene(page, (x) => x.scene.endsWith("Congratulation"), "the congratulation", 60);
    await shot(page, "congratulation");
    s = await waitForScene(page, (x) => x.scene === "SelectionScene" && x.car, "the map after the place", 120);
    await sleep(1000);
    s = await state(page);
    assert.equal(s.entrances.find((e) => e.key === "01_race").finished, true, "place 1 is not marked finished");
    // Every write-back of the store has reached the browser's database.
    await page.waitForFunction(() => Module.mazegameStore && !Module.mazegameStore.busy && Module.mazegameStore.saved > 0, {
      timeout: 30000,
    });
    assert.equal(await page.evaluate(() => Module.mazegameStore.failed), 0, "a write-back of the store failed");

    // ---- reload: the progress is still there
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun, { timeout: 120000 });
    s = await waitForScene(page, (x) => x.scene === "TitleScreen" && x.frames > 2, "the title after the reload");
    await sleep(1000);
    const again = await canvasPoint(page, s, 284, 90);
    await page.mouse.click(again[0], again[1]);
    s = await waitForScene(page, (x) => x.scene === "SelectionScene" && x.car, "the map after the reload");
    await sleep(2000);
    s = await state(page);
    await shot(page, "map-after-reload");
    assert.equal(s.entrances.find((e) => e.key === "01_race").finished, true, "the reload lost place 1's progress");
    assert.deepEqual(problems, []);
  } catch (e) {
    fs.writeFileSync(path.join(shotDir, "console.log"), consoleLog.join("\n") + "\n");
    throw e;
  } finally {
    fs.writeFileSync(path.join(shotDir, "console.log"), consoleLog.join("\n") + "\n");
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

