// atlas <picture folder> <artwork folder> <text> <output folder>
//
// Packs every PNG of the picture folder and the glyph-sheet fonts of the
// artwork folder (fonts/1 and fonts/2) into one batch, and draws a frame
// with the pictures in rows and the text below in the regular and bold
// glyphs; a second batch draws the same text in the fallback glyphs. Writes
// atlas.png (the first batch's atlas), fallback-atlas.png and frame.png
// (both frames, one above the other).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "internal/base/files.h"
#include "internal/base/path.h"
#include "internal/imaging/codec.h"
#include "native/view/fonts.h"
#include "testkit/reference_render.h"

namespace {

constexpr int frameWidth = 1024;

int fail(const std::string& what) {
  std::fprintf(stderr, "atlas: %s\n", what.c_str());
  return 1;
}

imaging::Image atlasImage(const view::Atlas& a) {
  auto m = imaging::MutableImage::New(imaging::Rectangle::Rect(0, 0, a.Width(), a.Height()));
  std::memcpy(m->Data(), a.Pixels(), a.Bytes().size());
  return m->Freeze();
}

base::Result<> writePNG(const std::filesystem::path& path, const imaging::Image& img) {
  TRY_ASSIGN(std::string png, imaging::EncodePNG(img));
  return base::WriteFileAtomic(path, png);
}

// Draws the text in the batch's glyphs below y; returns the height used.
double drawText(view::Batch& b, const std::string& text, double y) {
  b.Label(text, 255, 255, 255, 255, 8, y, 1);
  b.Bold(text, 255, 220, 120, 255, 8, y + 30, 1);
  b.Label(text, 120, 200, 255, 255, 8, y + 60, 2);
  return 110;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return fail("usage: atlas <picture folder> <artwork folder> <text> <output folder>");
  const std::filesystem::path pictures = argv[1], art = argv[2], out = argv[4];
  const std::string text = argv[3];

  auto names = base::ListDir(pictures);
  if (!names) return fail(names.error().Message());
  view::Batch sheet;
  std::vector<view::TileRef> tiles;
  for (const std::string& name : *names) {
    if (!name.ends_with(".png")) continue;
    auto img = imaging::DecodeFile(base::PathToUTF8(pictures / name));
    if (!img) return fail(img.error().Message());
    tiles.push_back(sheet.Add(*img, 0, 0));
  }
  view::Fonts fonts;
  if (auto r = fonts.Pack(sheet, art); !r) return fail(r.error().Message());
  view::Batch fallback;
  if (auto r = fallback.Pack(); !r) return fail(r.error().Message());

  double x = 8, y = 8, row = 0;
  for (const view::TileRef& t : tiles) {
    const double w = t->rect.Dx(), h = t->rect.Dy();
    if (x + w > frameWidth - 8 && x > 8) {
      x = 8;
      y += row + 8;
      row = 0;
    }
    sheet.Sprite(t, 255, 255, 255, 255, x, y, 1, 1, 0);
    x += w + 8;
    row = std::max(row, h);
  }
  y += row + 16;
  const int sheetHeight = int(y + drawText(sheet, text, y));
  const int fallbackHeight = int(drawText(fallback, text, 8) + 8);

  const imaging::Image top = testkit::RenderReference(sheet.Atlas.Bytes(), sheet.Atlas.Width(), sheet.Atlas.Height(),
                                                      sheet.Vertices, frameWidth, sheetHeight);
  const imaging::Image bottom =
      testkit::RenderReference(fallback.Atlas.Bytes(), fallback.Atlas.Width(), fallback.Atlas.Height(),
                               fallback.Vertices, frameWidth, fallbackHeight);
  auto frame = imaging::MutableImage::New(imaging::Rectangle::Rect(0, 0, frameWidth, sheetHeight + fallbackHeight));
  if (!frame) return fail(frame.error().Message());
  std::memcpy(frame->Data(), top.Data(), size_t(top.Stride()) * size_t(top.Height()));
  std::memcpy(frame->Row(sheetHeight), bottom.Data(), size_t(bottom.Stride()) * size_t(bottom.Height()));

  if (auto r = base::MakePrivateDir(out); !r) return fail(r.error().Message());
  for (auto [name, img] : {std::pair{"atlas.png", atlasImage(sheet.Atlas)},
                           {"fallback-atlas.png", atlasImage(fallback.Atlas)},
                           {"frame.png", frame->Freeze()}}) {
    if (auto r = writePNG(out / name, img); !r) return fail(r.error().Message());
  }
  std::printf("atlas %dx%d, %zu pictures, frame %dx%d\n", sheet.Atlas.Width(), sheet.Atlas.Height(), tiles.size(),
              frameWidth, sheetHeight + fallbackHeight);
  return 0;
}
