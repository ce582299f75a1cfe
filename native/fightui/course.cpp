// The turn-start banner: the strip art, the fighters' portraits recoloured
// with their three colours (cached by look across atlas builds), and the
// 1.75 s banner itself.
#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/imaging/codec.h"
#include "native/actors/straight_png.h"
#include "native/fightui/fight_screen.h"
#include "native/online/catalogue.h"

namespace fightui {

namespace {

constexpr size_t maxCourseImages = 32;
constexpr base::Duration courseLength = std::chrono::milliseconds(1750);
constexpr base::Duration courseFrame = std::chrono::milliseconds(50);
// No layer of a portrait comes near this size.
constexpr uint64_t maxLayerFile = uint64_t(1) << 28;

std::filesystem::path courseFile(const std::filesystem::path& art, const std::string& name) {
  return art / "fight" / "course" / (name + ".png");
}

}  // namespace

base::Result<imaging::Image> openPNG(const std::filesystem::path& path) {
  return imaging::DecodeFile(base::PathToUTF8(path));
}

void UI::prepareCourse(view::Batch& b, const std::filesystem::path& folder) {
  courseImages.clear();
  for (const char* name : {"Strip", "Blur"}) {
    view::TileRef& t = art[std::string("Course") + name];
    t = nullptr;
    if (auto img = openPNG(courseFile(folder, name))) t = b.Add(*img, 0, 0);
  }
}

namespace {

// Two RGBA pixels in 16-bit lanes: one SSE2 register.
using lanes = uint16_t __attribute__((vector_size(16)));
using signedLanes = int16_t __attribute__((vector_size(16)));
using bytes8 = uint8_t __attribute__((vector_size(8)));

// One channel of one pixel: v = (la * C + 127) / 255 + d - l, clamped to
// 0 ... the portrait pixel's alpha. x / 255 is exact as (x + 1 + (x >> 8))
// >> 8 for the x below 65536 met here.
inline uint8_t layered(int la, int c, int d, int l, int top) {
  const int p = la * c + 127;
  return uint8_t(std::clamp(((p + 1 + (p >> 8)) >> 8) + d - l, 0, top));
}

#if defined(__SSE2__)
// The same for two pixels in 16-bit lanes, d and l widened, c the colour.
inline __m128i layeredLanes(__m128i d, __m128i l, __m128i c) {
  const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const __m128i la = _mm_shufflehi_epi16(_mm_shufflelo_epi16(l, 0xff), 0xff);
  const __m128i p = _mm_add_epi16(_mm_mullo_epi16(la, c), _mm_set1_epi16(127));
  const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, _mm_set1_epi16(1)), _mm_srli_epi16(p, 8)), 8);
  const __m128i top = _mm_shufflehi_epi16(_mm_shufflelo_epi16(d, 0xff), 0xff);
  __m128i v = _mm_sub_epi16(_mm_add_epi16(q, d), l);
  v = _mm_min_epi16(_mm_max_epi16(v, _mm_setzero_si128()), top);
  return _mm_or_si128(_mm_andnot_si128(alphaLanes, v), _mm_and_si128(alphaLanes, d));
}
#endif

}  // namespace

void applyLayer(imaging::MutableImage& img, const actors::straightImage& layer, int64_t colour) {
  const int C[3] = {int((colour >> 16) & 255), int((colour >> 8) & 255), int(colour & 255)};
  const uint16_t r = uint16_t(C[0]), g = uint16_t(C[1]), bl = uint16_t(C[2]);
  const lanes c = {r, g, bl, 0, r, g, bl, 0};
  const signedLanes alpha = {0, 0, 0, -1, 0, 0, 0, -1};
  const signedLanes spread = {3, 3, 3, 3, 7, 7, 7, 7};
  const size_t w = size_t(img.Width());
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i wide = _mm_setr_epi16(short(r), short(g), short(bl), 0, short(r), short(g), short(bl), 0);
#endif
  for (int y = 0; y < img.Height(); ++y) {
    uint8_t* d = img.Row(img.Bounds().Min.Y + y);
    const uint8_t* l = layer.at(size_t(y) * size_t(layer.width));
    // Four pixels, then two, at a time and without a branch: a layer pixel
    // that is all 0 gives v = d, which the clamp keeps, since a
    // premultiplied channel never exceeds its alpha; the alpha lanes keep
    // the portrait's.
    size_t x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= w; x += 4) {
      const __m128i db = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * x));
      const __m128i lb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l + 4 * x));
      const __m128i lo = layeredLanes(_mm_unpacklo_epi8(db, zero), _mm_unpacklo_epi8(lb, zero), wide);
      const __m128i hi = layeredLanes(_mm_unpackhi_epi8(db, zero), _mm_unpackhi_epi8(lb, zero), wide);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x + 2 <= w; x += 2) {
      bytes8 db, lb;
      std::memcpy(&db, d + 4 * x, 8);
      std::memcpy(&lb, l + 4 * x, 8);
      const lanes dv = __builtin_convertvector(db, lanes), lv = __builtin_convertvector(lb, lanes);
      const lanes p = __builtin_shuffle(lv, spread) * c + 127;
      const signedLanes q = signedLanes((p + 1 + (p >> 8)) >> 8);
      signedLanes v = q + signedLanes(dv) - signedLanes(lv);
      const signedLanes top = signedLanes(__builtin_shuffle(dv, spread));
      v = v < 0 ? 0 : v;
      v = v > top ? top : v;
      v = alpha != 0 ? signedLanes(dv) : v;
      const bytes8 out = __builtin_convertvector(v, bytes8);
      std::memcpy(d + 4 * x, &out, 8);
    }
    for (; x < w; ++x) {
      uint8_t* dp = d + 4 * x;
      const uint8_t* lp = l + 4 * x;
      for (int ch = 0; ch < 3; ++ch) dp[ch] = layered(lp[3], C[ch], dp[ch], lp[ch], dp[3]);
    }
  }
}

std::optional<imaging::Image> courseImage(const std::filesystem::path& art, int64_t gfx,
                                          const std::array<int64_t, 3>& colours) {
  // The portrait is decoded straight into the pixels that are recoloured.
  auto portrait = imaging::DecodeMutableFile(base::PathToUTF8(courseFile(art, base::Sprintf("%d", gfx))));
  if (!portrait) return std::nullopt;
  imaging::MutableImage img = std::move(*portrait);
  // The three layers are decoded one after the other into one buffer.
  actors::straightImage layer;
  for (int i = 0; i < 3; ++i) {
    if (colours[size_t(i)] < 0) continue;
    auto data = base::ReadFile(courseFile(art, base::Sprintf("%d_%d", gfx, i + 1)), maxLayerFile);
    if (!data) continue;
    const std::span bytes(reinterpret_cast<const uint8_t*>(data->data()), data->size());
    // Only a layer whose file holds straight 8-bit colour and alpha is
    // taken at its word; other models would need conversions of their own.
    auto source = imaging::InspectPNG(bytes);
    if (!source || !source->StraightRGBA8()) continue;
    if (!actors::decodeStraightPNG(bytes, layer) || layer.width != img.Width() || layer.height != img.Height())
      continue;
    applyLayer(img, layer, colours[size_t(i)]);
  }
  return img.Freeze();
}

view::TileRef UI::courseTile(view::Batch& b, const std::filesystem::path& folder, const online::Fighter& f) {
  const headKey key{f.GFX, f.Colors};
  imaging::Image img;
  if (auto it = courseImages.find(key); it != courseImages.end()) {
    img = it->second;
  } else {
    img = courseImage(folder, f.GFX, f.Colors).value_or(imaging::Image{});
    // A look without a portrait is kept too, so its files are looked up once.
    if (courseImages.size() < maxCourseImages) courseImages[key] = img;
  }
  return img.Empty() ? nullptr : b.Add(img, 0, 0);
}

void UI::DrawCourse(view::Batch& b, const catalog::Catalog& cat, int64_t id, base::Duration e, double ox, double oy,
                    double s, const online::State& st) const {
  if (s <= 0 || e < base::Duration::zero() || e >= courseLength) return;
  const online::Combat& c = st.combat();
  auto f = c.Fighters.find(id);
  auto portrait = course.find(id);
  if (f == c.Fighters.end() || portrait == course.end() || !portrait->second) return;
  const window::Input none;
  const canvas cv = coords(b, none, ox, oy, s, &texts);
  const int64_t k = e / courseFrame;
  if (const view::TileRef strip = tile("CourseStrip")) {
    cv.pic(k == 0 || k == 34 ? tile("CourseBlur") : strip, 0, 10, 373, 145);
  } else {
    cv.rect(palette::cream, 16, 11, 136, 143);
    cv.rect(palette::cream, 147, 32, 218, 25);
    cv.rect(palette::darkBrown, 150, 57, 80, 13);
  }
  if (k >= 33) return;
  cv.pic(portrait->second, 0, 0, 200, 195);
  const auto [name, level] = FighterIdentity(cat, f->second);
  cv.label(name, palette::black, true, 2, 148, 34.5, 171, 11);
  if (level > 0) {
    cv.label(online::noticeLabel("LEVEL_SMALL", "Niv.") + " " + std::to_string(level), palette::white, true, 2, 148,
             51.5, 75, 11);
  }
}

}  // namespace fightui
