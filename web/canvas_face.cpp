/*
 * Draws the face onto the page's canvas at most once per animation frame. Observer events go
 * through changed, which lets the fade follow the element and asks for one frame. draw reads the
 * look from the settings again, then draws the panel through OnCanvas, adds the grille's glow for
 * the current cue, and asks for another frame only while something still fades. OnCanvas takes
 * pictures from the atlases, or from crystal made by CrystalPictures where the atlases do not hold
 * the chosen contrast.
 */
#include "web/canvas_face.h"

#include <emscripten/html5.h>

#include "face/electrodes.h"
#include "frontend/panel_drawing.h"
#include "web/glue.h"

namespace wuffel::web {

namespace {

// The panel drawn from the atlases, and from crystal made for the look
// where they do not hold it.
class OnCanvas : public PanelCanvas {
 public:
  OnCanvas(CrystalPictures& crystal, const PanelLook& look)
      : crystal_(crystal), contrast_(look.contrast), scale_(wuffel_glue_assetScale()) {}

  void picture(const ElementInfo& e, ElementId picture, float opacity) override {
    // The atlases hold see-through pictures and digit glyphs only at full contrast. At any other
    // contrast a made number of 0 means the coverage has not arrived yet, so the picture is
    // skipped this frame instead of being drawn at full contrast.
    if (elementInfo(picture).seeThrough() || elementInfo(picture).kind == ElementKind::DigitGlyph) {
      if (contrast_ != PanelLook::kFullContrast) {
        if (const int made = crystal_.ofPicture(scale_, contrast_, picture))
          wuffel_glue_drawMade(made, e.left, e.top, opacity);
        return;
      }
    }
    wuffel_glue_drawPicture(static_cast<int>(indexOf(picture)), e.left, e.top, e.kind == ElementKind::FacePhoto,
                            opacity);
  }
  // Each darkness level's group of glyph classes becomes one made picture, drawn at level / 255
  // opacity, so level 128 draws at about 0.5.
  void digitDots(const ElementInfo& e, const DotDarkness& darkness) override {
    for (const auto& [level, classes] : dotGroups(crystal_.glyphClasses(scale_), darkness))
      if (const int made = crystal_.ofDots(scale_, contrast_, classes))
        wuffel_glue_drawMade(made, e.left, e.top, level / 255.0);
  }

 private:
  CrystalPictures& crystal_;
  int contrast_;
  int scale_;
};

}  // namespace

CanvasFace::~CanvasFace() {
  // A pending callback would otherwise reach a destroyed object through its user pointer.
  if (frameRequest_) emscripten_cancel_animation_frame(frameRequest_);
}

void CanvasFace::changed(ElementId id) {
  if (look_.fade) fade_.follow(*face_, id, CrystalFade::Clock::now());
  requestFrame();
}

void CanvasFace::requestFrame() {
  // frameRequest_ is also the pending flag, so several changes within one frame share a single
  // request.
  if (frameRequest_) return;
  frameRequest_ = emscripten_request_animation_frame(
      [](double, void* self) -> EM_BOOL {
        auto* canvas = static_cast<CanvasFace*>(self);
        // This is cleared before draw so that draw's own requestFrame can schedule the next frame
        // while something fades.
        canvas->frameRequest_ = 0;
        canvas->draw();
        return EM_FALSE;
      },
      this);
}

void CanvasFace::draw() {
  const Face& face = *face_;
  const PanelLook look = PanelLook::of(handheld_->settings()).clamped();
  // When fade has just been switched on, settling first keeps elements from fading out of stale
  // state.
  if (look.fade && !look_.fade) fade_.settle(face);
  look_ = look;
  const auto now = CrystalFade::Clock::now();
  wuffel_glue_beginFrame();
  OnCanvas canvas(crystal_, look);
  drawPanel(face, look, look.fade ? &fade_ : nullptr, now, canvas);
  if (cue_ != SoundCue::None) {
    const CueTint tint = cueTint(cue_);
    wuffel_glue_drawGlow(kGrille.centreX, kGrille.centreY, kGrille.radius, tint.red, tint.green, tint.blue,
                         tint.strength);
  }
  wuffel_glue_endFrame();
  // Frames go on only while something fades.
  if (look.fade && fading(fade_, now)) requestFrame();
}

}  // namespace wuffel::web
