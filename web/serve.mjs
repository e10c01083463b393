// Serves the built page folder over HTTP: `node web/serve.mjs DIR [PORT] [HOST]`.
// Also used by the browser test, which imports serve().
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Compressed copies, made once per file version.
const compressed = new Map();
async function gzipped(file, body) {
  const { mtimeMs } = await stat(file);
  const key = `${file}@${mtimeMs}`;
  if (!compressed.has(key)) compressed.set(key, gzipSync(body));
  return compressed.get(key);
}

// A conditional request for the version the browser already holds: If-None-Match wins over
// If-Modified-Since, as HTTP says.
function unchanged(headers, tag, modified) {
  const match = headers['if-none-match'];
  if (match !== undefined) {
    return match.split(',').some((t) => t.trim().replace(/^W\//, '') === tag || t.trim() === '*');
  }
  const since = Date.parse(headers['if-modified-since'] || '');
  return !Number.isNaN(since) && modified.getTime() <= since;
}

export function serve(dir, port = 0, host = '127.0.0.1') {
  const root = resolve(dir);
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const info = await stat(file);
      if (!info.isFile()) throw new Error('not a file');
      const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      // A version of the file is its size and modification time; the compressed copy is a
      // representation of its own.
      const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${gzip ? '-gz' : ''}"`;
      const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
      const headers = {
        'Content-Type': types[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: tag,
        'Last-Modified': modified.toUTCString(),
        Vary: 'Accept-Encoding',
      };
      if (unchanged(req.headers, tag, modified)) {
        res.writeHead(304, headers).end();
        return;
      }
      let body = await readFile(file);
      if (gzip) {
        body = await gzipped(file, body);
        headers['Content-Encoding'] = 'gzip';
      }
      res.writeHead(200, headers);
      res.end(body);
    } catch {
      res.writeHead(404).end('not found');
    }
  });
  return new Promise((ready, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ready(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir = 'build/web', port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  const server = await serve(dir, Number(port), host);
  const { port: bound } = server.address();
  console.log(`web: serving ${resolve(dir)} at http://${host === '0.0.0.0' ? 'localhost' : host}:${bound}/ (Ctrl-C stops)`);
}
