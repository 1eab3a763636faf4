// Measures a first visit of the browser page as a phone on a mobile network would make it: the
// transfer up to the first title frame, the time to it on a link throttled to 12 Mbit/s with
// 40 ms round trips (DevTools network emulation), and the transfer of everything (all languages
// and places) once the page has fetched the rest. Each run is a new profile (nothing cached).
//   node tests/web/measure.mjs [RUNS]        (after scripts/build-web; prints the figures)

import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import puppeteer from "puppeteer-core";

import { serve } from "../../host/web/page_server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const pageDir = path.resolve(process.env.MAZEGAME_WEB_DIR || path.join(here, "../../build-web"));
const runs = Number(process.argv[2] || 3);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// What the server sent (every client of it: the page and its service worker), by the time asked.
let sent = [];
const server = await serve(pageDir, 0, { log: (name, bytes) => sent.push({ at: Date.now(), name, bytes }) });
const url = `http://127.0.0.1:${server.address().port}/`;
const results = [];
for (let run = 0; run < runs; run++) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mazegame-measure-"));
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run", "--disable-background-networking", "--disable-quic"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, userDataDir: profile, args, defaultViewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
  try {
    const page = await browser.newPage();
    const cdp = await page.target().createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 40, downloadThroughput: (12e6 / 8), uploadThroughput: (12e6 / 8) });
    sent = [];
    const started = Date.now();
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.mazegame && Module.mazegame.startedAt, { timeout: 120000, polling: 20 });
    // The first frame's moment on the page's own clock (from the navigation's start).
    const { titleAt, seconds } = await page.evaluate(() => ({
      titleAt: performance.timeOrigin + Module.mazegame.startedAt,
      seconds: Module.mazegame.startedAt / 1000,
    }));
    const first = sent.filter((r) => r.at < titleAt).reduce((a, r) => a + r.bytes, 0);
    // Everything else, fetched by the page after the first frame.
    await page.waitForFunction(() => Object.values(Module.mazegame.groups).every((g) => g.state === "ready"), { timeout: 300000, polling: 200 });
    // The service worker's copy of the first data comes from the browser's cache.
    await sleep(2000);
    const total = sent.reduce((a, r) => a + r.bytes, 0);
    if (process.env.MAZEGAME_MEASURE_LIST) for (const r of sent) console.log(`  ${((r.at - started) / 1000).toFixed(2)} s ${r.name} ${r.bytes}`);
    results.push({ seconds, first, total });
    console.log(`run ${run + 1}: first title frame after ${seconds.toFixed(2)} s, ${(first / 1e6).toFixed(2)} MB; everything ${(total / 1e6).toFixed(2)} MB`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
server.close();
const sorted = results.map((r) => r.seconds).sort((a, b) => a - b);
console.log(`median time to the first title frame on 12 Mbit/s, 40 ms: ${sorted[Math.floor(sorted.length / 2)].toFixed(2)} s`);
