/*
 * Loads the face's pictures from embedded resources, one set per asset scale, and turns them into
 * device-pixel images for a given ratio, contrast and edge kind. assets() decodes one scale's set
 * on first use and keeps it in assets_. forScreen() builds a ForScreen from that set, reuses
 * images of other looks at the same ratio, and keeps a short least-to-most recently used list in
 * screens_. Digit positions are made from the glyph pictures: glyphHolders and glyphClasses find
 * which glyphs hold each dot, and digitCrystal layers lit crystal group by group at each group's
 * darkness. release() drops one ratio's looks and any asset scale above 1 that no remaining look
 * uses.
 */
#include "app/face_pictures.h"

#include <QBitmap>
#include <QFile>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "app/jpeg_image.h"
#include "frontend/liquid_crystal.h"
#include "frontend/panel_drawing.h"

namespace wuffel {

namespace {

// Assets exist up to this scale: assetScaleFor clamps to it, and the loop in release stops at it.
constexpr int kLargestAssetScale = 3;
const QString kCaseOutlinePath = QStringLiteral(":/assets/face/case-outline.bmp");

// Photographs are JPEGs that are copied or scaled as they are; every other element is a bitmap
// turned into liquid crystal.
bool isPhotograph(const ElementInfo& e) {
  return e.kind == ElementKind::FacePhoto || e.kind == ElementKind::ButtonPicture;
}

// Gives a null image when the file cannot be opened or decoded, and callers check isNull. A ".jpg"
// path goes through decodeJpeg, a ".png" path is decoded as PNG, and any other path as BMP.
QImage load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = file.readAll();
  if (path.endsWith(QLatin1String(".jpg"))) return decodeJpeg(data);
  return QImage::fromData(data, path.endsWith(QLatin1String(".png")) ? "PNG" : "BMP");
}

// Scale 1 adds nothing, so the name stays plain; scale 2 adds "@2x".
QString scaleSuffix(int scale) { return scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale); }

// Example: 37 by 20 face pixels at ratio 1.5 gives 56 by 30, because 55.5 rounds up.
QSize onDevice(int width, int height, qreal devicePixelRatio) {
  return {qRound(width * devicePixelRatio), qRound(height * devicePixelRatio)};
}

// A two-colour bitmap's black pixels as full coverage, at the bitmap's size.
QImage blackAsAlpha(const QImage& bitmap) {
  // Grey below 128 counts as black and becomes full coverage (255); anything else becomes 0, so
  // anti-aliased greys snap to on or off.
  const QImage grey = bitmap.convertToFormat(QImage::Format_Grayscale8);
  QImage alpha(bitmap.size(), QImage::Format_Alpha8);
  for (int y = 0; y < bitmap.height(); ++y) {
    const uchar* in = grey.constScanLine(y);
    uchar* row = alpha.scanLine(y);
    for (int x = 0; x < bitmap.width(); ++x) row[x] = in[x] < 128 ? 255 : 0;
  }
  return alpha;
}

// Coverage, 0 to 1, at `size`.
std::vector<float> coverage(QImage alpha, QSize size) {
  // Smooth scaling turns the hard on/off mask into fractional coverage when the device size is not
  // the asset's size.
  if (alpha.size() != size) alpha = alpha.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // The floats are stored row by row, and the dot at x, y sits at y * width + x.
  std::vector<float> out(static_cast<size_t>(size.width()) * size.height());
  for (int y = 0; y < size.height(); ++y) {
    const uchar* row = alpha.constScanLine(y);
    for (int x = 0; x < size.width(); ++x) out[static_cast<size_t>(y) * size.width() + x] = row[x] / 255.0f;
  }
  return out;
}

// The photograph in the window: cut to the outline the window is shaped to,
// or with the soft edge a compositor blends with the desktop.
QImage photographInCase(const QImage& photo, QSize size, CaseEdges edges, const QImage& outline, const QImage& edge) {
  // Premultiplied pixels let the writes below store finished values directly, with no later
  // conversion.
  QImage out = photo.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (out.size() != size) out = out.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Soft edges need the edge picture; when it did not load, the photo is cut to the outline
  // instead.
  if (edges == CaseEdges::Soft && !edge.isNull()) {
    QImage opacity = edge.convertToFormat(QImage::Format_Grayscale8);
    if (opacity.size() != size) opacity = opacity.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The photograph is stored over black, so its colours are already
    // premultiplied by the opacity; the clamp keeps JPEG noise from going past it.
    for (int y = 0; y < size.height(); ++y) {
      const uchar* in = opacity.constScanLine(y);
      auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < size.width(); ++x) {
        const int a = in[x];
        // Fully opaque pixels keep the photograph's colours untouched.
        if (a == 255) continue;
        const QRgb p = row[x];
        // Example: a is 100 and red is 120; red is clamped to 100 and alpha becomes 100, so the
        // colour never exceeds its opacity.
        row[x] = qRgba(std::min(qRed(p), a), std::min(qGreen(p), a), std::min(qBlue(p), a), a);
      }
    }
    return out;
  }
  // When there is no outline, the photograph is returned uncut.
  if (outline.isNull()) return out;
  // The window's shape follows whole face pixels, so the corners do too.
  const QImage inside = outline.convertToFormat(QImage::Format_Grayscale8)
                            .scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  // Outline pixels of 128 or brighter become fully transparent, and darker ones keep the
  // photograph.
  for (int y = 0; y < size.height(); ++y) {
    const uchar* in = inside.constScanLine(y);
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < size.width(); ++x)
      if (in[x] >= 128) row[x] = 0;
  }
  return out;
}

// Liquid crystal of the given coverage, `size` device pixels large plus the
// shadow's reach; `contrast` in percent of the darkest crystal.
QImage liquidCrystal(const std::vector<float>& crystal, QSize size, qreal devicePixelRatio, int contrast) {
  // The image extends `reach` pixels past the right and bottom edges for the shadow; the copy
  // below reads out.width() times out.height() pixels from `pixels`, row by row.
  const int reach = shadowReachAt(devicePixelRatio);
  const std::vector<std::uint32_t> pixels = wuffel::liquidCrystal(crystal, size.width(), size.height(), devicePixelRatio, contrast);
  QImage out(size.width() + reach, size.height() + reach, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < out.height(); ++y)
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * out.width(), out.width(),
                reinterpret_cast<QRgb*>(out.scanLine(y)));
  return out;
}

}  // namespace

// Photographs are read as JPEGs under :/assets/face/ and other elements as BMPs under
// :/assets/segments/; for scale 2 the name gains "@2x" before the extension.
QString FacePictures::assetPath(ElementId owner, int scale) {
  const auto& s = elementInfo(owner);
  const QString name = QString::fromLatin1(s.name.data(), static_cast<int>(s.name.size()));
  return isPhotograph(s) ? QStringLiteral(":/assets/face/%1%2.jpg").arg(name, scaleSuffix(scale))
                         : QStringLiteral(":/assets/segments/%1%2.bmp").arg(name, scaleSuffix(scale));
}

QString FacePictures::caseEdgePath(int scale) {
  return QStringLiteral(":/assets/face/case-edge%1.png").arg(scaleSuffix(scale));
}

// Subtracting 0.001 keeps a ratio a hair above a whole number at that number. Examples: 1.0 gives
// 1, 1.25 gives 2, 2.0 gives 2, and 3.5 is clamped to 3.
int FacePictures::assetScaleFor(qreal devicePixelRatio) {
  return std::clamp(static_cast<int>(std::ceil(devicePixelRatio - 0.001)), 1, kLargestAssetScale);
}

// Slots are indexed by scale minus 1, and .at throws for a scale outside 1 to 3. The slot is
// filled on first use with the PictureOrigin::Own elements only. A picture that is missing, or is
// not exactly its element's size times the scale, is reported on stderr and stored null, so every
// later step skips it.
const FacePictures::Assets& FacePictures::assets(int scale) const {
  auto& slot = assets_.at(static_cast<size_t>(scale - 1));
  if (slot) return *slot;
  slot = std::make_unique<Assets>();
  for (const auto& e : kElements) {
    if (e.picture != PictureOrigin::Own) continue;
    const QString path = assetPath(e.id, scale);
    QImage image = load(path);
    if (image.isNull() || image.size() != QSize(e.width, e.height) * scale) {
      std::fprintf(stderr, "wuffel-tennis: picture %s is missing or has the wrong size\n", qPrintable(path));
      image = QImage();
    }
    slot->pictures[indexOf(e.id)] = image;
  }
  return *slot;
}

const std::vector<GlyphSet>& FacePictures::glyphClasses(int scale) const {
  const Assets& source = assets(scale);
  // This is derived from the holders once per scale and cached in the mutable member; an empty
  // result is worked out again on each call.
  if (source.glyphClasses.empty()) source.glyphClasses = wuffel::glyphClasses(glyphHolders(scale));
  return source.glyphClasses;
}

const std::vector<GlyphSet>& FacePictures::glyphHolders(int scale) const {
  const Assets& source = assets(scale);
  auto& holders = source.glyphHolders;
  if (!holders.empty()) return holders;
  // Glyphs are expected at the size of the first digit position times the scale; a glyph of any
  // other size, or a null one, adds nothing.
  const auto& digit = elementInfo(ElementId::Im_NumPos1);
  const QSize size = QSize(digit.width, digit.height) * scale;
  for (const auto& e : kElements) {
    const QImage& glyph = source.pictures[indexOf(e.id)];
    if (e.kind == ElementKind::DigitGlyph && glyph.size() == size)
      addGlyphHolders(holders, e.id, coverage(blackAsAlpha(glyph), size));
  }
  // This pads the vector to one entry per dot, with 0 for dots no glyph holds, so that even with
  // no glyphs it is non-empty and the early return above is taken next time.
  holders.resize(static_cast<size_t>(size.width()) * size.height(), 0);
  return holders;
}

// A look matches on a fuzzy-equal ratio, equal contrast and equal edges. A match is rotated to the
// end, so screens_ stays ordered from least to most recently used. The returned reference points
// at the heap object, which moving the pointers does not disturb.
const FacePictures::ForScreen& FacePictures::forScreen(qreal devicePixelRatio, int contrast, CaseEdges edges) const {
  // These are the looks at this ratio that differ only in contrast or edges; their pictures may be
  // shared.
  std::vector<const ForScreen*> sameScale;
  for (auto it = screens_.begin(); it != screens_.end(); ++it) {
    const ForScreen& screen = **it;
    if (!qFuzzyCompare(screen.devicePixelRatio, devicePixelRatio)) continue;
    if (screen.contrast == contrast && screen.edges == edges) {
      std::rotate(it, it + 1, screens_.end());
      return *screens_.back();
    }
    sameScale.push_back(&screen);
  }
  // Another look at this scale shares what the look does not change.
  auto madeAlready = [&](const ElementInfo& e) -> const QImage* {
    for (const ForScreen* other : sameScale) {
      // The face photograph depends only on edges, button pictures on nothing, and crystal only on
      // contrast. So a new contrast reuses the photograph and the buttons but redraws every
      // segment.
      const bool same = e.kind == ElementKind::FacePhoto ? other->edges == edges
                        : isPhotograph(e)                 ? true
                                                          : other->contrast == contrast;
      if (same) return &other->drawn[indexOf(e.id)];
    }
    return nullptr;
  };
  auto screen = std::make_unique<ForScreen>();
  screen->devicePixelRatio = devicePixelRatio;
  screen->contrast = contrast;
  screen->edges = edges;
  screen->assetScale = assetScaleFor(devicePixelRatio);
  const Assets& source = assets(screen->assetScale);
  for (const auto& e : kElements) {
    const QImage& picture = source.pictures[indexOf(e.id)];
    // A null source picture leaves `drawn` null; the painter skips null images.
    if (picture.isNull()) continue;
    // The size comes from the face size times the ratio, not from the asset: ratio 1.5 uses the 2x
    // assets scaled down to 1.5x.
    const QSize size = onDevice(e.width, e.height, devicePixelRatio);
    QImage& drawn = screen->drawn[indexOf(e.id)];
    if (const QImage* made = madeAlready(e))
      drawn = *made;
    else if (e.kind == ElementKind::FacePhoto)
      drawn = photographInCase(picture, size, edges, load(kCaseOutlinePath),
                               edges == CaseEdges::Soft ? load(caseEdgePath(screen->assetScale)) : QImage());
    else if (isPhotograph(e))
      drawn = picture.size() == size ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    else
      // Segments and the digit glyphs that digit positions show are drawn see-through.
      drawn = liquidCrystal(coverage(blackAsAlpha(picture), size), size, devicePixelRatio, contrast);
  }
  screens_.push_back(std::move(screen));
  // A look dragged along a slider would otherwise keep every step's pictures.
  if (screens_.size() > kKeptLooks) screens_.erase(screens_.begin());
  return *screens_.back();
}

// Ratios are compared fuzzily, as in forScreen.
void FacePictures::release(qreal devicePixelRatio) const {
  std::erase_if(screens_, [devicePixelRatio](const std::unique_ptr<ForScreen>& screen) {
    return qFuzzyCompare(screen->devicePixelRatio, devicePixelRatio);
  });
  // The loop starts at 2, so the 1x assets are never dropped; original() reads them. A dropped
  // scale is decoded again by the next call that needs it.
  for (int scale = 2; scale <= kLargestAssetScale; ++scale) {
    const bool used = std::any_of(screens_.begin(), screens_.end(),
                                  [scale](const std::unique_ptr<ForScreen>& screen) { return screen->assetScale == scale; });
    if (!used) assets_.at(static_cast<size_t>(scale - 1)).reset();
  }
}

bool FacePictures::holds(qreal devicePixelRatio) const {
  return std::any_of(screens_.begin(), screens_.end(), [devicePixelRatio](const std::unique_ptr<ForScreen>& screen) {
    return qFuzzyCompare(screen->devicePixelRatio, devicePixelRatio);
  });
}

// Counts the decoded slots, from 0 to 3.
int FacePictures::decodedAssetScales() const {
  return static_cast<int>(std::count_if(assets_.begin(), assets_.end(), [](const auto& a) { return a != nullptr; }));
}

// dotGroups pairs a darkness level with a set of glyph classes. Each group's lit crystal is cached
// in screen.digitGroups under that set, then painted at opacity level/255 onto a transparent image
// as large as the digit plus the shadow's reach.
QImage FacePictures::digitCrystal(const ForScreen& screen, const DotDarkness& darkness) const {
  const int scale = screen.assetScale;
  const std::vector<GlyphSet>& holders = glyphHolders(scale);
  const auto groups = dotGroups(glyphClasses(scale), darkness);
  // Every pair of digits has its own few groups; a hundred pairs' worth is kept.
  if (screen.digitGroups.size() > 400) screen.digitGroups.clear();
  const auto& digit = elementInfo(ElementId::Im_NumPos1);
  const QSize size = onDevice(digit.width, digit.height, screen.devicePixelRatio);
  const int reach = shadowReachAt(screen.devicePixelRatio);
  QImage out(size + QSize(reach, reach), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter painter(&out);
  for (const auto& [level, classes] : groups) {
    QImage& crystal = screen.digitGroups[classes];
    if (crystal.isNull()) {
      const std::vector<float> dots = dotsOf(holders, glyphClasses(scale), classes);
      // The group's mask is built at asset scale, with every non-zero dot at full coverage;
      // coverage() then resamples it to device size.
      QImage group(digit.width * scale, digit.height * scale, QImage::Format_Alpha8);
      for (int y = 0; y < group.height(); ++y) {
        uchar* row = group.scanLine(y);
        for (int x = 0; x < group.width(); ++x) row[x] = dots[static_cast<size_t>(y) * group.width() + x] ? 255 : 0;
      }
      crystal = liquidCrystal(coverage(group, size), size, screen.devicePixelRatio, screen.contrast);
    }
    // Example: level 255 paints the group at full strength, and level 128 at about half.
    painter.setOpacity(level / 255.0);
    painter.drawImage(0, 0, crystal);
  }
  return out;
}

const QImage& FacePictures::ghostedDigit(const ForScreen& screen, int ghosts, std::optional<ElementId> glyph) const {
  // The outer index is the ghost percent, grown on demand to ghosts + 1 rows, so ghosts must not
  // be negative.
  if (screen.ghostedDigits.size() <= static_cast<size_t>(ghosts)) screen.ghostedDigits.resize(ghosts + 1);
  const GlyphSet shown = glyph ? glyphBit(*glyph) : 0;
  // The column is the glyph's bit position, from countr_zero of its single bit, or 10 for a blank
  // digit.
  QImage& image = screen.ghostedDigits[ghosts][glyph ? std::countr_zero(shown) : 10];
  if (image.isNull())
    image = digitCrystal(screen, [&](GlyphSet holders) { return holders & shown ? 1.0f : ghosts / 100.0f; });
  return image;
}

QRegion FacePictures::caseOutline() const {
  // The outline is read from the resource on every call, at 1x face pixels; if it fails to load,
  // the region is empty.
  const QImage outline = load(kCaseOutlinePath);
  if (outline.isNull()) return {};
  return QRegion(QBitmap::fromImage(outline.convertToFormat(QImage::Format_Mono)));
}

}  // namespace wuffel
