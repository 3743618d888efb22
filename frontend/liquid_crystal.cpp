/*
 * Renders a segment's coverage as premultiplied ARGB: a dark crystal tint over a shadow made from
 * an offset, blurred copy of that coverage. Both opacities scale with contrast as a fraction of
 * the setting's maximum. The shadow is moved down and right by about one face pixel, blurred over
 * the rest of the shadow reach, and then composited under the crystal on a canvas that is reach
 * pixels larger.
 */
#include "frontend/liquid_crystal.h"

#include <algorithm>

#include "store/player_settings.h"

namespace wuffel {

namespace {

struct Colour {
  int red, green, blue;
};
constexpr Colour kCrystalColour{22, 26, 20};
constexpr float kCrystalOpacity = 0.88f;
constexpr Colour kShadowColour{52, 60, 40};
constexpr float kShadowOpacity = 0.30f;

// A box blur of `radius` along rows, then along columns.
void blur(std::vector<float>& a, int width, int height, int radius) {
  std::vector<float> line;
  // Each line is copied before it is blurred, so sums read the values from before the pass;
  // samples beyond the edge are skipped while the divisor stays 2r+1, which acts as zero padding:
  // with radius 1, index 0 becomes (line[0]+line[1])/3.
  auto pass = [&](int count, int length, auto at) {
    line.resize(length);
    for (int i = 0; i < count; ++i) {
      for (int k = 0; k < length; ++k) line[k] = at(i, k);
      for (int k = 0; k < length; ++k) {
        float sum = 0;
        for (int d = -radius; d <= radius; ++d)
          if (k + d >= 0 && k + d < length) sum += line[k + d];
        at(i, k) = sum / (2 * radius + 1);
      }
    }
  };
  // Rows and then columns together give a square box blur of side 2r+1.
  pass(height, width, [&](int y, int x) -> float& { return a[static_cast<size_t>(y) * width + x]; });
  pass(width, height, [&](int x, int y) -> float& { return a[static_cast<size_t>(y) * width + x]; });
}

}  // namespace

// At a ratio of 1.5, the reach is 3 device pixels.
int shadowReachAt(double devicePixelRatio) { return roundHalfUp(kShadowReach * devicePixelRatio); }

std::vector<std::uint32_t> liquidCrystal(const std::vector<float>& crystal, int width, int height,
                                         double devicePixelRatio, int contrast) {
  // Full contrast gives 1; lower settings lighten the crystal and its shadow in proportion.
  const float strength = contrast / float(settingInfo(Setting::Contrast).high);
  const float crystalOpacity = kCrystalOpacity * strength;
  const float shadowOpacity = kShadowOpacity * strength;
  const int reach = shadowReachAt(devicePixelRatio);
  // At a ratio of 2, the offset is 2 and the reach is 4, so the blur radius is 2; at a ratio of 1
  // the radius is 1.
  const int offset = std::max(1, roundHalfUp(devicePixelRatio));
  const int w = width + reach, h = height + reach;
  std::vector<float> shadow(static_cast<size_t>(w) * h, 0.0f);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      shadow[static_cast<size_t>(y + offset) * w + x + offset] = crystal[static_cast<size_t>(y) * width + x];
  // When the reach equals the offset, the shadow stays a sharp shifted copy.
  if (reach > offset) blur(shadow, w, h, reach - offset);

  std::vector<std::uint32_t> out(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool inPicture = x < width && y < height;
      const float t = inPicture ? crystal[static_cast<size_t>(y) * width + x] * crystalOpacity : 0.0f;
      // The shadow shows only where the crystal leaves light through, hence the (1 - t) factor.
      const float s = shadow[static_cast<size_t>(y) * w + x] * shadowOpacity * (1 - t);
      auto channel = [&](int crystalPart, int shadowPart) {
        // Each channel is premultiplied: t = 0.88 and s = 0 give red round(19.36) = 19 and alpha
        // 224.
        return static_cast<std::uint32_t>(roundHalfUp(t * crystalPart + s * shadowPart));
      };
      const auto alpha = static_cast<std::uint32_t>(roundHalfUp((t + s) * 255));
      out[static_cast<size_t>(y) * w + x] = alpha << 24 | channel(kCrystalColour.red, kShadowColour.red) << 16 |
                                            channel(kCrystalColour.green, kShadowColour.green) << 8 |
                                            channel(kCrystalColour.blue, kShadowColour.blue);
    }
  }
  return out;
}

}  // namespace wuffel
