/*
 * Models how dark each electrode and each digit position is at any moment, given the moments at
 * which their drive changed. settle() puts every one at rest as the face shows it; follow()
 * records each change with its time. For an electrode, the drive, the darkness at the last switch
 * and that moment are kept. For a digit position, the glyphs shown since it was last at rest are
 * kept and replayed to get the darkness of any set of dots. darkness(), digitDarkness() and
 * restsAt() read this state for a moment that is passed in.
 */
#include "frontend/crystal_fade.h"

#include <algorithm>
#include <cassert>

namespace wuffel {

namespace {

// What a digit position shows to the eye: its glyph while it is visible.
GlyphSet shownGlyph(const Face& face, ElementId position) {
  const auto picture = face.picture(position);
  return face.visible(position) && picture ? glyphBit(*picture) : 0;
}

float restingDarkness(bool driven) { return driven ? 1.0f : 0.0f; }

}  // namespace

GlyphSet glyphBit(ElementId glyph) {
  // Digit glyphs are taken as consecutive from Im_Num0; the assert keeps the bit inside the 16-bit
  // set.
  const auto digit = static_cast<int>(indexOf(glyph)) - static_cast<int>(indexOf(ElementId::Im_Num0));
  assert(elementInfo(glyph).kind == ElementKind::DigitGlyph && digit >= 0 && digit < 16);
  return static_cast<GlyphSet>(1u << digit);
}

bool fadesAsOne(const ElementInfo& e) {
  return (e.kind == ElementKind::Segment && electrodeOf(e.id) == e.id) || e.kind == ElementKind::DigitPosition;
}

float CrystalFade::response(float from, bool driven, Clock::duration elapsed) {
  using Ms = std::chrono::duration<float, std::milli>;
  // Linear ramps: a driven segment at 0.5 reaches 1 after 20 ms, and a released one at 1 falls to
  // 0.5 after 60 ms.
  if (driven) return std::min(1.0f, from + Ms(elapsed).count() / Ms(kDarkening).count());
  return std::max(0.0f, from - Ms(elapsed).count() / Ms(kClearing).count());
}

void CrystalFade::settle(const Face& face) {
  for (const auto& e : kElements) {
    if (e.kind == ElementKind::Segment && electrodeOf(e.id) == e.id) {
      const bool lit = litMember(face, e.id).has_value();
      electrodes_[indexOf(e.id)] = {lit, restingDarkness(lit), {}};
    } else if (e.kind == ElementKind::DigitPosition) {
      digits_[indexOf(e.id)] = {{shownGlyph(face, e.id), {}}};
    }
  }
}

void CrystalFade::follow(const Face& face, ElementId id, Clock::time_point now) {
  const auto& e = elementInfo(id);
  if (e.kind == ElementKind::Segment) {
    Electrode& electrode = electrodes_[indexOf(electrodeOf(id))];
    const bool lit = litMember(face, electrodeOf(id)).has_value();
    // An unchanged drive keeps the ramp already running.
    if (lit == electrode.driven) return;
    // Starts from the darkness reached so far, so a reversal mid-ramp continues from there: driven
    // for 20 ms from clear, it clears from 0.5.
    electrode = {lit, response(electrode.from, electrode.driven, now - electrode.since), now};
  } else if (e.kind == ElementKind::DigitPosition) {
    auto& shown = digits_[indexOf(id)];
    const GlyphSet glyph = shownGlyph(face, id);
    // Without a prior settle(), the first glyph seen counts as the resting state.
    if (shown.empty()) shown.push_back({glyph, now});
    if (glyph == shown.back().glyph) return;
    // Once the last change has run its course, every dot is at rest.
    if (now - shown.back().since >= std::max(kDarkening, kClearing)) shown.erase(shown.begin(), shown.end() - 1);
    shown.push_back({glyph, now});
  }
}

float CrystalFade::darkness(ElementId electrode, Clock::time_point now) const {
  const Electrode& e = electrodes_[indexOf(electrode)];
  return response(e.from, e.driven, now - e.since);
}

float CrystalFade::digitDarkness(ElementId position, GlyphSet holders, Clock::time_point now) const {
  const auto& shown = digits_[indexOf(position)];
  if (shown.empty()) return 0;
  auto driven = [&](const Shown& s) { return (s.glyph & holders) != 0; };
  // Replays the history: the resting level, then each entry's drive for as long as it lasted, then
  // the last entry's drive up to now.
  float level = restingDarkness(driven(shown.front()));
  for (std::size_t i = 1; i < shown.size(); ++i)
    level = response(level, driven(shown[i - 1]), shown[i].since - shown[i - 1].since);
  return response(level, driven(shown.back()), now - shown.back().since);
}

CrystalFade::Clock::time_point CrystalFade::restsAt(ElementId id) const {
  if (elementInfo(id).kind == ElementKind::DigitPosition) {
    const auto& shown = digits_[indexOf(id)];
    // With fewer than two entries the position is already at rest, and the clock's epoch is
    // returned.
    return shown.size() < 2 ? Clock::time_point{} : shown.back().since + std::max(kDarkening, kClearing);
  }
  const Electrode& e = electrodes_[indexOf(electrodeOf(id))];
  // The rest time is the remaining distance at the ramp's rate: driven from 0.25, it rests 30 ms
  // after the switch.
  const float distance = e.driven ? 1 - e.from : e.from;
  const auto duration = e.driven ? kDarkening : kClearing;
  return e.since + std::chrono::duration_cast<Clock::duration>(duration * distance);
}

}  // namespace wuffel
