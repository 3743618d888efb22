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
  auto& covered = coverage_.at(static_cast<size_t>(scale - 1))[indexOf(picture)];
  if (!covered.empty()) return &covered;
  const auto& e = elementInfo(picture);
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

int CrystalPictures::madeBefore(const std::vector<int>& key) const {
  for (const auto& [made, number] : made_)
    if (made == key) return number;
  return 0;
}

int CrystalPictures::made(std::vector<int> key, const std::vector<float>* covered, int width, int height) {
  if (const int number = madeBefore(key)) return number;
  if (!covered) return 0;
  if (made_.size() >= kKeptPictures) {
    wuffel_glue_forgetPictures();
    made_.clear();
  }
  const int scale = key[0];
  const std::vector<std::uint32_t> crystal = liquidCrystal(*covered, width, height, scale, key[1]);
  // The page takes straight, not premultiplied, colours.
  std::vector<unsigned char> rgba(crystal.size() * 4);
  for (std::size_t i = 0; i < crystal.size(); ++i) {
    const std::uint32_t p = crystal[i];
    const unsigned alpha = p >> 24;
    for (int c = 0; c < 3; ++c) {
      const unsigned premultiplied = p >> (16 - 8 * c) & 0xff;
      rgba[i * 4 + c] =
          static_cast<unsigned char>(alpha ? std::min(255u, (premultiplied * 255 + alpha / 2) / alpha) : 0u);
    }
    rgba[i * 4 + 3] = static_cast<unsigned char>(alpha);
  }
  const int reach = shadowReachAt(scale);
  const int number = static_cast<int>(made_.size()) + 1;
  wuffel_glue_makePicture(number, rgba.data(), width + reach, height + reach);
  made_.emplace_back(std::move(key), number);
  return number;
}

int CrystalPictures::ofPicture(int scale, int contrast, ElementId picture) {
  const auto& e = elementInfo(picture);
  return made({scale, contrast, static_cast<int>(indexOf(picture))}, coverage(scale, picture), e.width * scale,
              e.height * scale);
}

int CrystalPictures::ofDots(int scale, int contrast, const std::vector<GlyphSet>& classes) {
  std::vector<int> key{scale, contrast, -1};
  key.insert(key.end(), classes.begin(), classes.end());
  if (const int number = madeBefore(key)) return number;
  const auto* held = holders(scale);
  const std::vector<float> dots = held ? dotsOf(*held, classes) : std::vector<float>();
  const auto& digit = elementInfo(ElementId::Im_NumPos1);
  return made(std::move(key), held ? &dots : nullptr, digit.width * scale, digit.height * scale);
}

}  // namespace wuffel::web
