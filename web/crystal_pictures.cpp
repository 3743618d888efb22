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
constexpr int kKeptPictures = 400;

}  // namespace

const std::vector<float>* CrystalPictures::coverage(int scale, ElementId picture) {
  const auto key = std::pair(scale, picture);
  if (const auto found = coverage_.find(key); found != coverage_.end()) return &found->second;
  const auto& e = elementInfo(picture);
  const int width = e.width * scale, height = e.height * scale;
  std::vector<unsigned char> covered(static_cast<size_t>(width) * height);
  if (!wuffel_glue_pictureCoverage(scale, static_cast<int>(indexOf(picture)), covered.data(), width, height))
    return nullptr;
  return &(coverage_[key] = std::vector<float>(covered.begin(), covered.end()));
}

const std::vector<GlyphSet>* CrystalPictures::holders(int scale) {
  if (const auto found = holders_.find(scale); found != holders_.end()) return &found->second;
  std::vector<std::pair<ElementId, const std::vector<float>*>> glyphs;
  for (const auto& e : kElements) {
    if (e.kind != ElementKind::DigitGlyph) continue;
    const auto* covered = coverage(scale, e.id);
    if (!covered) return nullptr;
    glyphs.emplace_back(e.id, covered);
  }
  classes_[scale] = wuffel::glyphClasses(holders_[scale] = glyphHolders(glyphs));
  return &holders_[scale];
}

const std::vector<GlyphSet>& CrystalPictures::glyphClasses(int scale) {
  static const std::vector<GlyphSet> none;
  return holders(scale) ? classes_[scale] : none;
}

int CrystalPictures::make(int scale, int contrast, const std::vector<float>& covered, int width, int height) {
  if (made_ >= kKeptPictures) {
    wuffel_glue_forgetPictures();
    pictures_.clear();
    dots_.clear();
    made_ = 0;
  }
  const std::vector<std::uint32_t> crystal = liquidCrystal(covered, width, height, scale, contrast);
  // The page takes straight, not premultiplied, colours.
  std::vector<unsigned char> rgba(crystal.size() * 4);
  for (std::size_t i = 0; i < crystal.size(); ++i) {
    const std::uint32_t p = crystal[i];
    const unsigned alpha = p >> 24;
    auto straight = [alpha](unsigned c) { return alpha ? std::min(255u, (c * 255 + alpha / 2) / alpha) : 0u; };
    rgba[i * 4] = static_cast<unsigned char>(straight(p >> 16 & 0xff));
    rgba[i * 4 + 1] = static_cast<unsigned char>(straight(p >> 8 & 0xff));
    rgba[i * 4 + 2] = static_cast<unsigned char>(straight(p & 0xff));
    rgba[i * 4 + 3] = static_cast<unsigned char>(alpha);
  }
  const int reach = shadowReachAt(scale);
  wuffel_glue_makePicture(++made_, rgba.data(), width + reach, height + reach);
  return made_;
}

int CrystalPictures::ofPicture(int scale, int contrast, ElementId picture) {
  const auto key = std::tuple(scale, contrast, picture);
  if (const auto found = pictures_.find(key); found != pictures_.end()) return found->second;
  const auto* covered = coverage(scale, picture);
  if (!covered) return 0;
  const auto& e = elementInfo(picture);
  return pictures_[key] = make(scale, contrast, *covered, e.width * scale, e.height * scale);
}

int CrystalPictures::ofDots(int scale, int contrast, const std::vector<GlyphSet>& classes) {
  const auto key = std::tuple(scale, contrast, classes);
  if (const auto found = dots_.find(key); found != dots_.end()) return found->second;
  const auto* held = holders(scale);
  if (!held) return 0;
  const auto& digit = elementInfo(ElementId::Im_NumPos1);
  return dots_[key] = make(scale, contrast, dotsOf(*held, classes), digit.width * scale, digit.height * scale);
}

}  // namespace wuffel::web
