/*
 * Makes images with computed pixels and turns them into PNG files, either through the imaging
 * encoder or, for colour models given as raw samples, through libspng directly. A finished file
 * can be taken apart into chunks and put together again with its pixel stream cut differently.
 * LibspngRGBA decodes with libspng alone, which gives a result to hold against another decoder's.
 * Failures in making images and files are thrown, while a refused decode is an empty optional.
 */
#include "testkit/png.h"

#include <spng.h>
#include <zlib.h>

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
      // This test comes last and wins over the one above: x + y = 7 is opaque, 11 is transparent,
      // and 0 or 77, which pass both, are transparent.
      if ((x + y) % 11 == 0) a = 0;
      m.Set(x, y,
            {imaging::Premultiply(uint8_t(s >> 16), a), imaging::Premultiply(uint8_t(x * 7 + y), a),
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
  // libspng returns 0 for success, so any other code is thrown with its text.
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
    // Grey and red both take the first value, since the colour type decides which of the fields
    // counts.
    t.gray = (*p.trns)[0];
    t.red = (*p.trns)[0];
    t.green = (*p.trns)[1];
    t.blue = (*p.trns)[2];
    check(spng_set_trns(ctx.get(), &t));
  }
  // libspng's filter choices are consecutive bits from NONE upwards, so shifting by the PNG filter
  // number picks one: 2 gives Up, 4 gives Paeth.
  if (p.filter) check(spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE << *p.filter));
  std::vector<uint8_t> samples = p.samples;
  // SPNG_FMT_PNG takes the samples as the header lays them out, without conversion. Finalizing
  // writes the end of the file, which has to happen before the buffer is fetched.
  check(spng_encode_image(ctx.get(), samples.data(), samples.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE));
  size_t len = 0;
  int rc = 0;
  void* out = spng_get_png_buffer(ctx.get(), &len, &rc);
  if (!out) check(rc);
  std::string png(static_cast<const char*>(out), len);
  // Fetching the buffer hands its ownership to the caller, so it is copied into the string and
  // freed here.
  free(out);
  return png;
}

namespace {

// Each byte passes through uint8_t first, because a negative char would spread its sign over the
// higher bits.
uint32_t be32(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 | uint32_t(uint8_t(s[at + 2])) << 8 |
         uint8_t(s[at + 3]);
}

// The length counts the body alone, while the checksum covers type and body, hence the joined
// string.
std::string chunk(std::string_view type, std::string_view body) {
  std::string c;
  for (int shift = 24; shift >= 0; shift -= 8) c += char(body.size() >> shift);
  std::string tb = std::string(type) + std::string(body);
  c += tb;
  const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(tb.data()), uInt(tb.size())));
  for (int shift = 24; shift >= 0; shift -= 8) c += char(crc >> shift);
  return c;
}

}  // namespace

std::string SplitPixelChunks(const std::string& png, size_t piece) {
  std::string before, stream, after;
  // Starts behind the 8-byte signature. A chunk takes 12 bytes besides its body (length, type,
  // checksum), so one with a 10-byte body moves at on by 22.
  for (size_t at = 8; at + 12 <= png.size();) {
    const size_t len = be32(png, at);
    const std::string whole = png.substr(at, 12 + len);
    if (png.compare(at + 4, 4, "IDAT") == 0) {
      stream += png.substr(at + 8, len);
    } else {
      (stream.empty() ? before : after) += whole;
    }
    at += 12 + len;
  }
  std::string out = png.substr(0, 8) + before + chunk("IDAT", "");
  // piece is the step of this loop and has to be above zero. A stream of 10 bytes with piece 4
  // becomes chunks of 4, 4 and 2, each with a new checksum.
  for (size_t at = 0; at < stream.size(); at += piece) out += chunk("IDAT", std::string_view(stream).substr(at, piece));
  return out + after;
}

std::optional<std::vector<uint8_t>> LibspngRGBA(const std::string& png) {
  std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), spng_ctx_free);
  if (!ctx || spng_set_png_buffer(ctx.get(), png.data(), png.size())) return std::nullopt;
  spng_set_image_limits(ctx.get(), imaging::MaxDimension, imaging::MaxDimension);
  size_t size = 0;
  // Sizes over 256 MiB are refused before the output is allocated.
  if (spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size) || size > (size_t(1) << 28)) return std::nullopt;
  std::vector<uint8_t> out(size);
  if (spng_decode_image(ctx.get(), out.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) return std::nullopt;
  return out;
}

}  // namespace testkit
