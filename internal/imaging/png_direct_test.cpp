/*
 * Holds ParseDirectPNG, DecodeDirectPNG and DecodePNG to libspng's results on files built in
 * memory. Files the direct decoder takes go through expectLikeLibspng, which compares straight and
 * premultiplied pixels and ends in expectLibspngVerdict. Files it gives up on fall into two
 * groups: those refused at the parse, and those that parse and then fail in the pixel data. Both
 * groups end in expectLibspngVerdict too, so the fallback is tested through DecodePNG. The
 * hand-made files share idat4x2 and end, and the tests damage only copies of them.
 */
#include "internal/imaging/png_direct.h"

#include <gtest/gtest.h>

#include "internal/imaging/decode_failures_test.h"
#include "internal/imaging/png_chunks_test.h"
#include "testkit/png.h"

namespace imaging {
namespace {

// Samples that vary from byte to byte, hitting the transparent colour of
// trnsFixture now and then.
std::vector<uint8_t> noise(size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  uint32_t s = seed * 2654435761u + 7;
  for (size_t i = 0; i < n; ++i) {
    s = s * 1664525u + 1013904223u;
    // About one byte in 16 (top four bits zero) is forced to 9 at indices divisible by 3 and to 0
    // elsewhere. In RGB those indices are the red samples, so three forced bytes in a row make the
    // transparent colour 9, 0, 0; in grey a single 9 is enough.
    v[i] = (s >> 28) == 0 ? uint8_t(i % 3 == 0 ? 9 : 0) : uint8_t(s >> 20);
  }
  return v;
}

// Samples per pixel, used to size the noise: RGB at width 5 and 6 rows needs 5 * 6 * 3 = 90 bytes.
int channels(int colorType) { return colorType == 6 ? 4 : colorType == 2 ? 3 : colorType == 4 ? 2 : 1; }

// Takes its argument by value, so the caller's straight pixels stay as they were.
std::vector<uint8_t> premultiplied(std::vector<uint8_t> straight) {
  PremultiplyRow(straight.data(), straight.size() / 4);
  return straight;
}

// DecodePNG gives what its libspng decode gives, pixels or error.
void expectLibspngVerdict(const std::string& file, const std::string& name) {
  const auto want = DecodePNGWithLibspng(bytes(file));
  const auto got = DecodePNG(bytes(file));
  // A refusal must match in its message as well, since callers see the libspng text whichever
  // decoder looked at the file first.
  if (!want) {
    ASSERT_FALSE(got) << name;
    EXPECT_EQ(got.error().Message(), want.error().Message()) << name;
    return;
  }
  ASSERT_TRUE(got) << name << ": " << got.error().Message();
  EXPECT_EQ(got->Pixels(), want->Pixels()) << name;
}

// The direct decoder takes the file and gives what libspng gives, straight
// and premultiplied, and DecodePNG gives the same.
void expectLikeLibspng(const std::string& file, const std::string& name) {
  SCOPED_TRACE(name);
  const auto want = testkit::LibspngRGBA(file);
  // A failed ASSERT leaves only this helper; the calling test goes on with its next file.
  ASSERT_TRUE(want);
  const auto png = ParseDirectPNG(bytes(file));
  ASSERT_TRUE(png);
  std::vector<uint8_t> got(size_t(png->Width) * size_t(png->Height) * 4);
  ASSERT_TRUE(DecodeDirectPNG(bytes(file), *png, got.data(), false));
  EXPECT_EQ(got, *want);
  // The same buffer is written again, so the second decode must replace the straight pixels
  // completely.
  ASSERT_TRUE(DecodeDirectPNG(bytes(file), *png, got.data(), true));
  EXPECT_EQ(got, premultiplied(*want));
  expectLibspngVerdict(file, name);
}

TEST(DirectPNG, EveryFilterModelAndWidthDecodesAsLibspng) {
  const struct {
    const char* name;
    int colorType;
    std::optional<std::array<uint16_t, 3>> trns;
  } models[] = {
      {"RGBA", 6, std::nullopt}, {"grey and alpha", 4, std::nullopt},
      {"RGB", 2, std::nullopt},  {"RGB with tRNS", 2, std::array<uint16_t, 3>{9, 0, 0}},
      {"grey", 0, std::nullopt}, {"grey with tRNS", 0, std::array<uint16_t, 3>{9, 0, 0}},
  };
  // The seed grows with each picture, so no two combinations share their samples by design.
  uint32_t seed = 1;
  for (const auto& m : models) {
    // PNG defines the row filters 0 to 4: none, left, up, average and Paeth.
    for (int filter = 0; filter <= 4; ++filter) {
      // Width 1 has no left neighbour to predict from, and 33 leaves one pixel over after groups
      // of 2, 4, 8, 16 or 32.
      for (int w : {1, 2, 3, 5, 33}) {
        // Six rows cover both the first row, which has no row above it, and rows that do.
        const testkit::RawPNG raw{w,  6,      m.colorType, 8, noise(size_t(w * 6 * channels(m.colorType)), seed++),
                                  {}, m.trns, filter};
        const std::string file = testkit::EncodeRawPNG(raw);
        const std::string name =
            std::string(m.name) + " filter " + std::to_string(filter) + " width " + std::to_string(w);
        expectLikeLibspng(file, name);
        // Splitting leaves the zlib stream unchanged but makes it run across chunk borders, so
        // inflating has to resume in the middle of the stream.
        expectLikeLibspng(testkit::SplitPixelChunks(file, 7), name + " in 7-byte chunks");
      }
    }
  }
}

// Rows far wider than a vector and more of them than one inflate window
// holds, with the rows of each filter mixed as an encoder picks them.
TEST(DirectPNG, LargePicturesDecodeAsLibspng) {
  expectLikeLibspng(testkit::PNG(testkit::PatternImage(300, 70, 3)), "noise");
  std::vector<uint8_t> smooth;
  for (int y = 0; y < 90; ++y) {
    // Alpha is the row number, so row 0 is fully transparent while its colours still have to come
    // through the straight decode. The first sample wraps to 0 at column 256, and the second wraps
    // at row 86 (258 becomes 2).
    for (int x = 0; x < 257; ++x) smooth.insert(smooth.end(), {uint8_t(x), uint8_t(y * 3), uint8_t(x + y), uint8_t(y)});
  }
  expectLikeLibspng(testkit::EncodeRawPNG({257, 90, 6, 8, smooth}), "smooth");
  expectLikeLibspng(testkit::SplitPixelChunks(testkit::EncodeRawPNG({257, 90, 6, 8, smooth}), 1000), "smooth, split");
}

TEST(DirectPNG, ReportsTheSourceModel) {
  const std::string file =
      testkit::EncodeRawPNG({2, 1, 2, 8, {1, 2, 3, 4, 5, 6}, {}, std::array<uint16_t, 3>{4, 5, 6}});
  const auto png = ParseDirectPNG(bytes(file));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->Width, 2);
  EXPECT_EQ(png->Source.ColorType, 2);
  EXPECT_EQ(png->Source.BitDepth, 8);
  EXPECT_TRUE(png->Source.Transparency);
  // Truecolour has no alpha samples of its own; it is the tRNS colour that makes this true.
  EXPECT_TRUE(png->Source.StraightRGBA8());
}

// Unfiltered rows, each a filter byte 0 and then w * 4 equal bytes. For 4 x 2 that is two rows of
// 17 bytes, filled with 1 and 41.
std::string rgbaRaw(int w, int h) {
  std::string raw;
  for (int y = 0; y < h; ++y) raw += std::string(1, '\0') + std::string(size_t(w) * 4, char(y * 40 + 1));
  return raw;
}

const std::string idat4x2 = DeflateZlib(rgbaRaw(4, 2));
// An empty chunk is 12 bytes: length, type and checksum. Its first 6 bytes therefore stop in the
// middle of the type.
const std::string end = chunk("IEND", "");

// Files the direct decoder does not judge: libspng decodes or refuses them,
// and DecodePNG does as libspng does.
TEST(DirectPNG, LeavesOtherFilesToLibspng) {
  const std::string head = signature + ihdr(4, 2, 8, 6);
  const std::string pixels = chunk("IDAT", idat4x2);
  const std::string gamma = chunk("gAMA", be32(45455));
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"palette", testkit::EncodeRawPNG({2, 1, 3, 8, {0, 1}, {{{1, 2, 3}, {4, 5, 6}}}})},
      {"16-bit", testkit::EncodeRawPNG({1, 1, 6, 16, {0, 1, 0, 2, 0, 3, 0, 4}})},
      {"interlaced", signature + ihdr(4, 2, 8, 6, 1) + pixels + end},
      {"text chunk", head + chunk("tEXt", std::string("k\0v", 3)) + pixels + end},
      {"gamma twice", head + gamma + gamma + pixels + end},
      {"gamma zero", head + chunk("gAMA", be32(0)) + pixels + end},
      {"tRNS on RGBA", head + chunk("tRNS", std::string(6, '\0')) + pixels + end},
      {"tRNS above 8 bits", signature + ihdr(1, 1, 8, 0) + chunk("tRNS", "\x01\x00") +
                                chunk("IDAT", DeflateZlib(std::string(2, '\0'))) + end},
      {"suggested palette", head + chunk("PLTE", std::string(3, '\0')) + pixels + end},
      {"chunk between pixel chunks", head + pixels + gamma + pixels + end},
      {"chunk after the pixels", head + pixels + chunk("tEXt", std::string("k\0v", 3)) + end},
      {"cut after the pixels", head + pixels + end.substr(0, 6)},
      {"bad header checksum",
       [&] {
         // The signature takes 8 bytes and the header chunk's length, type and body 4 + 4 + 13, so
         // its checksum starts at byte 29.
         std::string f = head + pixels + end;
         f[29] ^= 1;
         return f;
       }()},
      {"bad end checksum",
       [&] {
         std::string f = head + pixels + end;
         f.back() ^= 1;
         return f;
       }()},
      {"no pixel chunk", head + end},
      {"zero width", signature + ihdr(0, 2, 8, 6) + pixels + end},
  };
  // Being left to libspng is not a refusal: the palette file, for one, decodes there. The verdict
  // check accepts either outcome as long as DecodePNG agrees.
  for (const auto& c : cases) {
    EXPECT_FALSE(ParseDirectPNG(bytes(c.file))) << c.name;
    expectLibspngVerdict(c.file, c.name);
  }
}

// A header the direct decoder takes over pixel data it gives up on:
// DecodePNG then does as libspng does.
TEST(DirectPNG, DamagedPixelDataFailsAsBefore) {
  const std::string head = signature + ihdr(4, 2, 8, 6);
  std::string badAdler = idat4x2;
  badAdler.back() ^= 1;
  std::string badStream = idat4x2;
  // The zlib header fills bytes 0 and 1, so byte 2 opens the deflate data, with the block type in
  // bits 1 and 2.
  badStream[2] |= 0x06;  // the first block's type becomes the reserved one
  std::string badFilter = rgbaRaw(4, 2);
  // Byte 0 is the first row's filter byte, and 5 is one past the last filter PNG defines.
  badFilter[0] = 5;
  std::string badChecksum = head + chunk("IDAT", idat4x2) + end;
  badChecksum[head.size() + 9] ^= 1;
  // Cutting 4 bytes removes just the stream's Adler-32; cutting 6 also takes the last two bytes of
  // deflate data. For the preset dictionary, 0xbb sets the dictionary bit and, after a first byte
  // of 0x78, still passes the header check: 0x78bb is 30907, or 31 * 997.
  const struct {
    const char* name;
    std::string stream;  // the zlib stream in one pixel chunk, unless file is set
    std::string file = "";
  } cases[] = {
      {"cut stream", idat4x2.substr(0, idat4x2.size() - 6)},
      {"stream without its checksum", idat4x2.substr(0, idat4x2.size() - 4)},
      {"bad stream checksum", badAdler},
      {"bad deflate data", badStream},
      {"preset dictionary", idat4x2.substr(0, 1) + char(0xbb) + idat4x2.substr(2)},
      {"bytes after the stream", idat4x2 + "xx"},
      {"one row too few", DeflateZlib(rgbaRaw(4, 1))},
      {"one row too many", DeflateZlib(rgbaRaw(4, 3))},
      {"half a row too many", DeflateZlib(rgbaRaw(4, 2) + std::string("\0\1\2", 3))},
      {"unknown filter", DeflateZlib(badFilter)},
      {"bad pixel chunk checksum", "", badChecksum},
      {"stream continued in a later chunk", "", head + chunk("IDAT", idat4x2) + chunk("IDAT", "zz") + end},
  };
  for (const auto& c : cases) {
    const std::string file = c.file.empty() ? head + chunk("IDAT", c.stream) + end : c.file;
    const auto png = ParseDirectPNG(bytes(file));
    // The parse succeeds even over a bad pixel chunk, because pixel chunks are checked only while
    // decoding.
    ASSERT_TRUE(png) << c.name;
    // 4 x 2 pixels of 4 bytes. The contents are not compared, since a failed decode may have
    // written part of them.
    std::vector<uint8_t> out(32);
    EXPECT_FALSE(DecodeDirectPNG(bytes(file), *png, out.data(), true)) << c.name;
    expectLibspngVerdict(file, c.name);
  }
}

}  // namespace
}  // namespace imaging
