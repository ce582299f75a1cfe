// Strip decoding, recolouring and cutting.
#include "native/battleart/strip.h"

#include <optional>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/imaging/codec.h"
#include "native/actors/dye.h"
#include "native/actors/straight_png.h"
#include "native/battleart/pictures.h"

namespace battleart {
namespace {

constexpr uint64_t maxPictureFile = uint64_t(1) << 30;

std::span<const uint8_t> bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

struct mask {
  actors::straightImage img;
  uint32_t color = 0;
};

// The masks present for the strip, by rank; a missing file means none.
base::Result<std::array<std::optional<mask>, 3>> readMasks(const std::filesystem::path& dir, const std::string& name,
                                                           const imaging::Image& strip,
                                                           const std::array<int32_t, 3>& colors) {
  std::array<std::optional<mask>, 3> out;
  for (int k = 0; k < 3; ++k) {
    // A negative colour leaves its rank undyed, and its mask file is not even opened.
    if (colors[k] < 0) continue;
    const std::string path = base::PathToUTF8(dir / base::Sprintf("color%d", k + 1) / name);
    auto data = base::ReadFile(path, maxPictureFile);
    if (!data) {
      // Only a missing file is tolerated; any other read error fails the whole strip.
      if (data.error().Is(base::ErrorKind::NotFound)) continue;
      return base::Fail(data.error());
    }
    auto img = actors::decodeStraightPNG(bytes(*data));
    if (!img) return base::Failf("%s: %w", path, img.error());
    // loadStrip uses one pixel index for strip and mask alike, so a mask of another size would be
    // read at the wrong pixels or past its end.
    if (img->width != strip.Width() || img->height != strip.Height()) {
      return base::Failf("invalid battle color mask dimensions: %s", path);
    }
    out[k] = mask{std::move(*img), actors::PackColor(colors[k])};
  }
  return out;
}

}  // namespace

stripName splitName(const std::string& name) {
  stripName out;
  if (!name.ends_with(".png")) return out;
  const std::string stem = name.substr(0, name.size() - 4);
  const size_t hyphen = stem.find('-');
  // The first hyphen divides the name: "a-b-2.png" gives "a" and "b-2". The count stays text here
  // and is not checked to be a number.
  if (hyphen == std::string::npos) return out;
  out.ok = true;
  out.base = stem.substr(0, hyphen);
  out.count = stem.substr(hyphen + 1);
  return out;
}

base::Result<imaging::Image> loadStrip(const std::filesystem::path& dir, const std::string& name, int count,
                                       const std::array<int32_t, 3>& colors) {
  const std::string path = base::PathToUTF8(dir / name);
  TRY_ASSIGN(std::string data, base::ReadFile(path, maxPictureFile));
  auto strip = imaging::DecodePNG(bytes(data));
  if (!strip) return base::Failf("%s: %w", path, strip.error());
  // Testing count first keeps the remainder from dividing by zero. A width of 400 passes with 4
  // cells and fails with 3.
  if (count <= 0 || strip->Width() % count != 0) return base::Failf("invalid strip width: %s", path);

  TRY_ASSIGN(auto masks, readMasks(dir, name, *strip, colors));
  if (!masks[0] && !masks[1] && !masks[2]) return std::move(*strip);

  imaging::MutableImage out = imaging::MutableImage::From(*strip);
  actors::Dye d;
  // The colours hold for the whole strip and are set once; the mask values below change with each
  // pixel. Ranks without a mask keep what Dye starts with.
  for (int k = 0; k < 3; ++k) {
    if (masks[k]) d.Color[k] = masks[k]->color;
  }
  const int w = out.Width();
  for (int y = 0; y < out.Height(); ++y) {
    uint8_t* row = out.Row(y);
    for (int x = 0; x < w; ++x) {
      uint8_t* px = row + size_t(x) * 4;
      if (px[3] == 0) continue;
      const size_t i = size_t(y) * size_t(w) + size_t(x);
      for (int k = 0; k < 3; ++k) {
        if (!masks[k]) continue;
        const uint8_t* m = masks[k]->img.at(i);
        d.Mask[k] = actors::PackMask({m[0], m[1], m[2], m[3]});
      }
      d.Apply(px);
    }
  }
  return out.Freeze();
}

// Divides by count, so the caller must pass a positive one, as loadStrip demands before it returns
// a strip.
cutStrip split(const imaging::Image& strip, int count) {
  cutStrip out;
  const int w = strip.Width() / count, h = strip.Height();
  for (int j = 0; j < count; ++j) {
    // The cell is moved by the strip's own origin, since a strip's bounds need not start at (0,0).
    const imaging::Image cell = strip.SubImage(base::Rectangle::Rect(j * w, 0, (j + 1) * w, h).Add(strip.Bounds().Min));
    const base::Rectangle box = battleart::VisibleBox(cell);
    // Offsets count from a point halfway across the cell and three quarters down. For a 100 by 80
    // cell with the box (30,10)-(60,70), the frame gets X -20 and Y -50, and its mirror gets X
    // -10: the span -20 to 10 becomes -10 to 20.
    out.frames.push_back({CopyBox(cell, box), box.Min.X - 0.5 * w, box.Min.Y - 0.75 * h, 0});
    out.mirrored.push_back({CopyBox(cell, box, true), 0.5 * w - box.Max.X, box.Min.Y - 0.75 * h, 0});
  }
  return out;
}

}  // namespace battleart
