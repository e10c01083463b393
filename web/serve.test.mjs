// The local server answers a browser that already holds the current files with 304s.
// Run with `node --test web/serve.test.mjs`.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, writeFile, utimes, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './serve.mjs';

async function withServer(run) {
  const dir = await mkdtemp(join(tmpdir(), 'discfall-serve-'));
  await writeFile(join(dir, 'index.html'), '<p>page</p>'.repeat(50));
  await writeFile(join(dir, 'game.wasm'), Buffer.alloc(4096, 7));
  const server = await serve(dir);
  const base = `http://127.0.0.1:${server.address().port}`;
  try {
    await run(base, dir);
  } finally {
    server.close();
    await rm(dir, { recursive: true, force: true });
  }
}

test('validators come with every file and a matching request gets 304', async () => {
  await withServer(async (base) => {
    for (const encoding of ['identity', 'gzip']) {
      const first = await fetch(`${base}/game.wasm`, { headers: { 'Accept-Encoding': encoding } });
      assert.equal(first.status, 200);
      const tag = first.headers.get('etag');
      const modified = first.headers.get('last-modified');
      assert.ok(tag && modified, 'ETag and Last-Modified are sent');
      await first.arrayBuffer();
      const again = await fetch(`${base}/game.wasm`, {
        headers: { 'Accept-Encoding': encoding, 'If-None-Match': tag },
      });
      assert.equal(again.status, 304, `${encoding}: same tag`);
      const since = await fetch(`${base}/game.wasm`, {
        headers: { 'Accept-Encoding': encoding, 'If-Modified-Since': modified },
      });
      assert.equal(since.status, 304, `${encoding}: not modified since`);
    }
  });
});

test('a changed file, a stale tag or another encoding is sent whole', async () => {
  await withServer(async (base, dir) => {
    const plain = await fetch(`${base}/`, { headers: { 'Accept-Encoding': 'identity' } });
    const tag = plain.headers.get('etag');
    await plain.text();
    const zipped = await fetch(`${base}/`, {
      headers: { 'Accept-Encoding': 'gzip', 'If-None-Match': tag },
    });
    assert.equal(zipped.status, 200, 'the compressed copy has a tag of its own');
    assert.equal(zipped.headers.get('content-encoding'), 'gzip');
    assert.equal(await zipped.text(), '<p>page</p>'.repeat(50));

    await writeFile(join(dir, 'index.html'), '<p>new page</p>');
    const later = new Date(Date.now() + 5000);
    await utimes(join(dir, 'index.html'), later, later);
    const changed = await fetch(`${base}/`, {
      headers: { 'Accept-Encoding': 'identity', 'If-None-Match': tag },
    });
    assert.equal(changed.status, 200);
    assert.equal(await changed.text(), '<p>new page</p>');
  });
});

test('folders and missing files are not served', async () => {
  await withServer(async (base) => {
    assert.equal((await fetch(`${base}/nothing.js`)).status, 404);
    assert.equal((await fetch(`${base}/..%2f..%2fetc%2fpasswd`)).status, 403);
  });
});
