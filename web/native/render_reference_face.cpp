// web-reference-face OUTDIR: the face as the window program draws it at 1x
// and 2x, for the browser tests to hold the page's canvas against: fully
// lit after start-up (face-lit@Nx.png), and with GAME A held, so that lit
// and unlit segments and digits show, at each end of each of the panel's
// look settings (face-NAME-VALUE@Nx.png: ghosts 0 and 20, contrast 60 and
// 100, fade 0 and 1, the others at their defaults).
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

#include "app/face_pictures.h"
#include "app/face_renderer.h"
#include "sim/virtual_handheld.h"
#include "store/memory_settings.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: web-reference-face OUTDIR\n");
    return 2;
  }
  using namespace wuffel;
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  MemorySettings store;
  sim::VirtualHandheld sim({}, store);
  sim.handheld.start();
  const FacePictures pictures;
  auto save = [&](const QString& name, qreal scale, const FaceLook& look) {
    const QImage image = renderFace(sim.handheld.faceState(), pictures, scale, look).convertToFormat(QImage::Format_ARGB32);
    return image.save(out.filePath(QStringLiteral("face-%1@%2x.png").arg(name).arg(scale)));
  };
  for (int scale : {1, 2})
    if (!save(QStringLiteral("lit"), scale, {})) return 1;

  const auto& gameA = elementInfo(ElementId::Puls_GameA);
  sim.handheld.mousePress(gameA.left + gameA.width / 2, gameA.top + gameA.height / 2, MouseButton::Left);
  for (const auto& info : {settingInfo(Setting::Ghosts), settingInfo(Setting::Contrast), settingInfo(Setting::Fade)})
    for (int value : {info.low, info.high}) {
      PanelLook panel;
      if (info.id == Setting::Ghosts) panel.ghosts = value;
      if (info.id == Setting::Contrast) panel.contrast = value;
      // A face at rest looks the same fading or not.
      if (info.id == Setting::Fade) panel.fade = value != 0;
      const QString name = QStringLiteral("%1-%2").arg(QString::fromLatin1(info.name.data(), info.name.size())).arg(value);
      for (int scale : {1, 2})
        if (!save(name, scale, {.panel = panel})) return 1;
    }
  return 0;
}
