// Serves the built page folder on the loopback address: files only, no listing, nothing outside
// the folder. A file's precompressed copy (.br, .gz) is sent when the browser accepts it, with
// Content-Encoding; content-hashed names may be cached for a year, everything else is asked
// again each time (the page, its service worker, its manifest).
//   node page_server.mjs DIR [PORT]      (scripts/play-web; the browser test imports serve())

import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".bin": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};
const hashed = /\.[0-9a-f]{16}\.[a-z]+$/;

function isFile(file) {
  try {
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

// `intercept(name, req, res)` may answer a request itself (true) or hold it (tests: a slow or
// failing network); `log(name, bytes)` sees every file sent.
export function serve(dir, port = 0, { log = null, intercept = null } = {}) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (intercept && intercept(name, req, res)) return;
    const file = path.join(root, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(root + path.sep) || !isFile(file) || /\.(br|gz)$/.test(file)) {
      res.writeHead(404).end();
      return;
    }
    const accepted = String(req.headers["accept-encoding"] || "");
    let body = file;
    let encoding = null;
    if (/\bbr\b/.test(accepted) && isFile(file + ".br")) [body, encoding] = [file + ".br", "br"];
    else if (/\bgzip\b/.test(accepted) && isFile(file + ".gz")) [body, encoding] = [file + ".gz", "gzip"];
    const headers = {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Content-Length": fs.statSync(body).size,
      "Cache-Control": hashed.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
      Vary: "Accept-Encoding",
      "X-Content-Type-Options": "nosniff",
    };
    if (encoding) headers["Content-Encoding"] = encoding;
    res.writeHead(200, headers);
    if (log) log(name, headers["Content-Length"]);
    if (req.method === "HEAD") res.end();
    else fs.createReadStream(body).pipe(res);
  });
  // Open connections are tracked, so that a test can stop the server at once (a network gone).
  const sockets = new Set();
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  server.stopNow = () =>
    new Promise((resolve) => {
      server.close(() => resolve());
      for (const socket of sockets) socket.destroy();
    });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir, port] = process.argv.slice(2);
  const server = await serve(dir, Number(port || 8080));
  console.log(`play-web: the game is at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops the server)`);
}
