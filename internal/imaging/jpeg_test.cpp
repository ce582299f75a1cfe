/*
 * Compresses a synthetic colour gradient in memory, so the JPEG decoder is tested without stored
 * pictures. Intact files must decode close to the same formula, evaluated again for each pixel.
 * Damaged ones are made by cutting, padding or patching those bytes, and they check which faults
 * keep the picture and which must fail.
 */
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>

#include "internal/imaging/codec.h"
#include "internal/imaging/decode_failures_test.h"

namespace imaging {
namespace {

// No channel wraps up to x = 63 and y = 51 (63 * 4 = 252, 51 * 5 = 255), so a compared picture
// must stay within that. The 64x64 file in Malformed goes past it, but its pixels are never
// compared.
RGBA colourAt(int x, int y) { return {uint8_t(x * 4), uint8_t(y * 5), uint8_t(128 + x - y), 255}; }

// A JPEG of the colourAt gradient written by libturbojpeg's compressor.
std::string jpegFile(int w, int h, int subsamp, int flags = 0) {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      RGBA c = colourAt(x, y);
      rgb.insert(rgb.end(), {c.R, c.G, c.B});
    }
  }
  tjhandle h2 = tjInitCompress();
  // Starting from null makes the library allocate the output, so it has to go back through tjFree,
  // after the copy into the string.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  int rc = tjCompress2(h2, rgb.data(), w, w * 3, h, TJPF_RGB, &out, &size, subsamp, 100, flags);
  tjDestroy(h2);
  if (rc != 0) ADD_FAILURE() << "compress failed";
  std::string file(reinterpret_cast<char*>(out), size);
  tjFree(out);
  return file;
}

// The same file claiming another size in its frame header.
std::string withSize(std::string file, int w, int h) {
  // From the marker at i, two bytes of marker, two of length and one of precision come first, then
  // height before width, high byte first: 8000 is stored as 1F 40. C0 marks a baseline frame, C2 a
  // progressive one.
  for (size_t i = 2; i + 9 < file.size(); ++i) {
    if (uint8_t(file[i]) == 0xFF && (uint8_t(file[i + 1]) == 0xC0 || uint8_t(file[i + 1]) == 0xC2)) {
      file[i + 5] = char(h >> 8);
      file[i + 6] = char(h);
      file[i + 7] = char(w >> 8);
      file[i + 8] = char(w);
      return file;
    }
  }
  ADD_FAILURE() << "no frame header";
  return file;
}

TEST(JPEG, Decodes) {
  struct {
    const char* name;
    std::string file;
    bool grey;
    int tolerance;
  } cases[] = {
      {"4:4:4", jpegFile(64, 48, TJSAMP_444), false, 3},
      {"4:2:0, odd size", jpegFile(33, 17, TJSAMP_420), false, 3},
      {"progressive", jpegFile(40, 24, TJSAMP_444, TJFLAG_PROGRESSIVE), false, 3},
      {"grey", jpegFile(16, 16, TJSAMP_GRAY), true, 0},
  };
  for (const auto& c : cases) {
    auto img = Decode(bytes(c.file));
    ASSERT_TRUE(img) << c.name << ": " << img.error().Message();
    EXPECT_EQ(img->Bounds().Min, (Point{0, 0})) << c.name;
    int worst = 0;
    for (int y = 0; y < img->Height(); ++y) {
      for (int x = 0; x < img->Width(); ++x) {
        RGBA got = img->At(x, y), want = colourAt(x, y);
        ASSERT_EQ(got.A, 255) << c.name;
        // Grey drops the colours, so only equal channels are checked; worst stays 0 and meets the
        // tolerance of 0.
        if (c.grey) {
          ASSERT_TRUE(got.R == got.G && got.G == got.B) << c.name;
          continue;
        }
        worst = std::max({worst, std::abs(got.R - want.R), std::abs(got.G - want.G), std::abs(got.B - want.B)});
      }
    }
    EXPECT_LE(worst, c.tolerance) << c.name;
  }
}

// Damage the decoder can step over keeps the picture.
TEST(JPEG, ExtraneousBytesAreTolerated) {
  std::string file = jpegFile(16, 16, TJSAMP_444);
  // The zeros go just before the two-byte end marker. The count is explicit because a C string
  // would end at the first zero.
  file.insert(file.size() - 2, "\x00\x00", 2);
  auto img = DecodeJPEG(bytes(file));
  ASSERT_TRUE(img) << img.error().Message();
  EXPECT_EQ(img->Width(), 16);
}

TEST(JPEG, Malformed) {
  // 8000x8000 is 64,000,000 pixels, which at 512 pixels a byte needs 125,000 bytes, far more than
  // an 8x8 file has. 20000x20000 is refused earlier, by the size limit.
  std::string small = jpegFile(8, 8, TJSAMP_444);
  std::string big = jpegFile(64, 64, TJSAMP_444);
  std::string progressive = jpegFile(8, 8, TJSAMP_444, TJFLAG_PROGRESSIVE);
  expectFailures(DecodeJPEG, "jpeg: ",
                 {
                     {"empty", "", ""},
                     {"start marker only", "\xff\xd8", ""},
                     {"garbage after the start", "\xff\xd8garbage", ""},
                     {"cut in the header", big.substr(0, 100), ""},
                     {"cut in the scan", big.substr(0, big.size() / 2), ""},
                     {"huge size, tiny data", withSize(small, 8000, 8000), "jpeg: not enough data for 8000x8000"},
                     {"progressive huge size, tiny data", withSize(progressive, 8000, 8000),
                      "jpeg: not enough data for 8000x8000"},
                     {"beyond the limits", withSize(small, 20000, 20000), "jpeg: image too large: 20000x20000"},
                 });
}

}  // namespace
}  // namespace imaging
