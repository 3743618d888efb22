// The lit crystal the page's atlases do not hold: segments and digit glyphs
// at another contrast, and the groups of a digit position's dots that fade
// or show as ghosts together. Made here by the window program's own rule
// from the atlases' coverage, which the page hands over when first needed,
// and kept on the page as pictures by number.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frontend/crystal_fade.h"

namespace wuffel::web {

class CrystalPictures {
 public:
  // The number of the page's picture of `picture`'s crystal at asset
  // `scale` and `contrast`; 0 while that scale's atlas has not arrived.
  int ofPicture(int scale, int contrast, ElementId picture);
  // The same of the dots of a digit position in a group of its glyph classes.
  int ofDots(int scale, int contrast, std::uint32_t group);
  // The sets of glyphs that hold a dot at `scale`; empty while unknown.
  const std::vector<GlyphSet>& glyphClasses(int scale);

 private:
  static constexpr int kScales = 3;
  const std::vector<float>* coverage(int scale, ElementId picture);
  const std::vector<GlyphSet>* holders(int scale);
  // What was made: a picture at a scale and contrast, of an element or
  // (element -1) of a group of a digit's dots.
  struct Made {
    int scale, contrast, element;
    std::uint32_t group;
    bool operator==(const Made&) const = default;
  };
  int madeBefore(const Made& key) const;
  int made(const Made& key, const std::vector<float>* coverage, int width, int height);

  // By scale, then element; empty while unknown.
  std::array<std::array<std::vector<float>, kElementCount>, kScales> coverage_;
  std::array<std::vector<GlyphSet>, kScales> holders_, classes_;
  std::vector<Made> made_;  // numbered from 1
};

}  // namespace wuffel::web
