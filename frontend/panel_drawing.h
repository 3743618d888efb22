// What the liquid-crystal panel shows of each element in the panel's look,
// written once for every edition that draws the face: which picture, how
// dark, and how a digit position's dots group by darkness. An edition only
// says how to draw a picture at an opacity and a digit's groups of dots.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <optional>
#include <vector>

#include "face/face.h"
#include "frontend/crystal_fade.h"
#include "frontend/panel_look.h"

namespace wuffel {

// How dark the dots that a set of glyphs holds are, 0 clear to 1: a view
// of a callable, which must outlive it (as an argument does the call).
class DotDarkness {
 public:
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, DotDarkness>>>
  DotDarkness(const F& f)  // NOLINT: a view of any callable, as std::function takes one
      : callable_(&f), call_([](const void* c, GlyphSet holders) { return (*static_cast<const F*>(c))(holders); }) {}
  float operator()(GlyphSet holders) const { return call_(callable_, holders); }

 private:
  const void* callable_;
  float (*call_)(const void*, GlyphSet);
};

class PanelCanvas {
 public:
  virtual ~PanelCanvas() = default;
  // Whether `e` needs drawing at all (it may lie outside the area drawn).
  virtual bool wanted(const ElementInfo&) { return true; }
  // `picture` at `e`'s place, at `opacity`.
  virtual void picture(const ElementInfo& e, ElementId picture, float opacity) = 0;
  // A digit position whose dots are as dark as `darkness` says.
  virtual void digitDots(const ElementInfo& e, const DotDarkness& darkness) = 0;
  // A digit position at rest showing `glyph` (or blank), its unlit dots at
  // `ghosts` percent: `darkness` again, which may be kept by the three.
  virtual void ghostedDigit(const ElementInfo& e, int ghosts, std::optional<ElementId> glyph,
                            const DotDarkness& darkness) {
    (void)ghosts, (void)glyph;
    digitDots(e, darkness);
  }
};

// Draws every element of `face` in drawing order, as `look` shows it; while
// `fade` follows the face (null: segments switch at once), as dark as each
// is at `now`.
void drawPanel(const Face& face, const PanelLook& look, const CrystalFade* fade, CrystalFade::Clock::time_point now,
               PanelCanvas& canvas);

// Whether anything of `face` is still fading at `now`.
bool fading(const CrystalFade& fade, CrystalFade::Clock::time_point now);

// A group of a digit position's dots of one darkness, drawn as one piece of
// crystal: its darkness in 255ths (never 0) and the digit's glyph classes
// whose dots it holds (bit i: the i-th of glyphClasses).
struct DotGroup {
  int level;
  std::uint32_t classes;
};
// The groups a digit position's dots fall into, lightest first. While a
// digit changes its groups stay the same from frame to frame.
struct DotGroups {
  std::array<DotGroup, 32> groups{};
  std::size_t count = 0;
  const DotGroup* begin() const { return groups.data(); }
  const DotGroup* end() const { return groups.data() + count; }
};
DotGroups dotGroups(const std::vector<GlyphSet>& glyphClasses, const DotDarkness& darkness);

// For each dot of a digit position, the glyphs that hold it (0: none): adds
// `glyph` where its coverage is not zero. Every glyph's is of one size.
void addGlyphHolders(std::vector<GlyphSet>& holders, ElementId glyph, const std::vector<float>& coverage);
// The distinct non-empty sets of glyphs that hold a dot: the digits'
// segments (at most 32).
std::vector<GlyphSet> glyphClasses(const std::vector<GlyphSet>& holders);
// The coverage of the dots of a group's classes.
std::vector<float> dotsOf(const std::vector<GlyphSet>& holders, const std::vector<GlyphSet>& glyphClasses,
                          std::uint32_t group);

}  // namespace wuffel
