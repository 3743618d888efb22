// The panel's look on the page: unlit segments, contrast and the fade drawn
// as the window program draws them, chosen in the settings panel and kept
// in localStorage; and a canvas that draws only while something changes or
// fades.
'use strict';

const assert = require('node:assert');
const path = require('node:path');
const test = require('node:test');
const { root, face, centre, start, openPage, onFace, click, play, compareWithPng } = require('./browser.js');

const DESKTOP = { viewport: { width: face.face[0], height: face.face[1] } };
const LOOKS = [['ghosts', 0], ['ghosts', 20], ['contrast', 60], ['contrast', 100], ['fade', 0], ['fade', 1]];
// The photograph and the crystal are the window program's own pixels, at
// every contrast. Where a picture is laid over the face at an opacity (the
// unlit segments' ghosts), each drawing engine rounds the blend of 8-bit
// colours its own way, and a digit's groups of dots are laid one by one
// where the window program first joins them: up to 4 levels there, measured
// 3 to 4 on the darkest ghosts; elsewhere 2, as for the lit face.
const MOST_CHANNEL_DIFFERENCE = { ghosts: 4 };

let env;
test.before(async () => { env = await start(); });
test.after(async () => { await env.close(); });

// Changes a setting as the panel's controls do.
function choose(page, name, value) {
  return page.evaluate(([n, v]) => {
    const control = document.querySelector(`#settings-form [name="${n}"]`);
    if (control.type === 'checkbox') control.checked = v === 1;
    else control.value = String(v);
    control.dispatchEvent(new Event('change', { bubbles: true }));
  }, [name, value]);
}

// Waits until the canvas has drawn and come to rest.
async function settled(page) {
  await page.waitForTimeout(300);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// Holds GAME A down: the best score shows, with lit and unlit segments.
async function holdGameA(page) {
  await page.mouse.move(...await onFace(page, ...centre('Puls_GameA')));
  await page.mouse.down();
}

test('each look setting at either end draws the window program\'s pixels at 1x and 2x', async () => {
  for (const scale of [1, 2]) {
    await env.withContext({ ...DESKTOP, deviceScaleFactor: scale }, async (context) => {
      const { page, record } = await openPage(context, env.origin);
      await play(page);
      await holdGameA(page);
      for (const [name, value] of LOOKS) {
        await choose(page, name, value);
        await settled(page);
        const file = path.join(root, `build-web/reference/face-${name}-${value}@${scale}x.png`);
        const match = await compareWithPng(page, file);
        assert.deepStrictEqual(match.size, match.wanted);
        assert.ok(match.alpha === 0, `${match.alpha} pixels whose alpha differs, ${name} ${value} at ${scale}x`);
        assert.ok(match.worst <= (value ? MOST_CHANNEL_DIFFERENCE[name] || 2 : 2),
          `a pixel differs by ${match.worst}, ${name} ${value} at ${scale}x`);
        // Back to the default for the next.
        await choose(page, name, name === 'contrast' ? 100 : 0);
      }
      assert.deepStrictEqual(record.errors, []);
    });
  }
});

test('a still face asks for no frames, a fading one only until it rests', async () => {
  await env.withContext(DESKTOP, async (context) => {
    await context.addInitScript(() => {
      window.framesAsked = 0;
      const ask = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => {
        ++window.framesAsked;
        return ask(callback);
      };
    });
    const { page } = await openPage(context, env.origin);
    await play(page);
    const framesIn = async (ms) => {
      const before = await page.evaluate(() => window.framesAsked);
      await page.waitForTimeout(ms);
      return await page.evaluate(() => window.framesAsked) - before;
    };
    for (const fade of [0, 1]) {
      await choose(page, 'fade', fade);
      await choose(page, 'ghosts', 20);
      await page.waitForTimeout(300);
      assert.strictEqual(await framesIn(600), 0, `frames on a still face, fade ${fade}`);
      // The fully lit face clears to the best score: with the fade it takes frames.
      await holdGameA(page);
      const fading = await framesIn(400);
      if (fade) assert.ok(fading >= 4, `only ${fading} frames while fading`);
      else assert.ok(fading <= 3, `${fading} frames for one change`);
      assert.strictEqual(await framesIn(600), 0, `frames after the fade, fade ${fade}`);
      await page.mouse.up();
      await page.waitForTimeout(300);
      // Back to the lit face for the next round.
      await page.reload();
      await play(page);
    }
  });
});

test('the look is kept in localStorage, and the settings panel shows it on its picture as a slider moves', async () => {
  await env.withContext(DESKTOP, async (context) => {
    const { page, record } = await openPage(context, env.origin);
    await play(page);
    await choose(page, 'contrast', 70);
    await choose(page, 'fade', 1);
    await click(page, [300, 200], 'right');
    await page.locator('#menu').getByText('Settings...').click();
    // Moving the slider changes the look before it is let go.
    await page.evaluate(() => {
      const slider = document.querySelector('#settings-form [name="ghosts"]');
      slider.value = '12';
      slider.dispatchEvent(new Event('input', { bubbles: true }));
    });
    await settled(page);
    const stored = await page.evaluate(() => ['ghosts', 'contrast', 'fade'].map(
      (name) => localStorage.getItem('WuffelTennis/Settings/' + name)));
    assert.deepStrictEqual(stored.map((text) => text && text.replace(/\0$/, '')), ['12', '70', '1']);
    assert.strictEqual(await page.locator('output[for="settings-ghosts"]').textContent(), '12 %');
    // The picture in the panel is the canvas's screen as just drawn.
    const same = await page.evaluate(([left, top]) => {
      const preview = document.getElementById('settings-look-preview');
      const shown = preview.getContext('2d').getImageData(0, 0, preview.width, preview.height).data;
      const face = document.getElementById('handheld');
      const drawn = face.getContext('2d').getImageData(left, top, preview.width, preview.height).data;
      let differing = 0;
      for (let i = 0; i < shown.length; ++i) if (shown[i] !== drawn[i]) ++differing;
      return { width: preview.width, differing };
    }, face.places.Im_BaseTop);
    assert.strictEqual(same.width, face.places.Im_BaseTop[2]);
    assert.strictEqual(same.differing, 0);
    // A page opened afterwards starts in the same look.
    const again = await context.newPage();
    await again.goto(env.origin + '/');
    await play(again);
    assert.strictEqual(await again.locator('#settings-form [name="contrast"]').inputValue(), '70');
    assert.strictEqual(await again.locator('#settings-form [name="ghosts"]').inputValue(), '12');
    assert.deepStrictEqual(record.errors, []);
  });
});
