/*
 * Tests bitmap decoding from the tag to the pixels. The local decode helper parses a small movie
 * and decodes its character 1, so tag parsing, the choice by tag code and the error prefix are
 * exercised together. Lossless cases compare pixels exactly, while JPEG colours are given a small
 * tolerance. Raw tag writers and hand-made headers produce the damaged inputs, and stripMarkers is
 * tested directly.
 */
#include "native/swf/bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "native/swf/limits.h"
#include "native/swf/movie.h"
#include "testkit/png.h"
#include "testkit/swf_writer.h"

namespace swf {
namespace {

using namespace testkit;
using imaging::RGBA;

std::string rgb(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::string out;
  for (int i = 0; i < w * h; ++i) out += {char(r), char(g), char(b)};
  return out;
}

// A 1 x 1 GIF whose one pixel is red.
const std::string redGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\xFF"
    ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
    35);

struct Decoded {
  Movie movie;  // keeps the bitmap alive
  base::Result<imaging::Image> image;
};

// Decodes bitmap 1 of a movie made of the given tags.
Decoded decode(const std::string& tags) {
  auto m = Parse(SwfMovie(tags + End()));
  if (!m) return {Movie(), base::Fail(m.error())};
  const Character* c = m->Character(1);
  if (c == nullptr) return {std::move(*m), base::Fail("no bitmap 1")};
  // Decoded before the movie is moved from, because c was obtained from it.
  auto image = std::get<std::shared_ptr<const Bitmap>>(*c)->Image();
  return {std::move(*m), std::move(image)};
}

// Whether two pixels differ by at most tolerance on each channel (JPEG).
bool near(RGBA a, RGBA b, int tolerance = 3) {
  // Alpha must match exactly, since JPEG loss affects the colours alone.
  return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance && std::abs(a.B - b.B) <= tolerance &&
         a.A == b.A;
}

TEST(Lossless, Formats) {
  // Two 3-byte colours, then indexes 1 and 2 and two bytes of padding. Index 2 lies outside the
  // two-entry table, so its pixel stays transparent.
  std::string mapped3 = std::string(
                            "\x10\x20\x30"
                            "\x40\x50\x60",
                            6) +
                        std::string("\x01\x02\x00\x00", 4);
  std::string mapped4 = std::string(
                            "\x10\x20\x30\x40"
                            "\x50\x60\x70\x80",
                            8) +
                        std::string("\x01\x00\x00\x00", 4);
  // 0x7FFF has all fifteen colour bits set; 0x0001 is blue 1, which scales to 1 * 255 / 31 = 8.
  std::string pix15("\x7F\xFF\x00\x01", 4);
  // Each pixel is alpha, red, green, blue; without the alpha flag the first byte is ignored.
  std::string pix32(
      "\x80\x10\x20\x30"
      "\x00\x01\x02\x03",
      8);
  struct Case {
    const char* name;
    bool alpha;
    int format, width, tableSize;
    std::string pixels;
    RGBA first, second;
  };
  const Case cases[] = {
      {"colour-mapped", false, 3, 2, 1, mapped3, {0x40, 0x50, 0x60, 255}, {0, 0, 0, 0}},
      {"colour-mapped with alpha", true, 3, 2, 1, mapped4, {0x50, 0x60, 0x70, 0x80}, {0x10, 0x20, 0x30, 0x40}},
      {"15-bit", false, 4, 2, 0, pix15, {255, 255, 255, 255}, {0, 0, 8, 255}},
      {"15-bit ignores the alpha flag", true, 4, 2, 0, pix15, {255, 255, 255, 255}, {0, 0, 8, 255}},
      {"32-bit opaque", false, 5, 2, 0, pix32, {0x10, 0x20, 0x30, 255}, {1, 2, 3, 255}},
      {"32-bit with alpha", true, 5, 2, 0, pix32, {0x10, 0x20, 0x30, 0x80}, {1, 2, 3, 0}},
  };
  for (const Case& c : cases) {
    Decoded d = decode(DefineBitsLossless(c.alpha, 1, c.format, c.width, 1, c.pixels, c.tableSize));
    ASSERT_TRUE(d.image) << c.name << ": " << d.image.error().Message();
    EXPECT_EQ(d.image->Bounds(), imaging::Rectangle::Rect(0, 0, 2, 1)) << c.name;
    EXPECT_EQ(d.image->At(0, 0), c.first) << c.name;
    EXPECT_EQ(d.image->At(1, 0), c.second) << c.name;
  }
}

TEST(Lossless, RowsArePadded) {
  // 3 x 2 colour-mapped: rows of 4 index bytes; 15-bit: rows of 8 bytes.
  std::string mapped = std::string(
                           "\x00\x00\x00"
                           "\xFF\xFF\xFF",
                           6) +
                       std::string("\x00\x01\x00\xEE\x01\x00\x01\xEE", 8);
  // The 0xEE bytes are padding. If rows were taken as 3 bytes, the second would start on 0xEE,
  // outside the table, and the pixel at 0,1 would be transparent instead of white.
  Decoded a = decode(DefineBitsLossless(false, 1, 3, 3, 2, mapped, 1));
  ASSERT_TRUE(a.image) << a.image.error().Message();
  EXPECT_EQ(a.image->At(1, 0), (RGBA{255, 255, 255, 255}));
  EXPECT_EQ(a.image->At(0, 1), (RGBA{255, 255, 255, 255}));
  EXPECT_EQ(a.image->At(1, 1), (RGBA{0, 0, 0, 255}));

  // 0x7C00, 0x03E0 and 0x001F are full red, green and blue. A row holds 6 bytes of pixels and 2 of
  // padding.
  std::string pix15 =
      std::string("\x00\x00\x7C\x00\x00\x00\xEE\xEE", 8) + std::string("\x03\xE0\x00\x00\x00\x1F\xEE\xEE", 8);
  Decoded b = decode(DefineBitsLossless(false, 1, 4, 3, 2, pix15));
  ASSERT_TRUE(b.image) << b.image.error().Message();
  EXPECT_EQ(b.image->At(1, 0), (RGBA{255, 0, 0, 255}));
  EXPECT_EQ(b.image->At(0, 1), (RGBA{0, 255, 0, 255}));
  EXPECT_EQ(b.image->At(2, 1), (RGBA{0, 0, 255, 255}));
}

// The body is written as given after the little-endian id 1, so a test can cut the header or the
// zlib stream at will.
std::string losslessTag(bool alpha, std::string body) {
  return SwfTag(alpha ? 36 : 20, std::string("\x01\x00", 2) + body);
}

TEST(Lossless, Failures) {
  // Format 5 at 2 x 2, which needs 2 * 2 * 4 = 16 bytes; the 15 below fall one short.
  std::string header5("\x05\x02\x00\x02\x00", 5);
  struct Case {
    const char* name;
    std::string tag;
    const char* error;
  };
  // The cut table has 3 entries of 4 bytes and one padded row, 16 bytes against 9 given. The huge
  // header asks for 4000 x 4000, or 64,000,000 bytes, which passes the cap and fails for lack of
  // data; 8192 x 8192 needs 268,435,456 and is refused before inflating.
  const Case cases[] = {
      {"format 6", DefineBitsLossless(false, 1, 6, 1, 1, "xxxx"), "bitmap 1: lossless format 6"},
      {"header cut short", losslessTag(false, std::string("\x05\x01\x00", 3)), "bitmap 1: swf: truncated data"},
      {"table size missing", losslessTag(true, std::string("\x03\x01\x00\x01\x00", 5)),
       "bitmap 1: swf: truncated data"},
      {"pixels cut short", losslessTag(false, header5 + Zlib(std::string(15, 'x'))), "bitmap 1: swf: truncated data"},
      {"table cut short", DefineBitsLossless(true, 1, 3, 1, 1, std::string(9, '\0'), 2),
       "bitmap 1: swf: truncated data"},
      {"corrupt zlib", losslessTag(false, header5 + "garbage"), "bitmap 1: zlib: invalid header"},
      // A 10-byte header must not allocate the image it announces.
      {"huge header, no pixels", losslessTag(true, std::string("\x05\xA0\x0F\xA0\x0F", 5) + Zlib("")),
       "bitmap 1: swf: truncated data"},
      {"over the bitmap cap", losslessTag(true, std::string("\x05\x00\x20\x00\x20", 5) + Zlib("")),
       "bitmap 1: lossless 8192x8192: swf: movie too large"},
  };
  for (const Case& c : cases) {
    Decoded d = decode(c.tag);
    ASSERT_FALSE(d.image) << c.name;
    EXPECT_EQ(d.image.error().Message(), c.error) << c.name;
  }
  Decoded tooWide = decode(losslessTag(true, std::string("\x05\xFF\xFF\x01\x00", 5) + Zlib("")));
  EXPECT_FALSE(tooWide.image);
}

TEST(Lossless, ExtraPixelDataIsIgnored) {
  // One pixel needs 4 bytes and 1004 are packed; lossless asks for at most 5, and decoding must
  // still succeed with the rest unread.
  Decoded d =
      decode(DefineBitsLossless(false, 1, 5, 1, 1, std::string("\x00\x01\x02\x03", 4) + std::string(1000, 'x')));
  ASSERT_TRUE(d.image) << d.image.error().Message();
  EXPECT_EQ(d.image->At(0, 0), (RGBA{1, 2, 3, 255}));
}

class JPEG : public ::testing::Test {
 protected:
  // 16 x 8, orange.
  std::string jpeg = EncodeJPEG(16, 8, rgb(16, 8, 200, 100, 50), 100);
  RGBA orange{200, 100, 50, 255};
};

TEST_F(JPEG, EmbeddedPictures) {
  std::string png = PNG(SolidImage(3, 2, {0, 0, 255, 255}));
  struct Case {
    const char* name;
    std::string tag;
    int width;
    RGBA pixel;
  };
  // In the last case six alpha bytes of 0x80 cover the 3 x 2 PNG, and blue 255 is capped at 128.
  // The empty alpha of the case before it leaves the picture opaque.
  const Case cases[] = {
      {"JPEG", DefineBitsJPEG2(1, jpeg), 16, orange},
      {"JPEG after a marker pair", DefineBitsJPEG2(1, "\xFF\xD9\xFF\xD8" + jpeg), 16, orange},
      {"PNG", DefineBitsJPEG2(1, png), 3, {0, 0, 255, 255}},
      {"GIF", DefineBitsJPEG2(1, redGif), 1, {255, 0, 0, 255}},
      {"DefineBits without tables", DefineBits(1, jpeg), 16, orange},
      {"JPEG3 without alpha bytes", DefineBitsJPEG3Raw(1, jpeg, ""), 16, orange},
      {"JPEG3 holding a PNG", DefineBitsJPEG3(1, png, std::string(6, '\x80')), 3, {0, 0, 128, 128}},
  };
  for (const Case& c : cases) {
    Decoded d = decode(c.tag);
    ASSERT_TRUE(d.image) << c.name << ": " << d.image.error().Message();
    EXPECT_EQ(d.image->Width(), c.width) << c.name;
    EXPECT_TRUE(near(d.image->At(0, 0), c.pixel)) << c.name;
  }
}

TEST_F(JPEG, SharedTables) {
  auto [tables, image] = SplitJPEG(jpeg);
  std::string other = EncodeJPEG(4, 4, rgb(4, 4, 20, 200, 20), 100);
  auto [otherTables, otherImage] = SplitJPEG(other);
  (void)otherTables;  // the same quality gives the same tables
  std::string tags = JPEGTables(tables) + DefineBits(1, image) + DefineBits(2, otherImage) + DefineBitsJPEG2(3, jpeg);
  // Decodes the two bitmaps in both orders, on a fresh parse each time because results are kept
  // per bitmap. Joining the tables for one must leave them intact for the other.
  for (bool otherFirst : {false, true}) {
    auto m = Parse(SwfMovie(tags + End()));
    ASSERT_TRUE(m) << m.error().Message();
    auto bitmap = [&](uint16_t id) { return std::get<std::shared_ptr<const Bitmap>>(*m->Character(id)); };
    if (otherFirst) {
      ASSERT_TRUE(bitmap(2)->Image());
    }
    auto a = bitmap(1)->Image();
    ASSERT_TRUE(a) << a.error().Message();
    EXPECT_TRUE(near(a->At(5, 5), orange));
    auto b = bitmap(2)->Image();
    ASSERT_TRUE(b) << b.error().Message();
    EXPECT_TRUE(near(b->At(1, 1), {20, 200, 20, 255}));
    EXPECT_EQ(m->Tables().size(), tables.size());
  }
}

TEST_F(JPEG, AlphaPlane) {
  // 0x50 is 80, so the red and green of orange are capped to 80 while its blue of about 50 stays.
  // The zero at index 1 clears every channel of the pixel at 1,0.
  std::string alpha(16 * 8, '\x50');
  alpha[1] = '\0';
  Decoded three = decode(DefineBitsJPEG3(1, jpeg, alpha));
  ASSERT_TRUE(three.image) << three.image.error().Message();
  RGBA p = three.image->At(0, 0);
  EXPECT_EQ(p.R, 80);
  EXPECT_EQ(p.G, 80);
  EXPECT_NEAR(p.B, 50, 3);
  EXPECT_EQ(p.A, 80);
  EXPECT_EQ(three.image->At(1, 0), (RGBA{0, 0, 0, 0}));

  // Tag 90 has two more header bytes before the picture; reading them as picture data would shift
  // the start of the JPEG.
  Decoded four = decode(DefineBitsJPEG4(1, 256, jpeg, alpha));
  ASSERT_TRUE(four.image) << four.image.error().Message();
  EXPECT_EQ(four.image->At(0, 0).A, 80);

  // An alpha plane that is short or unreadable leaves the picture opaque.
  for (const std::string& tag :
       {DefineBitsJPEG3(1, jpeg, alpha.substr(0, 100)), DefineBitsJPEG3Raw(1, jpeg, "not a zlib stream"),
        DefineBitsJPEG3Raw(1, jpeg, Zlib(alpha).substr(0, Zlib(alpha).size() - 2))}) {
    // 100 bytes are too few for 128 pixels. The stream cut by 2 bytes is dropped because inflating
    // reports an error, whatever it produced by then.
    Decoded d = decode(tag);
    ASSERT_TRUE(d.image) << d.image.error().Message();
    EXPECT_TRUE(near(d.image->At(0, 0), orange));
  }
}

TEST_F(JPEG, Failures) {
  // The length field says 255 but 200 picture bytes follow, so the read fails before any decoding.
  std::string past = SwfTag(35, std::string("\x01\x00\xFF\x00\x00\x00", 6) + jpeg.substr(0, 200));
  struct Case {
    const char* name;
    std::string tag;
    const char* error;  // null: any decoder error
  };
  const Case cases[] = {
      {"image bytes past the body", past, "bitmap 1: swf: truncated data"},
      {"alpha offset cut short", SwfTag(90, std::string("\x01\x00\x05\x00", 4)), "bitmap 1: swf: truncated data"},
      {"not a picture", DefineBitsJPEG2(1, "hello"), nullptr},
      {"broken JPEG", DefineBitsJPEG2(1, jpeg.substr(0, 40)), nullptr},
  };
  for (const Case& c : cases) {
    Decoded d = decode(c.tag);
    ASSERT_FALSE(d.image) << c.name;
    if (c.error) {
      EXPECT_EQ(d.image.error().Message(), c.error) << c.name;
    }
    EXPECT_EQ(d.image.error().Message().rfind("bitmap 1: ", 0), 0u) << c.name;
  }
}

TEST(Bitmap, DecodesOnceAndSharesTheResult) {
  // Bitmap 1 has format 6, which parses but fails to decode; bitmap 2 is a valid 2 x 2 image of 16
  // bytes.
  auto m = Parse(SwfMovie(DefineBitsLossless(false, 1, 6, 1, 1, "x") +
                          DefineBitsLossless(true, 2, 5, 2, 2, std::string(16, '\x40')) + End()));
  ASSERT_TRUE(m);
  auto bad = std::get<std::shared_ptr<const Bitmap>>(*m->Character(1));
  auto first = bad->Image();
  auto second = bad->Image();
  ASSERT_FALSE(first);
  EXPECT_TRUE(first.error() == second.error());  // the same stored error

  auto good = std::get<std::shared_ptr<const Bitmap>>(*m->Character(2));
  EXPECT_EQ(good->Code(), 36);
  std::vector<imaging::Image> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    // Each thread writes its own element, and seen is read after the joins, so the test needs no
    // lock.
    threads.emplace_back([&, i] { seen[i] = good->Image().value_or(imaging::Image()); });
  }
  for (auto& t : threads) t.join();
  // A shared buffer shows that the eight calls led to one decode.
  for (const auto& img : seen) EXPECT_TRUE(img.SharesBuffer(seen[0]));

  // The bitmap keeps the movie's bytes alive after the movie is gone.
  m = base::Fail("dropped");
  EXPECT_TRUE(good->Image());
}

TEST(StripMarkers, Pairs) {
  auto strip = [](std::string s) {
    auto out = stripMarkers({reinterpret_cast<const uint8_t*>(s.data()), s.size()});
    return std::string(out.begin(), out.end());
  };
  // Both leading pairs go, and the FF D8 left over starts the picture.
  EXPECT_EQ(strip("\xFF\xD9\xFF\xD8\xFF\xD9\xFF\xD8\xFF\xD8"
                  "ab"),
            "\xFF\xD8"
            "ab");
  // The first inner pair goes and the second stays.
  EXPECT_EQ(strip("\xFF\xD8"
                  "a\xFF\xD9\xFF\xD8"
                  "b\xFF\xD9\xFF\xD8"),
            "\xFF\xD8"
            "ab\xFF\xD9\xFF\xD8");
  EXPECT_EQ(strip("\xFF\xD8xyz"), "\xFF\xD8xyz");
  EXPECT_EQ(strip(""), "");
}

}  // namespace
}  // namespace swf
