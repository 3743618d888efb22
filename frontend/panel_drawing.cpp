/*
 * Decides, for each element of the face, what the canvas draws and how dark it is. drawPanel draws
 * segments once per electrode. A digit position is drawn as fading dots while it fades, otherwise
 * as a ghosted digit or as a plain glyph. The helpers split a digit's dots into groups of equal
 * darkness in a pipeline: addGlyphHolders marks which glyphs cover each dot, glyphClasses keeps
 * the distinct holder sets, dotGroups buckets those classes by quantised darkness, and dotsOf
 * turns a group's class bits back into per-dot coverage.
 */
#include "frontend/panel_drawing.h"

#include <algorithm>

#include "face/electrodes.h"
#include "frontend/liquid_crystal.h"

namespace wuffel {

namespace {

// The picture an electrode shows while unlit: that of its first segment that has one.
std::optional<ElementId> pictureOfElectrode(const Face& face, ElementId electrode) {
  for (ElementId m : electrodeMembers(electrode))
    if (const auto picture = face.picture(m)) return picture;
  return std::nullopt;
}

}  // namespace

void drawPanel(const Face& face, const PanelLook& chosen, const CrystalFade* fade, CrystalFade::Clock::time_point now,
               PanelCanvas& canvas) {
  // Clamping keeps out-of-range ghost and contrast values out of the drawing.
  const PanelLook look = chosen.clamped();
  auto shown = [&look](float darkness) { return shownDarkness(look.ghosts, darkness); };
  for (const auto& e : kElements) {
    if (!canvas.wanted(e)) continue;
    if (e.kind == ElementKind::Segment) {
      // Segments at one place are one electrode, drawn once: at its first
      // lit segment, or at its first segment while it is unlit.
      const ElementId electrode = electrodeOf(e.id);
      const auto lit = litMember(face, electrode);
      // A lit electrode is drawn at its lit member; an unlit one only at the element whose id
      // equals the electrode's.
      if (e.id != lit.value_or(electrode)) continue;
      const auto picture = lit ? face.picture(*lit) : pictureOfElectrode(face, electrode);
      if (!picture) continue;
      // Without a fade, darkness is 1 or 0; at 30 percent ghosts an unlit segment gets opacity
      // 0.3.
      const float darkness = fade ? fade->darkness(electrode, now) : lit ? 1.0f : 0.0f;
      const float opacity = shown(darkness);
      // With no ghosts, unlit segments get opacity 0 and are skipped.
      if (opacity > 0) canvas.picture(e, *picture, opacity);
    } else if (e.kind == ElementKind::DigitPosition) {
      const auto glyph = face.visible(e.id) ? face.picture(e.id) : std::nullopt;
      if (fade && fade->restsAt(e.id) > now) {
        canvas.digitDots(e, [&](GlyphSet holders) { return shown(fade->digitDarkness(e.id, holders, now)); });
      } else if (look.ghosts > 0) {
        const GlyphSet lit = glyph ? glyphBit(*glyph) : 0;
        const float ghost = look.ghosts / 100.0f;
        canvas.ghostedDigit(e, look.ghosts, glyph,
                            [lit, ghost](GlyphSet holders) { return holders & lit ? 1.0f : ghost; });
      } else if (glyph) {
        canvas.picture(e, *glyph, 1);
      }
    } else if (face.visible(e.id)) {
      if (const auto picture = face.picture(e.id)) canvas.picture(e, *picture, 1);
    }
  }
}

bool fading(const CrystalFade& fade, CrystalFade::Clock::time_point now) {
  for (const auto& e : kElements) {
    if (fadesAsOne(e) && fade.restsAt(e.id) > now) return true;
  }
  return false;
}

DotGroups dotGroups(const std::vector<GlyphSet>& glyphClasses, const DotDarkness& darkness) {
  DotGroups out;
  auto& groups = out.groups;
  for (std::size_t i = 0; i < glyphClasses.size() && i < groups.size(); ++i) {
    // Darkness is quantised to 255ths (0.3 gives 77); level 0 is dropped, so no group is ever
    // clear.
    const int level = roundHalfUp(std::clamp(darkness(glyphClasses[i]), 0.0f, 1.0f) * 255);
    if (level == 0) continue;
    std::size_t at = 0;
    while (at < out.count && groups[at].level < level) ++at;
    if (at == out.count || groups[at].level != level) {
      // There is room to shift: at most one group is added per class, and at most 32 classes are
      // read.
      std::copy_backward(groups.begin() + at, groups.begin() + out.count, groups.begin() + out.count + 1);
      groups[at] = {level, 0};
      ++out.count;
    }
    // Bit i stands for the class at index i in glyphClasses.
    groups[at].classes |= 1u << i;
  }
  return out;
}

void addGlyphHolders(std::vector<GlyphSet>& holders, ElementId glyph, const std::vector<float>& coverage) {
  // The vector only grows; new dots start with no holders.
  holders.resize(std::max(holders.size(), coverage.size()), 0);
  for (std::size_t i = 0; i < coverage.size(); ++i)
    if (coverage[i] != 0) holders[i] |= glyphBit(glyph);
}

std::vector<GlyphSet> glyphClasses(const std::vector<GlyphSet>& holders) {
  std::vector<GlyphSet> classes;
  for (GlyphSet holding : holders)
    if (holding && std::find(classes.begin(), classes.end(), holding) == classes.end()) classes.push_back(holding);
  return classes;
}

std::vector<float> dotsOf(const std::vector<GlyphSet>& holders, const std::vector<GlyphSet>& glyphClasses,
                          std::uint32_t group) {
  std::vector<float> out(holders.size());
  for (std::size_t i = 0; i < holders.size(); ++i) {
    const auto at = std::find(glyphClasses.begin(), glyphClasses.end(), holders[i]);
    // Parses as holders && found && ((group >> index) & 1): a dot of class 2 is lit by a group
    // with bit 0b100.
    out[i] = holders[i] && at != glyphClasses.end() && group >> (at - glyphClasses.begin()) & 1 ? 1.0f : 0.0f;
  }
  return out;
}

}  // namespace wuffel
