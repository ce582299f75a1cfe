/*
 * Loads a class portrait, recolours it and cuts it to a circle. The picture is decoded and its
 * size checked, then the colour masks are applied, and last a circular coverage table scales the
 * pixels of a mutable copy. The plain load takes the same path with all three colours negative.
 */
#include "native/portrait/portrait.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/imaging/codec.h"
#include "native/actors/colors.h"

namespace portrait {
namespace {

// Opaque up to 73.5 pixels from the centre, fading out over one pixel.
const std::array<uint8_t, Side * Side>& circle() {
  // Built on the first call and shared by reference afterwards.
  static const auto mask = [] {
    std::array<uint8_t, Side * Side> m{};
    for (int y = 0; y < Side; ++y) {
      for (int x = 0; x < Side; ++x) {
        // 73.5 is the middle of pixels 0 to 147. Pixel (73, 0) lies about 73.502 away and still
        // rounds to 255; corner (0, 0) at about 103.9 clamps to 0.
        const double d = std::hypot(x - 73.5, y - 73.5);
        m[size_t(y * Side + x)] = uint8_t(255 * std::clamp(74.5 - d, 0.0, 1.0) + 0.5);
      }
    }
    return m;
  }();
  return mask;
}

}  // namespace

base::Result<imaging::Image> LoadColored(const std::filesystem::path& art, int64_t id, int32_t c1, int32_t c2,
                                         int32_t c3) {
  const std::filesystem::path dir = art / "portrait";
  const std::string name = std::to_string(id) + ".png";
  TRY_ASSIGN(imaging::Image img, imaging::DecodeFile(base::PathToUTF8(dir / name)));
  // The circle table is indexed for exactly Side by Side pixels, so other sizes must stop here.
  if (img.Width() != Side || img.Height() != Side) {
    return base::Failf("portrait %d: unexpected dimensions %v", id, base::Point{img.Width(), img.Height()});
  }
  TRY_ASSIGN(imaging::Image colored, actors::ApplyColors(dir, name, img, c1, c2, c3));
  imaging::MutableImage out = imaging::MutableImage::From(colored);
  const auto& mask = circle();
  for (int y = 0; y < Side; ++y) {
    uint8_t* row = out.Row(out.Bounds().Min.Y + y);
    // Alpha is scaled along with the colours, and x / 4 finds the pixel of a byte. Adding 127
    // rounds to nearest: 100 under mask 128 gives 12927 / 255 = 50.
    for (int x = 0; x < Side * 4; ++x)
      row[x] = uint8_t((row[x] * unsigned(mask[size_t(y * Side + x / 4)]) + 127) / 255);
  }
  return out.Freeze();
}

base::Result<imaging::Image> Load(const std::filesystem::path& art, int64_t id) {
  return LoadColored(art, id, -1, -1, -1);
}

}  // namespace portrait
