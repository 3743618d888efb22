// Draws the face on the page's canvas in the panel's look the player chose:
// every element in drawing order, once per animation frame and only after
// something changed or while something fades, so a still face costs nothing.
#pragma once

#include "face/face.h"
#include "frontend/crystal_fade.h"
#include "frontend/panel_look.h"
#include "frontend/sound_cues.h"
#include "web/crystal_pictures.h"
#include "web/page_sound_cues.h"

namespace wuffel::web {

class CanvasFace : public FaceObserver {
 public:
  // With the speaker grille's cues of the handheld's sounds.
  CanvasFace(Handheld& handheld, const SoundChannels& sound)
      : handheld_(&handheld), face_(&handheld.faceState()), cues_(handheld, sound, [this](SoundCue cue) { setCue(cue); }) {
    handheld.observeInputs(&cues_);
  }
  ~CanvasFace() override;
  CanvasFace(const CanvasFace&) = delete;
  CanvasFace& operator=(const CanvasFace&) = delete;

  void visibilityChanged(ElementId id, bool) override { changed(id); }
  void pictureChanged(ElementId id, std::optional<ElementId>) override { changed(id); }
  // After the canvas changed size or its pictures arrived.
  void requestFrame();
  // Draws another face, and the grille another's sounds, from now on (a replay's).
  void show(const Face& face, const SoundChannels& sounds) {
    face_ = &face;
    fade_.settle(face);
    cues_.follow(sounds);
    requestFrame();
  }
  // The sounds may have changed without an event of the handheld's.
  void lookAtSounds() { cues_.look(); }
  void draw();
  // The speaker grille's glow for the sound playing now.
  void setCue(SoundCue cue) {
    if (cue == cue_) return;
    cue_ = cue;
    requestFrame();
  }

 private:
  void changed(ElementId id);

  Handheld* handheld_;
  const Face* face_;
  PanelLook look_;  // as last drawn
  CrystalFade fade_;
  CrystalPictures crystal_;
  long frameRequest_ = 0;
  SoundCue cue_ = SoundCue::None;
  PageSoundCues cues_;
};

}  // namespace wuffel::web
