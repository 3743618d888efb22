// The lit crystal the page's atlases do not hold: segments and digit glyphs
// at another contrast, and the groups of a digit position's dots that fade
// or show as ghosts together. Made here by the window program's own rule
// from the atlases' coverage, which the page hands over when first needed,
// and kept on the page as pictures by number.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "frontend/crystal_fade.h"

namespace wuffel::web {

class CrystalPictures {
 public:
  // The number of the page's picture of `picture`'s crystal at asset
  // `scale` and `contrast`; 0 while that scale's atlas has not arrived.
  int ofPicture(int scale, int contrast, ElementId picture);
  // The same of the dots of a digit position that `classes` hold.
  int ofDots(int scale, int contrast, const std::vector<GlyphSet>& classes);
  // The sets of glyphs that hold a dot at `scale`; empty while unknown.
  const std::vector<GlyphSet>& glyphClasses(int scale);

 private:
  static constexpr int kScales = 3;
  const std::vector<float>* coverage(int scale, ElementId picture);
  const std::vector<GlyphSet>* holders(int scale);
  int madeBefore(const std::vector<int>& key) const;
  int made(std::vector<int> key, const std::vector<float>* coverage, int width, int height);

  // By scale, then element; empty while unknown.
  std::array<std::array<std::vector<float>, kElementCount>, kScales> coverage_;
  std::array<std::vector<GlyphSet>, kScales> holders_, classes_;
  // Scale, contrast and what was made: a picture's element, or the classes
  // of a digit's dots after a -1.
  std::vector<std::pair<std::vector<int>, int>> made_;
};

}  // namespace wuffel::web
