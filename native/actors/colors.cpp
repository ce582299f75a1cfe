// Colour layers of a picture folder and the recolouring of one picture.
#include "native/actors/colors.h"

#include <system_error>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/path.h"
#include "native/actors/straight_png.h"

namespace actors {
namespace {

// No picture within the size limits comes near this many bytes.
constexpr uint64_t maxPictureFile = uint64_t(1) << 30;

// One decoded mask with the packed colour of the layer it came from.
struct applying {
  straightImage mask;
  uint32_t color = 0;
};

// The masks of the layers that have one for this picture, in layer order.
base::Result<std::vector<applying>> applyingMasks(const std::vector<colorLayer>& layers, const std::string& name,
                                                  const imaging::Image& img) {
  std::vector<applying> out;
  for (const colorLayer& l : layers) {
    const std::string path = base::PathToUTF8(l.dir / name);
    auto data = base::ReadFile(path, maxPictureFile);
    if (!data) {
      // A layer need not have a mask for each picture, so a missing file is skipped while other
      // read errors fail the call. The result can be shorter than layers, and its positions are
      // not layer numbers.
      if (data.error().Is(base::ErrorKind::NotFound)) continue;
      return base::Fail(data.error());
    }
    auto mask = decodeStraightPNG(std::span(reinterpret_cast<const uint8_t*>(data->data()), data->size()));
    if (!mask) return base::Failf("%s: %w", path, mask.error());
    // Comparing with a rectangle at the origin also demands that the image starts at (0, 0), not
    // just that the sizes match.
    if (img.Bounds() != base::Rectangle::Rect(0, 0, mask->width, mask->height)) {
      return base::Failf("actor color mask size mismatch: %s", path);
    }
    out.push_back({std::move(*mask), PackColor(l.color)});
  }
  return out;
}

}  // namespace

base::Result<std::vector<colorLayer>> findLayers(const std::filesystem::path& folder, std::array<int32_t, 3> colors) {
  std::vector<colorLayer> layers;
  for (int k = 0; k < 3; ++k) {
    // A negative colour switches its layer off, while 0 is a colour like the rest. colors[0]
    // belongs to folder "color1".
    if (colors[k] < 0) continue;
    const std::filesystem::path dir = folder / base::Sprintf("color%d", k + 1);
    std::error_code ec;
    const auto st = std::filesystem::status(dir, ec);
    // Tested before ec, because status may set ec for a missing path as well, and a missing folder
    // is no error here.
    if (st.type() == std::filesystem::file_type::not_found) continue;
    if (ec) return base::Failf("stat %s: %s", base::PathToUTF8(dir), ec.message());
    layers.push_back({dir, colors[k]});
  }
  return layers;
}

// Either dyes a copy of the picture at once or, when deferred, leaves its pixels alone and lists
// those to dye. Without masks both modes return the picture as it came.
base::Result<Picture> recolor(const std::vector<colorLayer>& layers, const std::string& name, const imaging::Image& img,
                              bool deferred) {
  TRY_ASSIGN(std::vector<applying> masks, applyingMasks(layers, name, img));
  if (masks.empty()) return Picture(img);

  imaging::MutableImage out = imaging::MutableImage::From(img);
  const int w = out.Width(), h = out.Height();
  Dye d;
  // With layers from findLayers, j stays below three. The colours are set once, and d is then
  // reused with fresh masks for each pixel.
  for (size_t j = 0; j < masks.size(); ++j) d.Color[j] = masks[j].color;
  std::vector<Dye> records;
  for (int y = 0; y < h; ++y) {
    uint8_t* row = out.Row(out.Bounds().Min.Y + y);
    for (int x = 0; x < w; ++x) {
      uint8_t* px = row + size_t(x) * 4;
      // Fully transparent pixels are neither dyed nor recorded.
      if (px[3] == 0) continue;
      // Row-major position, shared by the masks and the records: x 3, y 2 in a picture 10 wide
      // gives 23.
      const size_t i = size_t(y) * size_t(w) + size_t(x);
      bool any = false;
      for (size_t j = 0; j < masks.size(); ++j) {
        const uint8_t* m = masks[j].mask.at(i);
        d.Mask[j] = PackMask({m[0], m[1], m[2], m[3]});
        any = any || d.Mask[j] != 0;
      }
      if (!deferred) {
        d.Apply(px);
      } else if (any) {
        d.Index = uint32_t(i);
        records.push_back(d);
      }
    }
  }
  if (!deferred) return Picture(out.Freeze());
  auto result = std::make_shared<Deferred>();
  // Base keeps the undyed pixels; the colour change is held in Pixels alone.
  result->Base = out.Freeze();
  result->Pixels = std::move(records);
  return Picture(std::shared_ptr<const Deferred>(std::move(result)));
}

base::Result<imaging::Image> ApplyColors(const std::filesystem::path& folder, const std::string& name,
                                         const imaging::Image& img, int32_t c1, int32_t c2, int32_t c3) {
  TRY_ASSIGN(std::vector<colorLayer> layers, findLayers(folder, {c1, c2, c3}));
  TRY_ASSIGN(Picture p, recolor(layers, name, img, false));
  return p.Base();
}

}  // namespace actors
