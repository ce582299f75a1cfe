/*
 * Tests the GIF decoder on files built in memory. gifFile drives giflib's own writer, and handGIF
 * joins the bytes by hand. The pixels of a gifFile frame follow from indexAt, so expectFrame can
 * recompute each expected colour from the frame description instead of keeping a reference
 * picture. Broken inputs go through expectFailures, which wants the "gif: " prefix on each error
 * and the exact text where the table gives one.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include "internal/imaging/codec.h"
#include "internal/imaging/decode_failures_test.h"

namespace imaging {
namespace {

const GifColorType palette[4] = {{10, 20, 30}, {200, 0, 0}, {0, 0, 0}, {0, 90, 255}};
// The colours of palette, entry for entry, at full alpha. The two tables must change together,
// since files are written with one and checked against the other.
const RGBA paletteRGBA[4] = {{10, 20, 30, 255}, {200, 0, 0, 255}, {0, 0, 0, 255}, {0, 90, 255, 255}};

struct frame {
  int left = 0, top = 0, w = 0, h = 0;
  bool interlaced = false;
  bool localMap = false;  // the palette in reverse order
  // The default is giflib's -1, which no index from indexAt equals, so such a frame is fully
  // opaque.
  int transparent = NO_TRANSPARENT_COLOR;
};

// Row 0 starts 0, 1, 2, 3 and row 1 starts 2, 3, 0, 1, so neighbouring rows differ; the pattern
// repeats every two rows and stays within the four palette entries.
int indexAt(int x, int y) { return (x + 2 * y) % 4; }

// Output callback for giflib: UserData is the string that gifFile handed to EGifOpen, and
// returning n reports all bytes as written.
int writeBytes(GifFileType* g, const GifByteType* data, int n) {
  static_cast<std::string*>(g->UserData)->append(reinterpret_cast<const char*>(data), size_t(n));
  return n;
}

// A GIF written by giflib: the frames' pixels are indexAt of the frame's own coordinates.
std::string gifFile(int screenW, int screenH, const std::vector<frame>& frames) {
  std::string out;
  int err = 0;
  GifFileType* g = EGifOpen(&out, writeBytes, &err);
  // Selects GIF89a, the version that defines the graphic control extension written before each
  // frame.
  EGifSetGifVersion(g, true);
  ColorMapObject* global = GifMakeMapObject(4, palette);
  GifColorType reversed[4] = {palette[3], palette[2], palette[1], palette[0]};
  ColorMapObject* local = GifMakeMapObject(4, reversed);
  EGifPutScreenDesc(g, screenW, screenH, 8, 0, global);
  for (const frame& f : frames) {
    // The control block applies to the image that follows it, so it has to be written before the
    // image descriptor.
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, f.transparent};
    GifByteType ext[4];
    size_t len = EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, int(len), ext);
    // The writer forgets the previous frame's local table when it starts the next.
    if (g->Image.ColorMap != nullptr) {
      GifFreeMapObject(g->Image.ColorMap);
      g->Image.ColorMap = nullptr;
    }
    EGifPutImageDesc(g, f.left, f.top, f.w, f.h, f.interlaced, f.localMap ? local : nullptr);
    std::vector<int> rows;
    if (f.interlaced) {
      // Interlaced rows are stored in four passes, given here as first row and step. For 11 rows
      // the order is 0, 8, 4, 2, 6, 10, 1, 3, 5, 7, 9.
      for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
        for (int y = start; y < f.h; y += step) rows.push_back(y);
      }
    } else {
      for (int y = 0; y < f.h; ++y) rows.push_back(y);
    }
    // Only the storage order changes: indexAt gets the row's real y, so a decoder that puts rows
    // back in place yields the same picture as for a plain frame.
    for (int y : rows) {
      std::vector<GifPixelType> line;
      for (int x = 0; x < f.w; ++x) line.push_back(GifPixelType(indexAt(x, y)));
      EGifPutLine(g, line.data(), f.w);
    }
  }
  EGifCloseFile(g, &err);
  GifFreeMapObject(global);
  GifFreeMapObject(local);
  return out;
}

void expectFrame(const Image& img, const frame& f, const char* name) {
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      // Stays transparent black for pixels outside the frame and for the transparent index.
      RGBA want{};
      if (x >= f.left && x < f.left + f.w && y >= f.top && y < f.top + f.h) {
        int idx = indexAt(x - f.left, y - f.top);
        // Transparency is decided on the index, before the colour lookup. The local table is
        // reversed, so index 0 there means palette entry 3.
        if (idx != f.transparent) want = paletteRGBA[f.localMap ? 3 - idx : idx];
      }
      ASSERT_EQ(img.At(x, y), want) << name << " at " << x << "," << y;
    }
  }
}

TEST(GIF, FirstFrame) {
  struct {
    const char* name;
    int screenW, screenH;
    frame f;
    // The expected canvas is the screen grown to hold the frame: a 4x3 frame at (1, 1) on a 2x2
    // screen needs 1 + 4 = 5 by 1 + 3 = 4.
    int wantW, wantH;
  } cases[] = {
      {"whole screen", 5, 4, {0, 0, 5, 4}, 5, 4},
      {"offset frame with transparency", 8, 6, {2, 1, 4, 3, false, false, 2}, 8, 6},
      {"interlaced", 3, 11, {0, 0, 3, 11, true}, 3, 11},
      {"local colour table", 4, 4, {0, 0, 4, 4, false, true}, 4, 4},
      {"frame past the screen", 2, 2, {1, 1, 4, 3}, 5, 4},
  };
  for (const auto& c : cases) {
    // A second frame over everything must not show.
    std::string file = gifFile(c.screenW, c.screenH, {c.f, frame{0, 0, c.screenW, c.screenH}});
    auto img = Decode(bytes(file));
    ASSERT_TRUE(img) << c.name << ": " << img.error().Message();
    EXPECT_EQ(img->Bounds(), Rectangle::Rect(0, 0, c.wantW, c.wantH)) << c.name;
    expectFrame(*img, c.f, c.name);
  }
}

// Hand-made files for what giflib refuses to write. The pixel data uses a
// minimum code size of 3 (literals up to 7 whatever the table size) and a
// clear code before every pixel, so that each code stays four bits wide.
std::string lzwPixels(const std::vector<int>& pixels) {
  // With a minimum code size of 3, the clear code is 2^3 = 8, the end code is 9, and codes start
  // at 3 + 1 = 4 bits.
  const int clear = 8, end = 9, width = 4;
  std::vector<int> codes;
  for (int p : pixels) {
    codes.push_back(clear);
    codes.push_back(p);
  }
  codes.push_back(end);
  std::string packed;
  uint32_t acc = 0;
  int bits = 0;
  for (int c : codes) {
    // Codes are packed from the lowest bit up. Pixels {3, 0} become codes 8, 3, 8, 0, 9 and then
    // bytes 0x38, 0x08, 0x09.
    acc |= uint32_t(c) << bits;
    bits += width;
    while (bits >= 8) {
      packed += char(acc & 0xFF);
      acc >>= 8;
      bits -= 8;
    }
  }
  if (bits) packed += char(acc);
  std::string out = "\x03";  // minimum code size
  // All data goes into one sub-block whose length is a single byte. n pixels pack into n + 1
  // bytes, so at most 254 pixels fit.
  out += char(packed.size());
  out += packed;
  // A sub-block of length zero ends the image data.
  out += '\0';
  return out;
}

// Low byte first, as GIF stores its sizes: 8000 is 0x1F40 and becomes 0x40, 0x1F. Values must fit
// 16 bits.
std::string le16(int v) { return {char(v & 0xFF), char(v >> 8)}; }

std::string handGIF(int screenW, int screenH, bool globalTable, int frameW, int frameH,
                    const std::vector<int>& pixels) {
  std::string s = "GIF89a" + le16(screenW) + le16(screenH);
  s += globalTable ? '\x81' : '\0';  // a 4-entry table when present
  s += std::string(2, '\0');
  // Four RGB triples: index 0 is (1, 2, 3) and index 3 is (10, 11, 12).
  if (globalTable) s += std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", 12);
  // The closing zero byte is the frame's flags: no local table and no interlacing.
  s += "," + le16(0) + le16(0) + le16(frameW) + le16(frameH) + '\0';
  s += lzwPixels(pixels);
  s += ";";
  return s;
}

TEST(GIF, HandMadeFileDecodes) {
  auto img = DecodeGIF(bytes(handGIF(2, 1, true, 2, 1, {3, 0})));
  ASSERT_TRUE(img) << img.error().Message();
  EXPECT_EQ(img->At(0, 0), (RGBA{10, 11, 12, 255}));
  EXPECT_EQ(img->At(1, 0), (RGBA{1, 2, 3, 255}));
}

TEST(GIF, Malformed) {
  std::string good = gifFile(16, 16, {frame{0, 0, 16, 16}});
  // The 13 + 12 bytes kept for "no image" are the signature and screen descriptor plus four 3-byte
  // colours, so the trailer follows at once. Index 6 is a valid LZW literal but lies beyond the
  // 4-entry table. 8000x8000 is 64,000,000 pixels, within the size limits, so those two cases
  // reach the check against the remaining data.
  expectFailures(
      DecodeGIF, "gif: ",
      {
          {"empty", "", ""},
          {"signature only", "GIF89a", ""},
          {"not a GIF", "GIF89b" + good.substr(6), ""},
          {"cut in the pixels", good.substr(0, good.size() - 10), ""},
          {"no image", good.substr(0, 13 + 12) + ";", "gif: no image"},
          {"no colour table", handGIF(2, 1, false, 2, 1, {0, 1}), "gif: no color table"},
          {"pixel beyond the table", handGIF(2, 1, true, 2, 1, {0, 6}), "gif: invalid pixel value"},
          {"huge frame, tiny data", handGIF(8000, 8000, true, 8000, 8000, {0}), "gif: not enough data for 8000x8000"},
          {"huge screen, tiny frame", handGIF(8000, 8000, true, 1, 1, {0}), "gif: not enough data for 8000x8000"},
          {"beyond the limits", handGIF(65535, 65535, true, 1, 1, {0}), "gif: image too large: 65535x65535"},
      });
}

}  // namespace
}  // namespace imaging
