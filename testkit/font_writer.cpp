// The bitmap fonts of an artwork folder, drawn from the typeface the client
// embeds. A file of its own, so that a test program writing fonts alone
// links no more of the test kit than this.
#include "testkit/font_writer.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "internal/base/format.h"
#include "internal/imaging/image.h"
#include "internal/typeface/typeface.h"
#include "native/fontart/font.h"

namespace testkit {

// Both bitmap fonts, drawn from the typeface the client embeds at the
// interface's 16-unit design size: the pen sits at the top of the line and
// the baseline 17 units below it, as the interface rows expect; bold is the
// same face struck twice, one pixel apart. Every glyph is cut to its inked
// box at its true offset and advance; glyphs that would come out alike (a
// space and the no-break space, the hyphen and the soft hyphen) get a
// transparent column more, so that each keeps a picture of its own.
void WriteFonts(const FixtureTree& tree) {
  constexpr int size = 16, baseline = 17, cell = 26, perRow = 24;
  std::vector<char32_t> runes;
  for (char32_t c = 32; c < 127; ++c) runes.push_back(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) runes.push_back(c);
  for (char32_t c : {U'’', U'…', U'œ', U'Œ', U'€', U'·'}) {
    if (std::find(runes.begin(), runes.end(), c) == runes.end()) runes.push_back(c);
  }
  auto face = typeface::Face::FromMemory(fontart::FallbackFace());
  if (!face) throw std::runtime_error(face.error().Message());
  if (auto sized = face->SetPixelSize(size); !sized) throw std::runtime_error(sized.error().Message());
  for (int n = 1; n <= 2; ++n) {
    const int strike = n == 2 ? 1 : 0;
    const int rows = int(runes.size() + perRow - 1) / perRow;
    auto made = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, cell * perRow, cell * rows));
    if (!made) throw std::runtime_error(made.error().Message());
    imaging::MutableImage sheet = std::move(*made);
    std::string metrics;
    std::set<std::vector<uint8_t>> seen;
    for (size_t k = 0; k < runes.size(); ++k) {
      auto g = face->Render(runes[k]);
      if (!g) throw std::runtime_error(g.error().Message());
      // Coverage struck `strike` more times to the right.
      int w = g->width + (g->width ? strike : 0), h = g->rows;
      std::vector<uint8_t> ink(size_t(w * h));
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          uint8_t a = 0;
          for (int s = 0; s <= strike; ++s) {
            if (x - s >= 0 && x - s < g->width) a = std::max(a, g->coverage[size_t(y * g->width + x - s)]);
          }
          ink[size_t(y * w + x)] = a;
        }
      }
      int left = g->left, top = baseline - g->top;
      if (w == 0 || h == 0) {  // blank: a transparent pixel on the baseline
        w = h = 1;
        ink = {0};
        left = 0;
        top = baseline - 1;
      }
      std::vector<uint8_t> key;
      for (;;) {
        key.assign({uint8_t(w), uint8_t(h)});
        key.insert(key.end(), ink.begin(), ink.end());
        if (seen.insert(key).second) break;
        std::vector<uint8_t> wider(size_t((w + 1) * h));
        for (int y = 0; y < h; ++y) std::copy_n(ink.begin() + y * w, w, wider.begin() + y * (w + 1));
        ink = std::move(wider);
        ++w;
      }
      const int gx = int(k % perRow) * cell, gy = int(k / perRow) * cell;
      for (int y = 0; y < h && y < cell; ++y) {
        for (int x = 0; x < w && x < cell; ++x) {
          const uint8_t a = ink[size_t(y * w + x)];
          sheet.Set(gx + x, gy + y, {a, a, a, a});
        }
      }
      const double advance = double(g->advance64) / 64 + strike;
      metrics += base::Sprintf("%d %d %d %d %d %d %d %g\n", int(runes[k]), gx, gy, std::min(w, cell), std::min(h, cell),
                               left, top, advance);
    }
    tree.WritePNG(base::Sprintf("outils/native-cache/fonts/%d.png", n), sheet.Freeze());
    tree.WriteArt(base::Sprintf("fonts/%d.txt", n), metrics);
  }
}

}  // namespace testkit
