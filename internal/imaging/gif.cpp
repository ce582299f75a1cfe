// The first frame of a GIF through giflib's record reader (the other frames
// are never decoded). The picture covers the logical screen, grown to hold
// the frame when the frame reaches past it; pixels outside the frame and of
// the transparent index are transparent. Since the whole screen is
// allocated, the screen must be one the remaining data could fill.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "internal/base/format.h"
#include "internal/imaging/codec.h"

namespace imaging {
namespace {

// An LZW code of w bits stands for at most 2^w pixels, so a byte of image
// data yields fewer than 4096 pixels whatever the code width.
constexpr uint64_t maxLZWPixelsPerByte = 4096;

struct reader {
  std::span<const uint8_t> data;
  size_t pos = 0;
};

int readBytes(GifFileType* g, GifByteType* out, int n) {
  auto* r = static_cast<reader*>(g->UserData);
  size_t k = std::min(size_t(n), r->data.size() - r->pos);
  if (k) std::memcpy(out, r->data.data() + r->pos, k);
  r->pos += k;
  return int(k);
}

struct fileClose {
  void operator()(GifFileType* g) const {
    int err = 0;
    DGifCloseFile(g, &err);
  }
};

base::Error gifError(int code) {
  const char* s = GifErrorString(code);
  return base::Errorf("gif: %s", s ? s : "decode failed");
}

// The rows of an interlaced frame in the order they are stored.
std::vector<int> rowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(size_t(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  static constexpr int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
  for (int p = 0; p < 4; ++p) {
    for (int y = start[p]; y < height; y += step[p]) rows.push_back(y);
  }
  return rows;
}

}  // namespace

base::Result<Image> DecodeGIF(std::span<const uint8_t> data) {
  // giflib looks at the first three bytes only.
  if (Sniff(data) != Format::GIF) return base::Fail("gif: invalid signature");
  reader r{data};
  int err = 0;
  std::unique_ptr<GifFileType, fileClose> g(DGifOpen(&r, readBytes, &err));
  if (!g) return base::Fail(gifError(err));

  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(g.get(), &type) == GIF_ERROR) return base::Fail(gifError(g->Error));
    if (type == TERMINATE_RECORD_TYPE) return base::Fail("gif: no image");
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(g.get(), &code, &ext) == GIF_ERROR) return base::Fail(gifError(g->Error));
      if (code == GRAPHICS_EXT_FUNC_CODE && ext != nullptr && ext[0] >= 4) {
        GraphicsControlBlock gcb;
        if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
      }
      while (ext != nullptr) {
        if (DGifGetExtensionNext(g.get(), &ext) == GIF_ERROR) return base::Fail(gifError(g->Error));
      }
      continue;
    }
    if (type == IMAGE_DESC_RECORD_TYPE) break;
  }

  if (DGifGetImageDesc(g.get()) == GIF_ERROR) return base::Fail(gifError(g->Error));
  const GifImageDesc& d = g->Image;
  int64_t canvasW = std::max<int64_t>(g->SWidth, int64_t(d.Left) + d.Width);
  int64_t canvasH = std::max<int64_t>(g->SHeight, int64_t(d.Top) + d.Height);
  TRY_WRAP(CheckSize(canvasW, canvasH), "gif");
  if (uint64_t(canvasW) * uint64_t(canvasH) > uint64_t(data.size() - r.pos) * maxLZWPixelsPerByte) {
    return base::Failf("gif: not enough data for %dx%d", canvasW, canvasH);
  }
  const ColorMapObject* cmap = d.ColorMap ? d.ColorMap : g->SColorMap;
  if (cmap == nullptr) return base::Fail("gif: no color table");

  TRY_ASSIGN(MutableImage img, MutableImage::New(Rectangle::Rect(0, 0, int(canvasW), int(canvasH))));
  std::vector<GifPixelType> line(size_t(d.Width));
  for (int y : rowOrder(d.Height, d.Interlace)) {
    if (d.Width > 0 && DGifGetLine(g.get(), line.data(), d.Width) == GIF_ERROR) {
      return base::Fail(gifError(g->Error));
    }
    uint8_t* row = img.Row(d.Top + y) + size_t(d.Left) * 4;
    for (int x = 0; x < d.Width; ++x, row += 4) {
      int idx = line[size_t(x)];
      if (idx == transparent) continue;
      if (idx >= cmap->ColorCount) return base::Fail("gif: invalid pixel value");
      const GifColorType& c = cmap->Colors[idx];
      row[0] = c.Red;
      row[1] = c.Green;
      row[2] = c.Blue;
      row[3] = 255;
    }
  }
  return img.Freeze();
}

}  // namespace imaging
