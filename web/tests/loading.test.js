// The way to the first face: each file on it asked for once, the face's
// pictures asked for before the module's script has run, the code small.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const test = require('node:test');
const { root, face, start, openPage, play } = require('./browser.js');

const DESKTOP = { viewport: { width: face.face[0], height: face.face[1] } };

let env;
test.before(async () => { env = await start(); });
test.after(async () => { await env.close(); });

test('each file on the way to the first face is fetched once, the pictures before the module is ready', async () => {
  for (const deviceScaleFactor of [1, 2]) {
    await env.withContext({ ...DESKTOP, deviceScaleFactor }, async (context) => {
      const { page, record } = await openPage(context, env.origin, '');
      await play(page);
      const { files, photoAsked, moduleReady } = await page.evaluate(() => {
        const firstFace = performance.getEntriesByName('wuffel-first-face')[0].startTime;
        const entries = performance.getEntriesByType('resource').filter((e) => e.startTime <= firstFace);
        const photo = entries.find((e) => /\/pictures\/Im_Base(@\dx)?\.jpg$/.test(e.name));
        return {
          files: entries.map((e) => new URL(e.name).pathname),
          photoAsked: photo ? photo.startTime : null,
          moduleReady: performance.getEntriesByName('wuffel-module-ready')[0].startTime,
        };
      });
      assert.deepStrictEqual(files.filter((f, i) => files.indexOf(f) !== i), [], `fetched twice at ${deviceScaleFactor}x`);
      // The places come in the page's script.
      assert.ok(!files.includes('/pictures/face-atlas.json'));
      assert.ok(photoAsked !== null && photoAsked < moduleReady, 'the photograph waited for the module');
      assert.deepStrictEqual(record.errors, []);
    });
  }
});

test('the code the page downloads stays under 150 KB compressed', () => {
  const site = path.join(root, 'build-web/site');
  const code = ['wuffel-web.js', 'wuffel-web.wasm', 'page.js', 'sw.js'].map((f) => fs.readFileSync(path.join(site, f)));
  const brotli = code.reduce((sum, bytes) => sum + zlib.brotliCompressSync(bytes).length, 0);
  assert.ok(brotli < 150000, `${brotli} bytes with brotli`);
});
