#include "testkit/png.h"

#include <spng.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "internal/imaging/codec.h"

namespace testkit {
namespace {

imaging::MutableImage newImage(int w, int h) {
  auto m = imaging::MutableImage::New(imaging::Rectangle::Rect(0, 0, w, h));
  if (!m) throw std::runtime_error(m.error().Message());
  return std::move(*m);
}

}  // namespace

imaging::Image PatternImage(int w, int h, uint32_t seed) {
  imaging::MutableImage m = newImage(w, h);
  uint32_t s = seed * 2654435761u + 1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      s = s * 1664525u + 1013904223u;  // LCG: cheap and the same on every run
      uint8_t a = uint8_t(s >> 24);
      if ((x + y) % 7 == 0) a = 255;
      if ((x + y) % 11 == 0) a = 0;
      m.Set(x, y, {imaging::Premultiply(uint8_t(s >> 16), a), imaging::Premultiply(uint8_t(x * 7 + y), a),
                   imaging::Premultiply(uint8_t(s >> 8), a), a});
    }
  }
  return m.Freeze();
}

imaging::Image SolidImage(int w, int h, imaging::RGBA c) {
  imaging::MutableImage m = newImage(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) m.Set(x, y, c);
  }
  return m.Freeze();
}

std::string PNG(const imaging::Image& img) {
  auto png = imaging::EncodePNG(img);
  if (!png) throw std::runtime_error(png.error().Message());
  return std::move(*png);
}

std::string EncodeRawPNG(const RawPNG& p) {
  std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  if (!ctx) throw std::runtime_error("png: out of memory");
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = uint32_t(p.w);
  ihdr.height = uint32_t(p.h);
  ihdr.bit_depth = uint8_t(p.bitDepth);
  ihdr.color_type = uint8_t(p.colorType);
  auto check = [](int rc) {
    if (rc) throw std::runtime_error(std::string("png: ") + spng_strerror(rc));
  };
  check(spng_set_ihdr(ctx.get(), &ihdr));
  if (!p.palette.empty()) {
    spng_plte plte{};
    plte.n_entries = uint32_t(p.palette.size());
    for (size_t i = 0; i < p.palette.size(); ++i) {
      plte.entries[i] = {p.palette[i][0], p.palette[i][1], p.palette[i][2], 0};
    }
    check(spng_set_plte(ctx.get(), &plte));
  }
  if (p.trns) {
    spng_trns t{};
    t.gray = (*p.trns)[0];
    t.red = (*p.trns)[0];
    t.green = (*p.trns)[1];
    t.blue = (*p.trns)[2];
    check(spng_set_trns(ctx.get(), &t));
  }
  std::vector<uint8_t> samples = p.samples;
  check(spng_encode_image(ctx.get(), samples.data(), samples.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE));
  size_t len = 0;
  int rc = 0;
  void* out = spng_get_png_buffer(ctx.get(), &len, &rc);
  if (!out) check(rc);
  std::string png(static_cast<const char*>(out), len);
  free(out);
  return png;
}

}  // namespace testkit
