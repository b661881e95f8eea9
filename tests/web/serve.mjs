// Serves the web build's folder on localhost (the page needs http for its wasm and service worker).
//   node tests/web/serve.mjs [folder] [port]
// A file's brotli or gzip copy made at build time (name.br, name.gz) is sent in its place to a browser
// that takes it, with Content-Encoding. Every answer carries an ETag, so a browser that has the file
// asks again and gets "304 Not Modified"; the page and the files that must match it (script, wasm,
// packed data, worker, manifest) are asked for again at each visit, the fonts, music and icons kept a day.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.ttf': 'font/ttf', '.otf': 'font/otf',
  '.woff2': 'font/woff2', '.png': 'image/png', '.ogg': 'audio/ogg',
};
const KEPT = new Set(['.otf', '.ttf', '.woff2', '.ogg', '.png']);

async function newerCopy(file, suffix, original) {
  try {
    const copy = await stat(file + suffix);
    // brotli keeps the file's time to the second only.
    return copy.isFile() && Math.floor(copy.mtimeMs / 1000) >= Math.floor(original.mtimeMs / 1000) ? copy : null;
  } catch {
    return null;
  }
}

// The encodings the request accepts (q=0 refuses one).
function accepted(header) {
  const names = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name.trim().toLowerCase());
  }
  return names;
}

export function serve(folder, port) {
  const root = resolve(folder);
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      server.requested.push(path);
      const file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw new Error('outside');
      let info = await stat(file);
      const target = info.isDirectory() ? join(file, 'index.html') : file;
      if (target !== file) info = await stat(target);
      const encodings = accepted(req.headers['accept-encoding']);
      let sent = target, encoding = null, sentInfo = info;
      for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
        if (!encodings.has(name)) continue;
        const copy = await newerCopy(target, suffix, info);
        if (copy) {
          [sent, encoding, sentInfo] = [target + suffix, name, copy];
          break;
        }
      }
      const etag = `"${sentInfo.size.toString(36)}-${Math.floor(sentInfo.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;
      const headers = {
        'Content-Type': TYPES[extname(target)] || 'application/octet-stream',
        'Cache-Control': KEPT.has(extname(target)) ? 'public, max-age=86400' : 'no-cache',
        ETag: etag,
        'Last-Modified': new Date(info.mtimeMs).toUTCString(),
        Vary: 'Accept-Encoding',
        'X-Content-Type-Options': 'nosniff',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, headers);
        res.end();
        return;
      }
      const body = await readFile(sent);
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
      server.sent.push({ path, bytes: req.method === 'HEAD' ? 0 : body.length, at: Date.now() });
    } catch (e) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
    }
  });
  server.requested = [];  // every path asked for, in order (the browser tests read it)
  server.sent = [];  // every file sent whole: its path, its bytes as sent (compressed), when
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => ok(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const folder = process.argv[2] || 'build/web';
  const port = Number(process.argv[3] || 8080);
  serve(folder, port).then(() => console.log(`Moonshift is served at http://localhost:${port}/`),
                           (e) => { console.error(`cannot serve on port ${port}: ${e.message}`); process.exit(1); });
}
