#include "testkit/png.h"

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

}  // namespace testkit
