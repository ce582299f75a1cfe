#include "tools/demoworld/poses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "internal/base/format.h"
#include "native/swf/movie.h"
#include "native/vector/render_set.h"
#include "testkit/art_writer.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"

namespace demoworld {
namespace {

namespace fs = std::filesystem;

// The pictures of a set under their file names, in a fixed order.
struct named {
  std::string name;
  const actors::Frame* frame;
};

std::vector<named> pictures(const actors::Set& s) {
  std::vector<named> out;
  for (int d = 0; d < 8; ++d) {
    out.push_back({base::Sprintf("static-%d-000.png", d), &s.Idle[size_t(d)]});
    for (auto [word, list] : {std::pair{"walk", &s.Walk}, std::pair{"run", &s.Run}}) {
      for (size_t i = 0; i < (*list)[size_t(d)].size(); ++i) {
        out.push_back({base::Sprintf("%s-%d-%03d.png", word, d, i), &(*list)[size_t(d)][i]});
      }
    }
  }
  return out;
}

// The mask of one slot. Drawing is linear in a slot's colour c: a pixel is
// p0 + w * c, with p0 the pixel drawn with that slot black and w what a
// white slot adds. The recolouring adds (alpha * c) / 255 and takes the
// mask's own colour away, so the mask holds w as its alpha and, as its
// colour, what the movie's own slot colour adds to the picture.
std::vector<imaging::RGBA> slotMask(const imaging::Image& own, const imaging::Image& black, const imaging::Image& white,
                                    bool& any) {
  std::vector<imaging::RGBA> mask(size_t(own.Width()) * size_t(own.Height()));
  for (int y = 0; y < own.Height(); ++y) {
    for (int x = 0; x < own.Width(); ++x) {
      const imaging::RGBA p = own.At(x, y), lo = black.At(x, y), hi = white.At(x, y);
      const int w = std::clamp(int(std::lround((hi.R + hi.G + hi.B - lo.R - lo.G - lo.B) / 3.0)), 0, 255);
      if (w == 0) continue;
      auto part = [](uint8_t a, uint8_t b) { return uint8_t(std::clamp(int(a) - int(b), 0, 255)); };
      mask[size_t(y) * size_t(own.Width()) + size_t(x)] = {part(p.R, lo.R), part(p.G, lo.G), part(p.B, lo.B),
                                                           uint8_t(w)};
      any = true;
    }
  }
  return mask;
}

}  // namespace

base::Result<> WritePoses(const fs::path& art, int gfx, std::string_view movie, bool animated) {
  auto parsed = swf::Parse(movie);
  if (!parsed) return base::Failf("actor %d movie: %w", gfx, parsed.error());
  const swf::Movie& m = *parsed;
  TRY_ASSIGN(const actors::Set own, vector::RenderSet(m, gfx, 1, animated, raster::NoColors));
  std::array<actors::Set, 3> black, white;
  for (size_t k = 0; k < 3; ++k) {
    raster::Colors c = raster::NoColors;
    c[k] = 0x000000;
    TRY_ASSIGN(black[k], vector::RenderSet(m, gfx, 1, animated, c));
    c[k] = 0xFFFFFF;
    TRY_ASSIGN(white[k], vector::RenderSet(m, gfx, 1, animated, c));
  }
  const std::vector<named> pics = pictures(own);
  std::array<std::vector<named>, 3> blackPics, whitePics;
  for (size_t k = 0; k < 3; ++k) {
    blackPics[k] = pictures(black[k]);
    whitePics[k] = pictures(white[k]);
  }
  const fs::path dir = art / "actors" / std::to_string(gfx);
  try {
    // Pictures left from other art of this body would join its poses.
    fs::remove_all(dir);
    for (size_t i = 0; i < pics.size(); ++i) {
      const imaging::Image& img = pics[i].frame->Image.Base();
      testkit::WriteFile(dir / pics[i].name, testkit::PNG(img));
      for (size_t k = 0; k < 3; ++k) {
        bool any = false;
        const std::vector<imaging::RGBA> mask =
            slotMask(img, blackPics[k][i].frame->Image.Base(), whitePics[k][i].frame->Image.Base(), any);
        if (any) {
          testkit::WriteFile(dir / base::Sprintf("color%d", k + 1) / pics[i].name,
                             testkit::StraightPNG(img.Width(), img.Height(), mask));
        }
      }
    }
  } catch (const std::exception& e) {
    return base::Failf("actor %d poses: %s", gfx, e.what());
  }
  return {};
}

}  // namespace demoworld
