// PNG decoding and encoding through libspng.
#include <spng.h>

#include <zlib.h>

#include <cstring>
#include <memory>

#include "internal/base/format.h"
#include "internal/imaging/codec.h"
#include "internal/imaging/png_direct.h"

namespace imaging {
namespace {

// The best deflate can do is 258 bytes from two bits: no PNG holds more raw
// bytes than 1032 times its size, which bounds what a header may claim.
constexpr uint64_t maxDeflateRatio = 1032;
// Ancillary chunks (text, profiles) may not make the decoder keep more than this.
constexpr size_t chunkCacheLimit = size_t(16) << 20;

struct ctxFree {
  void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using ctxPtr = std::unique_ptr<spng_ctx, ctxFree>;

base::Error pngError(int code) { return base::Errorf("png: %s", spng_strerror(code)); }

int bitsPerPixel(int colorType, int bitDepth) {
  int channels = 1;
  switch (colorType) {
    case SPNG_COLOR_TYPE_TRUECOLOR: channels = 3; break;
    case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA: channels = 2; break;
    case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA: channels = 4; break;
    default: break;
  }
  return channels * bitDepth;
}

// What a header claims, checked before anything is allocated.
base::Result<> checkClaims(uint32_t w, uint32_t h, int colorType, int bitDepth, size_t dataSize) {
  TRY_WRAP(CheckSize(w, h), "png");
  uint64_t rawBytes = uint64_t(h) * ((uint64_t(w) * bitsPerPixel(colorType, bitDepth) + 7) / 8);
  if (rawBytes > uint64_t(dataSize) * maxDeflateRatio) return base::Failf("png: not enough data for %dx%d", w, h);
  return {};
}

// Straight colour from a premultiplied one, rounded to nearest; Premultiply
// maps it back to exactly the same byte.
uint8_t unpremultiply(uint8_t c, uint8_t a) {
  if (a == 0) return 0;
  unsigned v = (unsigned(c) * 255 + a / 2) / a;
  return uint8_t(v > 255 ? 255 : v);
}

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// libspng may stop reading once the pixel stream is complete and never see
// the checksum of the last pixel chunk, so the critical chunks are checked
// here. Cut files are left to the decoder, which names what is missing.
bool criticalChecksumsMatch(std::span<const uint8_t> d) {
  size_t at = 8;
  while (at + 12 <= d.size()) {
    uint64_t len = be32(&d[at]);
    if (len > d.size() - at - 12) return true;
    const uint8_t* type = &d[at + 4];
    if (type[0] >= 'A' && type[0] <= 'Z') {
      uLong crc = crc32_z(0, type, size_t(len) + 4);
      if (crc != be32(type + 4 + len)) return false;
    }
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    at += 12 + len;
  }
  return true;
}

// libspng's decode, premultiplied.
base::Result<MutableImage> decodeWithLibspng(std::span<const uint8_t> data) {
  ctxPtr ctx(spng_ctx_new(0));
  if (!ctx) return base::Fail("png: out of memory");
  spng_set_image_limits(ctx.get(), MaxDimension, MaxDimension);
  spng_set_chunk_limits(ctx.get(), data.size(), chunkCacheLimit);
  if (int rc = spng_set_png_buffer(ctx.get(), data.data(), data.size())) return base::Fail(pngError(rc));

  spng_ihdr ihdr{};
  if (int rc = spng_get_ihdr(ctx.get(), &ihdr)) return base::Fail(pngError(rc));
  TRY(checkClaims(ihdr.width, ihdr.height, ihdr.color_type, ihdr.bit_depth, data.size()));

  if (!criticalChecksumsMatch(data)) return base::Fail("png: invalid chunk checksum");

  size_t size = 0;
  if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) return base::Fail(pngError(rc));
  TRY_ASSIGN(MutableImage img, MutableImage::New(Rectangle::Rect(0, 0, int(ihdr.width), int(ihdr.height))));
  if (size != size_t(img.Stride()) * size_t(img.Height())) return base::Fail("png: unexpected decoded size");
  if (int rc = spng_decode_image(ctx.get(), img.Data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
    return base::Fail(pngError(rc));
  }
  PremultiplyRow(img.Data(), size_t(img.Width()) * size_t(img.Height()));
  return img;
}

}  // namespace

base::Result<MutableImage> DecodeMutablePNG(std::span<const uint8_t> data) {
  // The common files are decoded directly; the rest, and any the direct
  // decoder gives up on, by libspng.
  if (auto direct = ParseDirectPNG(data)) {
    const PNGSource& src = direct->Source;
    TRY(checkClaims(direct->Width, direct->Height, src.ColorType, src.BitDepth, data.size()));
    TRY_ASSIGN(MutableImage img, MutableImage::NewForOverwrite(Rectangle::Rect(0, 0, direct->Width, direct->Height)));
    if (DecodeDirectPNG(data, *direct, img.Data(), true)) return img;
  }
  return decodeWithLibspng(data);
}

base::Result<Image> DecodePNG(std::span<const uint8_t> data) {
  TRY_ASSIGN(MutableImage img, DecodeMutablePNG(data));
  return img.Freeze();
}

base::Result<Image> DecodePNGWithLibspng(std::span<const uint8_t> data) {
  TRY_ASSIGN(MutableImage img, decodeWithLibspng(data));
  return img.Freeze();
}

bool PNGSource::StraightRGBA8() const {
  if (BitDepth != 8) return false;
  if (ColorType == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA || ColorType == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA) return true;
  return Transparency && (ColorType == SPNG_COLOR_TYPE_TRUECOLOR || ColorType == SPNG_COLOR_TYPE_GRAYSCALE);
}

base::Result<PNGSource> InspectPNG(std::span<const uint8_t> data) {
  if (auto direct = ParseDirectPNG(data)) return direct->Source;
  ctxPtr ctx(spng_ctx_new(0));
  if (!ctx) return base::Fail("png: out of memory");
  spng_set_chunk_limits(ctx.get(), data.size(), chunkCacheLimit);
  if (int rc = spng_set_png_buffer(ctx.get(), data.data(), data.size())) return base::Fail(pngError(rc));
  spng_ihdr ihdr{};
  if (int rc = spng_get_ihdr(ctx.get(), &ihdr)) return base::Fail(pngError(rc));
  spng_trns trns{};
  // The chunks before the image data are read here; SPNG_ECHUNKAVAIL says there is no tRNS.
  const int rc = spng_get_trns(ctx.get(), &trns);
  if (rc != 0 && rc != SPNG_ECHUNKAVAIL) return base::Fail(pngError(rc));
  return PNGSource{ihdr.color_type, ihdr.bit_depth, rc == 0};
}

base::Result<std::string> EncodePNG(const Image& img) {
  if (img.Empty()) return base::Fail("png: empty image");
  std::vector<uint8_t> pix = img.Pixels();
  for (size_t i = 0; i < pix.size(); i += 4) {
    uint8_t a = pix[i + 3];
    if (a == 255) continue;
    pix[i] = unpremultiply(pix[i], a);
    pix[i + 1] = unpremultiply(pix[i + 1], a);
    pix[i + 2] = unpremultiply(pix[i + 2], a);
  }

  ctxPtr ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) return base::Fail("png: out of memory");
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = uint32_t(img.Width());
  ihdr.height = uint32_t(img.Height());
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  if (int rc = spng_set_ihdr(ctx.get(), &ihdr)) return base::Fail(pngError(rc));
  if (int rc = spng_encode_image(ctx.get(), pix.data(), pix.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE)) {
    return base::Fail(pngError(rc));
  }
  size_t len = 0;
  int rc = 0;
  void* out = spng_get_png_buffer(ctx.get(), &len, &rc);
  if (!out) return base::Fail(pngError(rc));
  std::string png(static_cast<const char*>(out), len);
  free(out);
  return png;
}

}  // namespace imaging
