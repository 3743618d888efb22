/*
 * Draws the face through a QPainter. paintFace asks FacePictures for the pictures made for the
 * painter's ratio times the view's scale, switches the painter to device pixels, and lets
 * drawPanel walk the elements through a PanelCanvas adapter that places each picture at a rounded
 * device position. After the panel, a paused overlay or a case caption goes on top, then the
 * grille glow in the painter's own coordinates. renderFace runs this into an offscreen image of
 * the whole face.
 */
#include "app/face_renderer.h"

#include "app/grille_glow.h"
#include "app/paused_look.h"
#include "frontend/panel_drawing.h"

namespace wuffel {

namespace {

QRect place(const ElementInfo& e) { return {e.left, e.top, e.width, e.height}; }

// Made once for the scale drawn at, which seldom changes.
const QImage& pausedLookAt(qreal ratio) {
  // Only the last ratio's image is kept, so alternating between two ratios remakes it each time.
  static qreal madeFor = 0;
  static QImage image;
  if (ratio != madeFor) {
    image = pausedLook(ratio);
    madeFor = ratio;
  }
  return image;
}

}  // namespace

QRect drawnArea(ElementId id) {
  const auto& e = elementInfo(id);
  // See-through elements cast a shadow that reaches past their right and bottom edges.
  const int shadow = e.seeThrough() ? FacePictures::kShadowReach : 0;
  // At scales such as 150 % a picture's place rounds to device pixels and
  // may move by half a face pixel.
  return place(e).adjusted(-1, -1, shadow + 1, shadow + 1);
}

void paintFace(QPainter& painter, const Face& face, const FacePictures& pictures, const QRect& area,
               const FaceLook& look) {
  const qreal deviceRatio = painter.device()->devicePixelRatio();
  // Example: a device ratio of 2 and a view scale of 1.5 ask for pictures made at ratio 3.
  const qreal ratio = deviceRatio * look.view.scale;
  const QPointF origin = look.view.origin * deviceRatio;
  const PanelLook panel = look.panel.clamped();
  const auto& screen = pictures.forScreen(ratio, panel.contrast, look.edges);
  // The white fill is drawn before the transform changes, so it uses window coordinates.
  painter.fillRect(look.view.toWindow(area), Qt::white);
  painter.save();
  // The pictures are made for the device's pixels: draw them one to one, at
  // places rounded to whole device pixels, so that nothing is resampled.
  painter.setWorldTransform(QTransform::fromScale(1 / deviceRatio, 1 / deviceRatio));
  struct OnPainter : PanelCanvas {
    QPainter& painter;
    const FacePictures& pictures;
    const FacePictures::ForScreen& screen;
    QPointF origin;
    qreal ratio;
    QRect area;
    OnPainter(QPainter& p, const FacePictures& f, const FacePictures::ForScreen& s, QPointF o, qreal r, QRect a)
        : painter(p), pictures(f), screen(s), origin(o), ratio(r), area(a) {}
    void draw(const ElementInfo& e, const QImage& image, float opacity) {
      if (image.isNull() || opacity <= 0) return;
      // The photograph replaces what lies beneath, the desktop's see-through corners included.
      painter.setCompositionMode(e.kind == ElementKind::FacePhoto ? QPainter::CompositionMode_Source
                                                                  : QPainter::CompositionMode_SourceOver);
      painter.setOpacity(opacity);
      // Example: left 10 at ratio 1.5 with origin x 0 lands at device x 15; rounding keeps every
      // image on whole device pixels.
      painter.drawImage(QPoint(qRound(origin.x() + e.left * ratio), qRound(origin.y() + e.top * ratio)), image);
    }
    // Elements whose drawn area misses `area` are skipped.
    bool wanted(const ElementInfo& e) override { return drawnArea(e.id).intersects(area); }
    void picture(const ElementInfo& e, ElementId picture, float opacity) override {
      draw(e, screen.drawn[indexOf(picture)], opacity);
    }
    void digitDots(const ElementInfo& e, const DotDarkness& darkness) override {
      draw(e, pictures.digitCrystal(screen, darkness), 1);
    }
    void ghostedDigit(const ElementInfo& e, int ghosts, std::optional<ElementId> glyph, const DotDarkness&) override {
      draw(e, pictures.ghostedDigit(screen, ghosts, glyph), 1);
    }
  } canvas(painter, pictures, screen, origin, ratio, area);
  drawPanel(face, panel, look.fade, look.now, canvas);
  // When the game is paused, the paused overlay is drawn and the caption is not.
  if (look.paused) {
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1);
    painter.drawImage(QPoint(qRound(origin.x()), qRound(origin.y())), pausedLookAt(ratio));
  } else if (!look.caseCaption.isEmpty()) {
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1);
    painter.drawImage(QPoint(qRound(origin.x()), qRound(origin.y())), printedOnCase(look.caseCaption, ratio));
  }
  // Restoring first lets the grille glow draw with the painter's original transform and opacity.
  painter.restore();
  if (look.cue != SoundCue::None && grilleArea().intersects(area)) paintGrilleGlow(painter, look.cue, look.view);
}

QImage renderFace(const Face& face, const FacePictures& pictures, qreal devicePixelRatio, const FaceLook& look) {
  const auto& base = elementInfo(ElementId::Im_Base);
  QImage image(qRound(base.width * devicePixelRatio), qRound(base.height * devicePixelRatio),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio);
  QPainter painter(&image);
  paintFace(painter, face, pictures, QRect(0, 0, base.width, base.height), look);
  return image;
}

}  // namespace wuffel
