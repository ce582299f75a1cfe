// The minimap of the banner's circle: a round window on the world map
// around the player's map, rendered on the CPU from the region images once
// per map change in two sizes (the smaller one for fights), with the
// compass targets that fit in it marked.
#include <cmath>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/limits.h"
#include "internal/imaging/codec.h"
#include "native/worldmap/world_map.h"

namespace worldmap {

namespace {

namespace fs = std::filesystem;

// Stands in where a region has no usable image, and lies under the translucent pixels of the
// others.
constexpr imaging::RGBA paper{231, 220, 199, 255};

}  // namespace

// PrepareMiniMap renders its two images for these same radii and DrawMiniMap picks one by the same
// combat flag, so the numbers must change together.
double miniRadius(const online::State& state) { return state.combat().Active ? 37 : 55.5; }

// A file that cannot be read or decoded is cached as an empty entry, so it is not tried again for
// every pixel. The returned pointer lasts only until the cache is reset, which a later miss can
// do.
const imaging::Image* Screen::miniRegion(const fs::path& folder, const location& at) {
  if (mini.regions) {
    if (auto it = mini.regions->find(at); it != mini.regions->end()) return it->second ? &*it->second : nullptr;
  }
  // Checked before the insertion, so the cache reaches 17 entries; the next miss drops them all
  // and starts again with one.
  if (!mini.regions || mini.regions->size() > 16) mini.regions.emplace();
  std::optional<imaging::Image> img;
  const fs::path file = folder / base::Sprintf("%d", at.world) / base::Sprintf("%d_%d.png", at.x, at.y);
  if (auto data = base::ReadFile(file, base::MaxTextFile); data) {
    auto d = imaging::DecodePNG(std::span(reinterpret_cast<const uint8_t*>(data->data()), data->size()));
    if (d) img = std::move(*d);
  }
  auto& slot = (*mini.regions)[at] = std::move(img);
  return slot ? &*slot : nullptr;
}

imaging::RGBA Screen::miniSample(const fs::path& folder, int64_t world, double x, double y) {
  // A region covers 15 by 15 maps, and floor keeps negative places right: x = -2.5 lies in region
  // -1, where truncation would pick 0. There px = 40 * 12.5 - 0.5 = 499.5, halfway between pixels
  // 499 and 500.
  const int64_t rx = int64_t(std::floor(x / 15)), ry = int64_t(std::floor(y / 15));
  const imaging::Image* img = miniRegion(folder, {world, rx, ry});
  if (!img) return paper;
  const double px = 40 * (x - 15 * double(rx)) - 0.5, py = 23 * (y - 15 * double(ry)) - 0.5;
  const double fx = std::floor(px), fy = std::floor(py), ax = px - fx, ay = py - fy;
  const base::Rectangle r = img->Bounds();
  double sum[4] = {0, 0, 0, 0};
  for (int b = 0; b < 2; ++b) {
    for (int a = 0; a < 2; ++a) {
      const double w = (a ? ax : 1 - ax) * (b ? ay : 1 - ay);
      // Neighbours past the border repeat the edge pixel, so the blend never reads the next
      // region's image.
      const int cx = std::clamp(int(fx) + a + r.Min.X, r.Min.X, r.Max.X - 1);
      const int cy = std::clamp(int(fy) + b + r.Min.Y, r.Min.Y, r.Max.Y - 1);
      const imaging::RGBA c = img->At(cx, cy);
      sum[0] += w * c.R;
      sum[1] += w * c.G;
      sum[2] += w * c.B;
      sum[3] += w * c.A;
    }
  }
  // Lays the sample over the paper, treating its colours as premultiplied: full alpha leaves the
  // sum as it is, while an all-zero sample gives the paper itself. The 0.5 rounds, and the minimum
  // keeps the cast within a byte.
  auto over = [&](double s, uint8_t p) { return uint8_t(std::min(255.0, s + p * (1 - sum[3] / 255) + 0.5)); };
  return {over(sum[0], paper.R), over(sum[1], paper.G), over(sum[2], paper.B), 255};
}

imaging::Image Screen::renderMini(const fs::path& folder, const location& at, double radius) {
  const int n = int(std::ceil(4 * radius));
  const double c = n / 2.0;
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, n, n));
  if (!m) return {};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const double d = std::hypot(j + 0.5 - c, i + 0.5 - c);
      // Gives the circle a soft edge one pixel wide. For radius 37 the cover is 1 up to a distance
      // of 73.5, 0.5 at 74 and 0 from 74.5.
      const double cover = std::clamp(2 * radius + 0.5 - d, 0.0, 1.0);
      if (cover == 0) {
        m->Set(j, i, {0, 0, 0, 0});
        continue;
      }
      // The image has two pixels per stage unit: a map is 32 by 18.4 pixels here and 16 by 9.2
      // when drawn at half scale. The added 0.5 puts the middle of the player's map at the centre.
      const double X = double(at.x) + 0.5 + (j + 0.5 - c) / 32, Y = double(at.y) + 0.5 + (i + 0.5 - c) / 18.4;
      imaging::RGBA col = miniSample(folder, at.world, X, Y);
      if (int64_t(std::floor(X)) == at.x && int64_t(std::floor(Y)) == at.y) {
        const double fx = X - double(at.x), fy = Y - double(at.y);
        if (32 * std::min(fx, 1 - fx) < 2 || 18.4 * std::min(fy, 1 - fy) < 2) {
          col = {200, 0, 0, 255};
        } else {
          col = {uint8_t((2 * col.R + 200) / 3), uint8_t(2 * col.G / 3), uint8_t(2 * col.B / 3), 255};
        }
      }
      // All four channels are scaled by the cover, which keeps the edge pixels premultiplied.
      m->Set(j, i,
             {uint8_t(col.R * cover + 0.5), uint8_t(col.G * cover + 0.5), uint8_t(col.B * cover + 0.5),
              uint8_t(255 * cover + 0.5)});
    }
  }
  return m->Freeze();
}

bool Screen::PrepareMiniMap(view::Batch& b, const fs::path& art, const online::State& state) {
  // Cleared first, so that after a false return DrawMiniMap finds no tile and draws nothing.
  mini.tiles = {};
  const fs::path folder = art / "worldmap";
  if (!loadPlaces(folder, nullptr)) return false;
  if (present(folder / "dungeons.tsv")) (void)loadDungeons(folder);
  if (!places->contains(state.Map) || roomOf(state.Map).id != 0) return false;
  const location at = places->at(state.Map);
  // Both sizes are rendered on a change of place, so the start of a fight needs no new rendering.
  // The images are still added to the batch at every call, because the tiles were cleared above.
  if (!mini.built || at != mini.at) {
    mini.big = renderMini(folder, at, 55.5);
    mini.small = renderMini(folder, at, 37);
    mini.at = at;
    mini.built = true;
  }
  const double big = mini.big.Bounds().Dx(), small = mini.small.Bounds().Dx();
  mini.tiles[0] = b.Add(mini.big, -big / 2, -big / 2);
  mini.tiles[1] = b.Add(mini.small, -small / 2, -small / 2);
  return true;
}

bool Screen::DrawMiniMap(view::Batch& b, double x0, double y0, double scale, const online::State& state, base::Time now,
                         Requests& r) {
  const view::TileRef& t = mini.tiles[state.combat().Active ? 1 : 0];
  // Until PrepareMiniMap has run for the new place, the image would show the wrong surroundings,
  // so nothing is drawn.
  if (!t || !places || !places->contains(state.Map) || places->at(state.Map) != mini.at) return false;
  b.Sprite(t, {255, 255, 255, 255}, {x0 + 417 * scale, y0 + 70.5 * scale}, 0.5 * scale, 0.5 * scale);
  refreshParty(now, state, r);
  const double radius = miniRadius(state);
  for (const compassTarget& c : compassTargets(mini.at, state)) {
    if (c.unknown || c.world != mini.at.world || (c.x == mini.at.x && c.y == mini.at.y)) continue;
    const double o = 16 * double(c.x - mini.at.x), v = 9.2 * double(c.y - mini.at.y);
    // Tests the farthest corner of the 16 by 9.2 mark, so a mark is drawn whole or not at all. A
    // target two maps to the right gives hypot(40, 4.6), about 40.3: inside 55.5 but outside 37.
    if (std::hypot(std::abs(o) + 8, std::abs(v) + 4.6) > radius) continue;
    // A premultiplied blue: the renderer blends premultiplied colours.
    b.Rect(0, 0, 150, 150, x0 + (417 + o - 8) * scale, y0 + (70.5 + v - 4.6) * scale, 16 * scale, 9.2 * scale);
  }
  return true;
}

bool Screen::MiniMapHit(double x, double y, const online::State& state) const {
  return std::hypot(x - 417, y - 70.5) < miniRadius(state);
}

std::string Screen::MiniMapTip(double x, double y, const online::State&) const {
  // Rounds to the nearest map, as the player's map is centred on (417, 70.5): x = 433 gives
  // floor(1.5) = 1. The offset counts from the last rendered place, not from the state's map.
  const int64_t dx = int64_t(std::floor((x - 417) / 16 + 0.5)), dy = int64_t(std::floor((y - 70.5) / 9.2 + 0.5));
  const location at{mini.at.world, mini.at.x + dx, mini.at.y + dy};
  const std::string xy = base::Sprintf("%d, %d", at.x, at.y);
  auto l = labels.find(at);
  if (l == labels.end() || l->second.empty()) return xy;
  return l->second + " (" + xy + ")";
}

}  // namespace worldmap
