// Lit crystal the module makes for the panel's look (another contrast, a
// digit's dots in groups): the atlases' coverage it is made from, and the
// pictures it makes, drawn as the atlases' own are.
import { atlasPlaces, drawScaled, pictureSet } from './pictures.js';
import { view } from './layout.js';

const $ = (id) => document.getElementById(id);
const context = $('handheld').getContext('2d');
const atlasAlpha = new Map();  // asset scale -> the atlas's pixels
const made = new Map();  // number -> {image, k}

function alphaOf(k) {
  if (!atlasAlpha.has(k)) {
    const { atlas } = pictureSet(k);
    const scratch = new OffscreenCanvas(atlas.width, atlas.height).getContext('2d', { willReadFrequently: true });
    scratch.drawImage(atlas, 0, 0);
    atlasAlpha.set(k, scratch.getImageData(0, 0, atlas.width, atlas.height));
  }
  return atlasAlpha.get(k);
}

export const crystalCalls = {
  assetScale: () => view.assetScale,
  // Lit crystal is at least 0.88 opaque where the picture covers and at
  // most its shadow's 0.3 elsewhere.
  pictureCoverage(k, owner, width, height) {
    const place = pictureSet(k).ready && atlasPlaces(k)[owner];
    if (!place) return null;
    const pixels = alphaOf(k);
    const covered = new Uint8Array(width * height);
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x)
        covered[y * width + x] = pixels.data[((place[1] + y) * pixels.width + place[0] + x) * 4 + 3] > 127 ? 1 : 0;
    return covered;
  },
  makePicture(number, rgba, width, height) {
    const image = new OffscreenCanvas(width, height);
    image.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), width, height), 0, 0);
    made.set(number, { image, k: view.assetScale });
  },
  drawMade(number, left, top, opacity) {
    const picture = made.get(number);
    if (!picture) return;
    context.globalAlpha = opacity;
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'high';
    drawScaled(picture.image, 0, 0, picture.image.width, picture.image.height, picture.k, left, top);
    context.globalAlpha = 1;
  },
  forgetPictures() {
    made.clear();
  },
};
