/*
 * Checks what InspectPNG reports of a file's colour model, on one-pixel pictures encoded by the
 * testkit, and that DecodePNG accepts the same files.
 */
#include <gtest/gtest.h>

#include "internal/imaging/codec.h"
#include "testkit/png.h"

namespace imaging {
namespace {

// The span borrows the string's bytes, so the string must outlive its use; a temporary lasts to
// the end of the full expression.
std::span<const uint8_t> bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// StraightRGBA8 is expected only for 8-bit files with transparency from an alpha channel or tRNS:
// plain truecolour, the palette file and 16-bit samples all report false.
TEST(InspectPNG, ColourModels) {
  const struct {
    const char* name;
    testkit::RawPNG png;
    int colorType, bitDepth;
    bool transparency, straight;
  } cases[] = {
      {"truecolour with alpha", {1, 1, 6, 8, {1, 2, 3, 4}}, 6, 8, false, true},
      {"grey with alpha", {1, 1, 4, 8, {1, 2}}, 4, 8, false, true},
      {"truecolour", {1, 1, 2, 8, {1, 2, 3}}, 2, 8, false, false},
      {"truecolour with tRNS", {1, 1, 2, 8, {1, 2, 3}, {}, std::array<uint16_t, 3>{1, 2, 3}}, 2, 8, true, true},
      {"grey with tRNS", {1, 1, 0, 8, {1}, {}, std::array<uint16_t, 3>{1, 0, 0}}, 0, 8, true, true},
      {"palette", {1, 1, 3, 8, {0}, {{{1, 2, 3}}}}, 3, 8, false, false},
      {"16-bit truecolour with alpha", {1, 1, 6, 16, {0, 1, 0, 2, 0, 3, 0, 4}}, 6, 16, false, false},
  };
  for (const auto& c : cases) {
    const std::string file = testkit::EncodeRawPNG(c.png);
    auto got = InspectPNG(bytes(file));
    ASSERT_TRUE(got) << c.name << ": " << got.error().Message();
    EXPECT_EQ(got->ColorType, c.colorType) << c.name;
    EXPECT_EQ(got->BitDepth, c.bitDepth) << c.name;
    EXPECT_EQ(got->Transparency, c.transparency) << c.name;
    EXPECT_EQ(got->StraightRGBA8(), c.straight) << c.name;
    EXPECT_TRUE(DecodePNG(bytes(file))) << c.name << " decodes as well";
  }
  // Without a PNG signature there is no model to report, so the result is an error.
  EXPECT_FALSE(InspectPNG(bytes("not a picture")));
}

}  // namespace
}  // namespace imaging
