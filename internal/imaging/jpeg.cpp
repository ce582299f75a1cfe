// JPEG decoding through libturbojpeg.
#include <turbojpeg.h>

#include <cstring>
#include <memory>

#include "internal/base/format.h"
#include "internal/imaging/codec.h"

namespace imaging {
namespace {

struct handleFree {
  void operator()(void* h) const { tjDestroy(h); }
};
using handlePtr = std::unique_ptr<void, handleFree>;

enum class coding { unknown, huffman, arithmetic };

// Finds the frame header and tells how the scans are entropy-coded. Stops at
// the first frame marker; unknown when the markers run out first.
coding frameCoding(std::span<const uint8_t> d) {
  size_t i = 0;
  while (i + 1 < d.size()) {
    if (d[i] != 0xFF) return coding::unknown;
    uint8_t m = d[i + 1];
    i += 2;
    if (m == 0xFF) {  // fill byte
      --i;
      continue;
    }
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      return m >= 0xC9 ? coding::arithmetic : coding::huffman;
    }
    if (m == 0xD8 || m == 0xD9 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;
    if (i + 1 >= d.size()) return coding::unknown;
    i += (size_t(d[i]) << 8) | d[i + 1];
  }
  return coding::unknown;
}

// Every Huffman-coded 8x8 block of the full-resolution component costs at
// least one bit (its DC code), so such a stream holds at most 512 pixels a byte.
constexpr uint64_t maxHuffmanPixelsPerByte = 512;

}  // namespace

base::Result<Image> DecodeJPEG(std::span<const uint8_t> data) {
  handlePtr h(tjInitDecompress());
  if (!h) return base::Fail("jpeg: cannot create decoder");
  auto* buf = const_cast<unsigned char*>(data.data());  // the API is not const-correct; it only reads
  int w = 0, ht = 0, subsamp = 0, colorspace = 0;
  if (tjDecompressHeader3(h.get(), buf, data.size(), &w, &ht, &subsamp, &colorspace) != 0) {
    return base::Failf("jpeg: %s", tjGetErrorStr2(h.get()));
  }
  TRY_WRAP(CheckSize(w, ht), "jpeg");
  if (frameCoding(data) == coding::huffman &&
      uint64_t(w) * uint64_t(ht) > uint64_t(data.size()) * maxHuffmanPixelsPerByte) {
    return base::Failf("jpeg: not enough data for %dx%d", w, ht);
  }
  TRY_ASSIGN(MutableImage img, MutableImage::New(Rectangle::Rect(0, 0, w, ht)));
  if (tjDecompress2(h.get(), buf, data.size(), img.Data(), w, img.Stride(), ht, TJPF_RGBA, 0) != 0) {
    const char* msg = tjGetErrorStr2(h.get());
    // Warnings about recoverable damage keep the picture; a stream cut short
    // does not, since the rest of the picture would be made up.
    if (tjGetErrorCode(h.get()) != TJERR_WARNING || std::strstr(msg, "Premature end") != nullptr) {
      return base::Failf("jpeg: %s", msg);
    }
  }
  return img.Freeze();  // JPEG pixels are opaque, so already premultiplied
}

}  // namespace imaging
