// The lit crystal the page's atlases do not hold: segments and digit glyphs
// at another contrast, and the groups of a digit position's dots that fade
// or show as ghosts together. Made here by the window program's own rule
// from the atlases' coverage, which the page hands over when first needed,
// and kept on the page as pictures by number.
#pragma once

#include <map>
#include <tuple>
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
  const std::vector<float>* coverage(int scale, ElementId picture);
  const std::vector<GlyphSet>* holders(int scale);
  int make(int scale, int contrast, const std::vector<float>& coverage, int width, int height);

  std::map<std::pair<int, ElementId>, std::vector<float>> coverage_;
  std::map<int, std::vector<GlyphSet>> holders_, classes_;
  std::map<std::tuple<int, int, ElementId>, int> pictures_;
  std::map<std::tuple<int, int, std::vector<GlyphSet>>, int> dots_;
  int made_ = 0;
};

}  // namespace wuffel::web
