/*
 * Builds and caches, for each asset scale 1 to 3, the atlas coverage of each element, the digit
 * glyph holders and their classes, and hands liquid-crystal pictures made from them to the page by
 * number. A number is a 1-based position in made_, and 0 means the coverage is not available yet.
 * Once 400 pictures are kept, the page forgets all of them and numbering starts again from 1.
 */
#include "web/crystal_pictures.h"

#include <algorithm>
#include <cstdint>

#include "frontend/liquid_crystal.h"
#include "frontend/panel_drawing.h"
#include "web/glue.h"

namespace wuffel::web {

namespace {

// A contrast dragged along its slider, or many digits' changes, would
// otherwise keep every step's pictures.
constexpr std::size_t kKeptPictures = 400;

}  // namespace

const std::vector<float>* CrystalPictures::coverage(int scale, ElementId picture) {
  // An empty vector means this coverage has not been fetched yet. A failed fetch leaves it empty,
  // so the next call asks the page again.
  auto& covered = coverage_.at(static_cast<size_t>(scale - 1))[indexOf(picture)];
  if (!covered.empty()) return &covered;
  const auto& e = elementInfo(picture);
  // For example, a 20×30 element at scale 2 needs 40×60, which is 2400 bytes.
  const int width = e.width * scale, height = e.height * scale;
  std::vector<unsigned char> bytes(static_cast<size_t>(width) * height);
  if (!wuffel_glue_pictureCoverage(scale, static_cast<int>(indexOf(picture)), bytes.data(), width, height))
    return nullptr;
  covered.assign(bytes.begin(), bytes.end());
  return &covered;
}

const std::vector<GlyphSet>* CrystalPictures::holders(int scale) {
  auto& held = holders_.at(static_cast<size_t>(scale - 1));
  if (!held.empty()) return &held;
  std::vector<GlyphSet> found;
  for (const auto& e : kElements) {
    if (e.kind != ElementKind::DigitGlyph) continue;
    const auto* covered = coverage(scale, e.id);
    // If any digit glyph is missing, nothing is cached, so classes_ stays empty until every glyph
    // has arrived.
    if (!covered) return nullptr;
    addGlyphHolders(found, e.id, *covered);
  }
  held = std::move(found);
  classes_[static_cast<size_t>(scale - 1)] = wuffel::glyphClasses(held);
  return &held;
}

const std::vector<GlyphSet>& CrystalPictures::glyphClasses(int scale) {
  holders(scale);
  return classes_.at(static_cast<size_t>(scale - 1));
}

int CrystalPictures::madeBefore(const Made& key) const {
  const auto found = std::find(made_.begin(), made_.end(), key);
  // The index is shifted by one so that 0 stays free to mean "not made".
  return found == made_.end() ? 0 : static_cast<int>(found - made_.begin()) + 1;
}

int CrystalPictures::made(const Made& key, const std::vector<float>* covered, int width, int height) {
  if (const int number = madeBefore(key)) return number;
  if (!covered) return 0;
  // made_ is cleared together with the page's pictures so that numbers stay in step. Callers ask
  // again every frame and get fresh numbers.
  if (made_.size() >= kKeptPictures) {
    wuffel_glue_forgetPictures();
    made_.clear();
  }
  const std::vector<std::uint32_t> crystal = liquidCrystal(*covered, width, height, key.scale, key.contrast);
  // The page takes straight, not premultiplied, colours.
  std::vector<unsigned char> rgba(crystal.size() * 4);
  for (std::size_t i = 0; i < crystal.size(); ++i) {
    const std::uint32_t p = crystal[i];
    const unsigned alpha = p >> 24;
    for (int c = 0; c < 3; ++c) {
      // c = 0, 1, 2 take bits 23–16, 15–8 and 7–0 as red, green and blue. With rounding,
      // premultiplied 64 at alpha 128 gives (16320 + 64) / 128 = 128.
      const unsigned premultiplied = p >> (16 - 8 * c) & 0xff;
      rgba[i * 4 + c] =
          static_cast<unsigned char>(alpha ? std::min(255u, (premultiplied * 255 + alpha / 2) / alpha) : 0u);
    }
    rgba[i * 4 + 3] = static_cast<unsigned char>(alpha);
  }
  made_.push_back(key);
  const int reach = shadowReachAt(key.scale);
  wuffel_glue_makePicture(static_cast<int>(made_.size()), rgba.data(), width + reach, height + reach);
  return static_cast<int>(made_.size());
}

int CrystalPictures::ofPicture(int scale, int contrast, ElementId picture) {
  const auto& e = elementInfo(picture);
  return made({scale, contrast, static_cast<int>(indexOf(picture)), 0}, coverage(scale, picture), e.width * scale,
              e.height * scale);
}

int CrystalPictures::ofDots(int scale, int contrast, std::uint32_t group) {
  const Made key{scale, contrast, -1, group};
  // This is checked before holders, so a dot picture that was already made needs no coverage.
  if (const int number = madeBefore(key)) return number;
  const auto* held = holders(scale);
  if (!held) return 0;
  const std::vector<float> dots = dotsOf(*held, classes_[static_cast<size_t>(scale - 1)], group);
  const auto& digit = elementInfo(ElementId::Im_NumPos1);
  return made(key, &dots, digit.width * scale, digit.height * scale);
}

}  // namespace wuffel::web
