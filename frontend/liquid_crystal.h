// Lit liquid crystal as both editions draw it, pixel for pixel: a very dark
// grey through which the screen faintly shows, over the soft shadow it casts
// on the reflector behind the glass. Pictures are made at a device pixel
// ratio from a segment's coverage, and come out as premultiplied ARGB
// pixels, one 32-bit word each (alpha in the top byte).
#pragma once

#include <cstdint>
#include <vector>

namespace wuffel {

// How far the shadow reaches past a segment's right and bottom edges.
constexpr int kShadowReach = 2;  // face pixels
int shadowReachAt(double devicePixelRatio);

// Rounds a non-negative value to the nearest whole number, halves up.
inline int roundHalfUp(float value) { return static_cast<int>(value + 0.5f); }
inline int roundHalfUp(double value) { return static_cast<int>(value + 0.5); }

// The crystal of `coverage` (0 to 1, `width` x `height` device pixels) with
// its shadow: (width + reach) x (height + reach) pixels, at `contrast`
// percent of the darkest crystal.
std::vector<std::uint32_t> liquidCrystal(const std::vector<float>& coverage, int width, int height,
                                         double devicePixelRatio, int contrast);

// How dark unlit crystal looks with `ghosts` percent of a lit segment's
// darkness showing, for crystal `darkness` (0 clear to 1) driven.
inline float shownDarkness(int ghosts, float darkness) {
  const float ghost = ghosts / 100.0f;
  return ghost + (1 - ghost) * darkness;
}

}  // namespace wuffel
