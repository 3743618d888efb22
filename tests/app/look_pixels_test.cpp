// The panel's looks keep their exact pixels: the face drawn at each end of
// every look setting, at rest and while fading, at 1x, 1.5x and 2x, sums to
// known digests. A change to the crystal's drawing that moves one pixel by
// one level shows here, even where the picture tests' tolerances hide it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/face_pictures.h"
#include "app/face_renderer.h"
#include "core/rig.h"
#include "qt_application.h"

namespace wuffel {
namespace {

using namespace std::chrono_literals;
using E = ElementId;

std::uint64_t digest(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  std::uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    for (int x = 0; x < image.width() * 4; ++x) h = (h ^ row[x]) * 1099511628211ull;
  }
  return h;
}

struct Drawn {
  const char* name;
  PanelLook panel;
  bool midFade;
};

TEST(LookPixels, EveryLookAtEveryScaleDrawsItsKnownPixels) {
  testing::application();
  const FacePictures pictures;
  testing::Rig rig;
  rig.handheld.start();
  auto& face = rig.inside.face;
  // A face with lit and unlit segments, a lit digit, a blank one and a
  // digit changing from 7 to 4.
  for (const auto& e : kElements)
    if (e.seeThrough()) face.setVisible(e.id, indexOf(e.id) % 3 == 0);
  face.copyPicture(E::Im_NumPos2, E::Im_Num7);
  face.show(E::Im_NumPos2);
  face.hide(E::Im_NumPos3);
  CrystalFade fade;
  fade.settle(face);
  const auto t0 = CrystalFade::Clock::time_point{} + 5s;
  face.show(E::Im_Wuffel3);
  fade.follow(face, E::Im_Wuffel3, t0);
  face.copyPicture(E::Im_NumPos2, E::Im_Num4);
  fade.follow(face, E::Im_NumPos2, t0);

  const Drawn looks[] = {
      {"default", {}, false},
      {"ghosts", {.ghosts = PanelLook::kMaxGhosts}, false},
      {"contrast", {.contrast = PanelLook::kMinContrast}, false},
      {"both", {.ghosts = 7, .contrast = 83}, false},
      {"fading", {.fade = true}, true},
      {"fading ghosts", {.ghosts = PanelLook::kMaxGhosts, .contrast = PanelLook::kMinContrast, .fade = true}, true},
  };
  const std::uint64_t want[][3] = {
      {7499077128454999604ull, 14747057938112882961ull, 7894977108127324946ull},
      {222725287715933662ull, 15247655640453538022ull, 17242085294394499313ull},
      {5193220784409689868ull, 10633795621704314529ull, 2261440720040469130ull},
      {6787682580275405319ull, 18246326508954540468ull, 1588164877503133461ull},
      {13016962017646761920ull, 10562211615830697298ull, 75370477542370519ull},
      {10823414176998860027ull, 5748796701395623898ull, 15236419767799321255ull},
  };
  std::string got;
  bool same = true;
  for (std::size_t i = 0; i < std::size(looks); ++i) {
    const qreal scales[] = {1, 1.5, 2};
    for (std::size_t s = 0; s < 3; ++s) {
      const FaceLook look{.panel = looks[i].panel, .fade = looks[i].midFade ? &fade : nullptr, .now = t0 + 25ms};
      const std::uint64_t d = digest(renderFace(face, pictures, scales[s], look));
      got += (s ? ", " : "{") + std::to_string(d) + "ull" + (s == 2 ? "},\n" : "");
      same = same && d == want[i][s];
    }
  }
  EXPECT_TRUE(same) << "digests now:\n" << got;
}

}  // namespace
}  // namespace wuffel
