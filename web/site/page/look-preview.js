// The settings panel's small picture of the panel's look: the handheld's
// screen as the canvas has just drawn it, copied after each frame while the
// panel is open.
import { view } from './layout.js';

const preview = document.getElementById('settings-look-preview');

// `screen`: the screen's place on the face, in face units.
export function afterFrame(canvas, screen) {
  if (!screen || !preview.closest('dialog').open) return;
  const [left, top, width, height] = screen.map((v) => Math.round(v * view.scale));
  if (preview.width !== width || preview.height !== height) Object.assign(preview, { width, height });
  preview.getContext('2d').drawImage(canvas, left, top, width, height, 0, 0, width, height);
}
