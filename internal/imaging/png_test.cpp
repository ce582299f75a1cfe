/*
 * Tests the PNG codec from outside, through EncodePNG and DecodePNG. Pictures from the testkit are
 * encoded and decoded again and must come back unchanged, while files assembled from chunks reach
 * colour models and damage the encoder would not give. Expected pixels are premultiplied RGBA
 * throughout.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "internal/imaging/codec.h"
#include "internal/imaging/decode_failures_test.h"
#include "internal/imaging/png_chunks_test.h"
#include "internal/imaging/zlib.h"
#include "testkit/png.h"

namespace imaging {
namespace {

// The sizes are compared first because equal pixel bytes alone would not tell a 2 x 3 picture from
// a 3 x 2 one.
void expectSamePixels(const Image& got, const Image& want) {
  ASSERT_EQ(got.Width(), want.Width());
  ASSERT_EQ(got.Height(), want.Height());
  EXPECT_EQ(got.Pixels(), want.Pixels());
}

TEST(PNG, RoundTrip) {
  for (auto [w, h] : {std::pair{1, 1}, {17, 5}, {300, 2}, {3, 200}}) {
    Image img = testkit::PatternImage(w, h, uint32_t(w * h));
    auto back = DecodePNG(bytes(testkit::PNG(img)));
    ASSERT_TRUE(back) << back.error().Message();
    EXPECT_EQ(back->Bounds().Min, (Point{0, 0}));
    expectSamePixels(*back, img);
  }
}

// Every premultiplied colour survives encoding (un-premultiplied to 8 bits)
// and decoding (premultiplied again): x is the alpha, y the colour value.
TEST(PNG, EveryPremultipliedValueRoundTrips) {
  auto m = MutableImage::New(Rectangle::Rect(0, 0, 256, 256));
  ASSERT_TRUE(m);
  for (int a = 0; a < 256; ++a) {
    for (int c = 0; c < 256; ++c) {
      // Capping the colour at the alpha keeps the pixel validly premultiplied and a - v from going
      // below 0. Alpha 100 with c = 200 gives (100, 0, 50, 100).
      uint8_t v = uint8_t(std::min(c, a));
      m->Set(a, c, {v, uint8_t(a - v), uint8_t(v / 2), uint8_t(a)});
    }
  }
  Image img = m->Freeze();
  auto back = DecodePNG(bytes(testkit::PNG(img)));
  ASSERT_TRUE(back) << back.error().Message();
  expectSamePixels(*back, img);
}

TEST(PNG, EncodesAViewOnly) {
  Image img = testkit::PatternImage(20, 20);
  // The view is 7 wide and 2 high. Its position in the parent is not kept: the decoded picture
  // starts at (0, 0).
  Image sub = img.SubImage(Rectangle::Rect(5, 7, 12, 9));
  auto back = DecodePNG(bytes(testkit::PNG(sub)));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Bounds(), Rectangle::Rect(0, 0, 7, 2));
  EXPECT_EQ(back->Pixels(), sub.Pixels());
  // An empty image has no pixels to write, so encoding it is an error.
  EXPECT_FALSE(EncodePNG(Image{}));
}

TEST(PNG, ColourModelsBecomePremultipliedRGBA) {
  std::string palette = chunk("PLTE", std::string("\xff\x00\x00\x00\xff\x00", 6));
  std::string trns = chunk("tRNS", std::string("\xff\x80", 2));
  // The first byte of each raw row is its filter, 0. The palette's second entry is green with
  // alpha 0x80, so 255 premultiplies to 128. In the 1-bit row, 0xa0 starts with bits 1, 0, 1:
  // white, black, white.
  struct {
    const char* name;
    std::string file;
    std::vector<RGBA> want;
  } cases[] = {
      {"palette with transparency",
       pngFile(ihdr(2, 1, 8, 3), palette + trns, std::string("\0\0\1", 3)),
       {{255, 0, 0, 255}, {0, 128, 0, 128}}},
      {"16-bit grey and alpha",
       pngFile(ihdr(1, 1, 16, 4), "", std::string("\0\xff\xff\x80\x00", 5)),
       {{128, 128, 128, 128}}},
      {"1-bit grey",
       pngFile(ihdr(3, 1, 1, 0), "", std::string("\0\xa0", 2)),
       {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}},
      {"RGB", pngFile(ihdr(1, 1, 8, 2), "", std::string("\0\x0a\x14\x1e", 4)), {{10, 20, 30, 255}}},
  };
  for (const auto& c : cases) {
    auto img = DecodePNG(bytes(c.file));
    ASSERT_TRUE(img) << c.name << ": " << img.error().Message();
    ASSERT_EQ(img->Width(), int(c.want.size())) << c.name;
    for (size_t x = 0; x < c.want.size(); ++x) EXPECT_EQ(img->At(int(x), 0), c.want[x]) << c.name << " " << x;
  }
}

// Nothing of the picture is missing in either case.
TEST(PNG, EndChunkIsNotNeeded) {
  std::string file = testkit::PNG(testkit::PatternImage(4, 4));
  EXPECT_TRUE(DecodePNG(bytes(file + "trailing")));
  // The end chunk has no body, so its length, type and checksum are exactly the last 12 bytes.
  EXPECT_TRUE(DecodePNG(bytes(file.substr(0, file.size() - 12))));
}

TEST(PNG, Malformed) {
  std::string good = testkit::PNG(testkit::PatternImage(40, 30));
  auto corrupt = [&](size_t at) {
    std::string s = good;
    s[at] ^= 1;
    return s;
  };
  size_t idat = good.find("IDAT");
  // The big-endian length sits just before the type. Its low two bytes are enough here: 30 rows of
  // 1 + 40 * 4 bytes are only 4830 bytes before deflating.
  size_t idatLen = (size_t(uint8_t(good[idat - 2])) << 8) | uint8_t(good[idat - 1]);
  // One unfiltered RGBA row of four pixels, 17 bytes: too little for the 4 x 3 picture below.
  std::string tinyRaw(1 + 4 * 4, '\0');
  // The pixel chunk's checksum starts after the 4-byte type and the body, at idat + 4 + idatLen.
  // The 16000 x 16000 picture has 1-bit samples, about 32 MB packed, yet is refused for its 256
  // million pixels; 8000 x 8000 gets past that limit and fails for lack of data.
  expectFailures(
      DecodePNG, "png: ",
      {
          {"empty", "", ""},
          {"signature only", signature, ""},
          {"wrong signature", "\x89PNG\r\n\x1a\x0b" + good.substr(8), ""},
          {"cut in the header", good.substr(0, 20), ""},
          {"cut in the pixels", good.substr(0, idat + 40), ""},
          {"bad header checksum", corrupt(29), ""},
          {"bad pixel chunk checksum", corrupt(idat + 4 + idatLen), ""},
          {"damaged pixel data", corrupt(idat + 10), ""},
          {"zero width", pngFile(ihdr(0, 4, 8, 6), "", tinyRaw), ""},
          {"huge size, tiny data", pngFile(ihdr(8000, 8000, 8, 6), "", tinyRaw), "png: not enough data for 8000x8000"},
          {"too many pixels", pngFile(ihdr(16000, 16000, 1, 0), "", tinyRaw), "png: image too large: 16000x16000"},
          {"too wide", pngFile(ihdr(MaxDimension + 1, 1, 8, 6), "", tinyRaw), ""},
          {"fewer rows than the height", pngFile(ihdr(4, 3, 8, 6), "", tinyRaw), ""},
          {"palette image without palette", pngFile(ihdr(1, 1, 8, 3), "", std::string(2, '\0')), ""},
      });
}

}  // namespace
}  // namespace imaging
