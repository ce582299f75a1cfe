// Straight-alpha PNG decoding through libspng, within the imaging limits.
#include "native/actors/straight_png.h"

#include <spng.h>

#include <memory>

#include "internal/base/format.h"
#include "internal/imaging/image.h"
#include "internal/imaging/png_direct.h"

namespace actors {
namespace {

struct ctxFree {
  void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};

base::Error spngError(int code) { return base::Errorf("png: %s", spng_strerror(code)); }

base::Result<> checkClaims(uint32_t w, uint32_t h, size_t dataSize) {
  TRY_WRAP(imaging::CheckSize(w, h), "png");
  // Deflate turns two bits into at most 258 bytes: a header may not claim
  // more pixels than the data can hold.
  if (uint64_t(h) * w * 4 > uint64_t(dataSize) * 1032 * 8) return base::Failf("png: not enough data for %dx%d", w, h);
  return {};
}

}  // namespace

base::Result<> decodeStraightPNG(std::span<const uint8_t> data, straightImage& out) {
  // The common files are decoded directly; the rest, and any the direct
  // decoder gives up on, by libspng.
  if (auto direct = imaging::ParseDirectPNG(data)) {
    TRY(checkClaims(uint32_t(direct->Width), uint32_t(direct->Height), data.size()));
    out.width = out.height = 0;
    out.pix.resize(size_t(direct->Width) * size_t(direct->Height) * 4);
    if (imaging::DecodeDirectPNG(data, *direct, out.pix.data(), false)) {
      out.width = direct->Width;
      out.height = direct->Height;
      return {};
    }
  }
  std::unique_ptr<spng_ctx, ctxFree> ctx(spng_ctx_new(0));
  if (!ctx) return base::Fail("png: out of memory");
  spng_set_image_limits(ctx.get(), imaging::MaxDimension, imaging::MaxDimension);
  spng_set_chunk_limits(ctx.get(), data.size(), data.size());
  if (int rc = spng_set_png_buffer(ctx.get(), data.data(), data.size())) return base::Fail(spngError(rc));
  spng_ihdr ihdr{};
  if (int rc = spng_get_ihdr(ctx.get(), &ihdr)) return base::Fail(spngError(rc));
  TRY(checkClaims(ihdr.width, ihdr.height, data.size()));
  size_t size = 0;
  if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) return base::Fail(spngError(rc));
  if (size != size_t(ihdr.width) * size_t(ihdr.height) * 4) return base::Fail("png: unexpected decoded size");
  out.width = out.height = 0;
  out.pix.resize(size);
  if (int rc = spng_decode_image(ctx.get(), out.pix.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
    return base::Fail(spngError(rc));
  }
  out.width = int(ihdr.width);
  out.height = int(ihdr.height);
  return {};
}

base::Result<straightImage> decodeStraightPNG(std::span<const uint8_t> data) {
  straightImage out;
  TRY(decodeStraightPNG(data, out));
  return out;
}

}  // namespace actors
