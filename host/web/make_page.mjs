// Turns the linked program (index.html/js/wasm of the toolchain) and the app data into the page
// a browser installs: every file but the page itself under a content-hashed name, the app data
// in groups fetched when they are needed (the first title frame's, one per other language, one
// per place), the loading pictures and icons, the web app manifest, the service worker that
// precaches the page by content hash, and Brotli and gzip copies of whatever compresses.
//   node make_page.mjs CONFIG.json
// CONFIG: {program, resources, fonts, pictures, texts, languages, out, themeColour}
//   program   folder of the toolchain's index.html, index.js, index.wasm
//   resources the Resources tree (mounted at /Resources), fonts (at /usr/share/fonts)
//   pictures  folder of title-<code>.png (the title in each language), icon-192/512.png and
//             icon-maskable-192/512.png
//   texts     the page's words (assets/translations/page.json: key -> {code: text})
//   languages the game's language codes in index order

import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const config = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const out = config.out;

const hashOf = (bytes) => crypto.createHash("sha256").update(bytes).digest("hex").slice(0, 16);

// Files of earlier builds are left to the cleaning at the end; a name holds its content's hash.
const written = new Set(["index.html", "sw.js", "manifest.webmanifest"]);
function writeHashed(dir, stem, ext, bytes) {
  const name = `${dir ? dir + "/" : ""}${stem}.${hashOf(bytes)}${ext}`;
  const file = path.join(out, name);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  if (!fs.existsSync(file) || fs.statSync(file).size !== bytes.length) fs.writeFileSync(file, bytes);
  written.add(name);
  return name;
}

function listFiles(root) {
  const found = [];
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(full);
      else if (entry.isFile()) found.push(full);
    }
  };
  walk(root);
  return found;
}

// ---- the app data in groups
// A place's files carry its number: scene_07_*, scene_7_path*, sfx_scene_7_*, level_07_*,
// 07_pyramid_congratulation*. Folders of languages other than English are one group each. The
// map's pictures and its regions' music are "map" (the title's drive ends when they are in). The
// settings', the parental gate's, the parents' corner's and the rest picture's pictures and the fonts (only their
// words use them) are "settings"; what only follows a place (the congratulations' and the
// celebration's shared pictures and sounds) is "later": both are fetched first after the title
// shows, and waited for before those scenes open. The rest (title, shared pictures and sounds,
// English) is the first title frame's.
const placeName = /^(?:(?:cmp_)?sfx_scene_|scene_|level_)0?(\d{1,2})_|^0?(\d{1,2})_[a-z]+_congratulation/;
// (bg_music.mp3 is played by nothing at present: "later" too.)
const laterName = /^(?:scene_congratulation_|scene_21_celebration|sfx_congratulations_|bg_music)/;
const settingsName = /^(?:newSettings_update|setting_scene_lbl|parents|rest)-/;
const mapName = /^(?:scene_selection|sfx_landscape_|sfx_map_|level_00_)/;
function groupOf(virtualPath) {
  if (virtualPath.startsWith("/usr/share/fonts/")) return "settings";
  const lang = virtualPath.match(/\/([A-Za-z-]+)\.lproj\//);
  if (lang && lang[1] !== "en") return `lang-${lang[1]}`;
  if (settingsName.test(path.basename(virtualPath))) return "settings";
  if (mapName.test(path.basename(virtualPath))) return "map";
  if (laterName.test(path.basename(virtualPath))) return "later";
  const m = path.basename(virtualPath).match(placeName);
  if (m) {
    const n = Number(m[1] || m[2]);
    if (n >= 1 && n <= 20) return `place-${String(n).padStart(2, "0")}`;
  }
  return "core";
}

const members = new Map();
const addTree = (root, mount) => {
  for (const file of listFiles(root)) {
    const virtualPath = mount + "/" + path.relative(root, file).split(path.sep).join("/");
    const group = groupOf(virtualPath);
    if (!members.has(group)) members.set(group, []);
    members.get(group).push({ virtualPath, file });
  }
};
addTree(config.resources, "/Resources");
if (config.fonts) addTree(config.fonts, "/usr/share/fonts");

const groups = {};
for (const [name, list] of [...members.entries()].sort()) {
  const parts = [];
  const files = [];
  let offset = 0;
  for (const { virtualPath, file } of list) {
    const bytes = fs.readFileSync(file);
    parts.push(bytes);
    files.push([virtualPath, offset, bytes.length]);
    offset += bytes.length;
  }
  const blob = Buffer.concat(parts);
  groups[name] = { url: writeHashed("data", name, ".bin", blob), size: blob.length, files };
}

// ---- the program
const program = (name) => fs.readFileSync(path.join(config.program, name));
const wasmName = writeHashed("", "index", ".wasm", program("index.wasm"));
const jsName = writeHashed("", "index", ".js", program("index.js"));

// ---- pictures, manifest
const texts = JSON.parse(fs.readFileSync(config.texts, "utf8"));
const pictures = {};
for (const code of config.languages) {
  const file = path.join(config.pictures, `title-${code}.png`);
  if (fs.existsSync(file)) pictures[code] = writeHashed("pictures", `title-${code}`, ".png", fs.readFileSync(file));
}
const icons = [];
for (const [file, purpose] of [
  ["icon.png", "any"],
  ["icon-maskable.png", "maskable"],
]) {
  for (const size of [192, 512]) {
    const sized = path.join(config.pictures, file.replace(".png", `-${size}.png`));
    icons.push({ src: writeHashed("icons", path.basename(sized, ".png"), ".png", fs.readFileSync(sized)), sizes: `${size}x${size}`, type: "image/png", purpose });
  }
}
const manifest = {
  name: texts.PAGE_TITLE.en,
  short_name: texts.PAGE_TITLE.en,
  start_url: "./",
  scope: "./",
  display: "fullscreen",
  orientation: "landscape",
  theme_color: config.themeColour,
  background_color: config.themeColour,
  icons,
};
fs.writeFileSync(path.join(out, "manifest.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");

// ---- the page
const page = {
  js: jsName,
  wasm: wasmName,
  languages: config.languages,
  texts,
  pictures,
  groups,
};
const build = hashOf(Buffer.from(JSON.stringify(page)));
page.build = build;
page.cache = `mazegame-${build}`;
let html = program("index.html").toString("utf8");
// The toolchain's own script tag is replaced by the page's loader, which starts the program once
// the first title frame's data is there.
const scriptTag = /<script[^>]*src="index\.js"[^>]*><\/script>/;
if (!scriptTag.test(html)) throw new Error("the toolchain's page has no index.js script tag");
html = html.replace(scriptTag, "");
html = html.replace("/*MAZEGAME_PAGE*/", `var mazegamePage = ${JSON.stringify(page)};`);
if (html.includes("/*MAZEGAME_PAGE*/") || !html.includes("mazegamePage =")) throw new Error("the shell has no page marker");
fs.writeFileSync(path.join(out, "index.html"), html);

// ---- the service worker: the page and everything the first title frame needs are precached
// under this build's cache; data fetched later (other languages, places) goes into it as it comes.
// A new build has a new cache name; the old cache is dropped when the new worker takes over.
const precache = ["./", jsName, wasmName, groups.core.url, ...icons.map((i) => i.src), "manifest.webmanifest"];
const worker = fs
  .readFileSync(new URL("./sw.template.js", import.meta.url), "utf8")
  .replace('"/*CACHE*/"', JSON.stringify(page.cache))
  .replace('["/*PRECACHE*/"]', JSON.stringify(precache));
fs.writeFileSync(path.join(out, "sw.js"), worker);

// ---- precompressed copies (kept only where they save something)
const compressible = /\.(html|js|wasm|bin|webmanifest|json)$/;
for (const name of written) {
  if (!compressible.test(name)) continue;
  const file = path.join(out, name);
  const bytes = fs.readFileSync(file);
  const hashed = !["index.html", "sw.js", "manifest.webmanifest"].includes(name);
  for (const [ext, make] of [
    [".br", (b) => zlib.brotliCompressSync(b, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: name.endsWith(".bin") ? 9 : 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: b.length } })],
    [".gz", (b) => zlib.gzipSync(b, { level: 9 })],
  ]) {
    const target = file + ext;
    // A hashed name's copy is the same as the last build's.
    if (hashed && fs.existsSync(target)) {
      written.add(name + ext);
      continue;
    }
    const packed = make(bytes);
    if (packed.length < bytes.length * 0.97) {
      fs.writeFileSync(target, packed);
      written.add(name + ext);
    } else if (fs.existsSync(target)) fs.rmSync(target);
  }
}

// ---- files of earlier builds go
for (const file of listFiles(out)) {
  const name = path.relative(out, file).split(path.sep).join("/");
  if (/^(index\.[0-9a-f]{16}\.|data\/|icons\/|pictures\/)/.test(name) && !written.has(name)) fs.rmSync(file);
}

const sizeOf = (name) => {
  const br = path.join(out, name + ".br");
  return fs.existsSync(br) ? fs.statSync(br).size : fs.statSync(path.join(out, name)).size;
};
const first = ["index.html", jsName, wasmName, groups.core.url].reduce((a, n) => a + sizeOf(n), 0);
const all = Object.values(groups).reduce((a, g) => a + sizeOf(g.url), 0) + sizeOf(jsName) + sizeOf(wasmName) + sizeOf("index.html");
console.log(
  `make_page: ${Object.keys(groups).length} data groups; Brotli transfer: first title frame ${(first / 1e6).toFixed(2)} MB ` +
    `(program ${((sizeOf(jsName) + sizeOf(wasmName)) / 1e6).toFixed(2)} MB, first data ${(sizeOf(groups.core.url) / 1e6).toFixed(2)} MB), ` +
    `everything ${(all / 1e6).toFixed(2)} MB`,
);
