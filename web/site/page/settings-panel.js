// The settings panel: its controls as the module describes and fills them,
// each change handed to the module at once (the slider's when let go), and
// the note that a change could not be stored. It takes its keys: none
// reaches the handheld.
import { call, callWithTexts } from './game.js';

const $ = (id) => document.getElementById(id);
const canvas = $('handheld');
const settingsPanel = $('settings');
const settingsForm = $('settings-form');

function settingControls(name) {
  return settingsForm.querySelectorAll(`[name="${name}"]`);
}

// A slider's value beside it.
function showValue(slider) {
  slider.parentElement.querySelector('output').value = slider.value + ' %';
}
// The look's sliders change the handheld as they move, so that it and the
// panel's picture of it follow; the others when let go.
const followsAsMoved = new Set(['ghosts', 'contrast']);

settingsForm.addEventListener('change', (event) => {
  const control = event.target;
  const text = control.type === 'checkbox' ? (control.checked ? '1' : '0') : control.value;
  callWithTexts('changeSetting', control.name, text);
});
settingsForm.addEventListener('input', (event) => {
  if (event.target.type !== 'range') return;
  showValue(event.target);
  if (followsAsMoved.has(event.target.name)) callWithTexts('changeSetting', event.target.name, event.target.value);
});
$('settings-restore').addEventListener('click', () => call('restoreDefaultSettings'));
$('settings-close').addEventListener('click', () => settingsPanel.close());
settingsPanel.addEventListener('close', () => {
  call('settingsClosed');
  canvas.focus();
});
// Only while open, as the message boxes.
for (const type of ['keydown', 'keyup'])
  settingsPanel.addEventListener(type, (event) => { if (settingsPanel.open) event.stopPropagation(); });

export const settingsCalls = {
  settingRange(name, low, high) {
    for (const control of settingControls(name))
      if (control.type === 'range') Object.assign(control, { min: low, max: high });
  },
  settingChoice(name, text) {
    for (const control of settingControls(name))
      if (control.tagName === 'SELECT') control.append(new Option(text + (control.dataset.unit || ''), text));
  },
  showSetting(name, text) {
    for (const control of settingControls(name)) {
      if (control.type === 'radio') control.checked = control.value === text;
      else if (control.type === 'checkbox') control.checked = text === '1';
      else control.value = text;
      if (control.type === 'range') showValue(control);
    }
    call('redraw');
  },
  settingNotSaved() {
    $('settings-not-saved').hidden = false;
  },
  openSettings() {
    if (!settingsPanel.open) settingsPanel.showModal();
    call('redraw');
  },
};
