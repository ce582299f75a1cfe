// The character frame that the rasteriser benchmarks draw: twelve curved
// parts (about 200 edges in all) with solid fills, a linear and a radial
// gradient and a repeating bitmap fill, three of them under a clip layer,
// over an area of 120 x 160 movie pixels. The same description is written
// as a movie and handed to the peer rasteriser, so both draw the same
// paths with the same paints.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "testkit/swf_writer.h"

namespace bench {

struct scenePoint {
  int32_t x, y;  // twips
};

struct sceneEdge {
  scenePoint to;
  std::optional<scenePoint> control;
};

enum class sceneFill { solid, linear, radial, bitmap };

struct scenePart {
  scenePoint start;
  std::vector<sceneEdge> edges;
  sceneFill fill = sceneFill::solid;
  testkit::SwfColor color;
  testkit::SwfMatrix matrix;  // gradient square or bitmap pixels to twips
};

struct scene {
  testkit::SwfRect area{-1200, 1200, -2400, 800};
  std::vector<scenePart> before;  // drawn first
  scenePart clip;                 // masks the next three
  std::vector<scenePart> masked;
  std::vector<scenePart> after;
  int bitmapSize = 8;
  std::string bitmapPixels;  // opaque, 4 bytes a pixel: A R G B
};

// A closed blob of n edges around (cx, cy), every other one curved.
inline scenePart blob(int cx, int cy, int rx, int ry, int n, int seed) {
  scenePart p;
  auto at = [&](double a, double r) {
    return scenePoint{int32_t(cx + rx * r * std::cos(a)), int32_t(cy + ry * r * std::sin(a))};
  };
  const double step = 2 * std::numbers::pi / n;
  p.start = at(0, 1);
  for (int i = 1; i <= n; ++i) {
    const double r = i == n ? 1 : 0.8 + 0.2 * std::sin(i * 1.7 + seed);
    sceneEdge e{i == n ? p.start : at(i * step, r), std::nullopt};
    if (i % 2) e.control = at((i - 0.5) * step, 1.25);
    p.edges.push_back(e);
  }
  p.color = {uint8_t(40 + 17 * seed), uint8_t(200 - 13 * seed), uint8_t(90 + 7 * seed), 255};
  return p;
}

inline scene characterScene() {
  scene s;
  const int centres[12][4] = {{0, -1500, 500, 700},   {0, -2000, 350, 320},   {-500, -1300, 220, 520},
                              {500, -1300, 220, 520}, {-250, -400, 200, 420}, {250, -400, 200, 420},
                              {0, -1200, 420, 300},   {-120, -2050, 90, 70},  {120, -2050, 90, 70},
                              {0, -600, 480, 160},    {0, -1700, 300, 300},   {0, 200, 900, 250}};
  std::vector<scenePart> parts;
  for (int i = 0; i < 12; ++i) parts.push_back(blob(centres[i][0], centres[i][1], centres[i][2], centres[i][3], 16, i));
  parts[3].color.a = 160;
  parts[2].fill = sceneFill::linear;
  parts[2].matrix = {.a = 900.0 / 32768, .d = 900.0 / 32768, .tx = -500, .ty = -1300};
  parts[10].fill = sceneFill::radial;
  parts[10].matrix = {.a = 600.0 / 32768, .d = 600.0 / 32768, .tx = 0, .ty = -1700};
  parts[11].fill = sceneFill::bitmap;
  parts[11].matrix = {.a = 30, .b = 6, .c = -6, .d = 30, .tx = -900, .ty = 0};
  s.before.assign(parts.begin(), parts.begin() + 6);
  s.clip = blob(0, -1250, 520, 320, 8, 3);
  s.masked.assign(parts.begin() + 6, parts.begin() + 9);
  s.after.assign(parts.begin() + 9, parts.end());
  for (int y = 0; y < s.bitmapSize; ++y) {
    for (int x = 0; x < s.bitmapSize; ++x) {
      s.bitmapPixels += char(255);
      s.bitmapPixels += char(30 * x);
      s.bitmapPixels += char(30 * y);
      s.bitmapPixels += char((x + y) % 2 ? 220 : 40);
    }
  }
  return s;
}

inline std::string partShape(uint16_t id, const scenePart& p, const scene& s) {
  using namespace testkit;
  SwfFill f;
  switch (p.fill) {
    case sceneFill::solid: f = SwfFill{.kind = 0x00, .color = p.color}; break;
    case sceneFill::linear:
    case sceneFill::radial:
      f = SwfFill{.kind = uint8_t(p.fill == sceneFill::linear ? 0x10 : 0x12),
                  .matrix = p.matrix,
                  .stops = {{0, {250, 220, 60, 255}}, {128, {200, 40, 40, 255}}, {255, {40, 40, 160, 255}}}};
      break;
    case sceneFill::bitmap: f = SwfFill{.kind = 0x40, .matrix = p.matrix, .bitmap = 900}; break;
  }
  SwfStyles styles;
  styles.fills.push_back(f);
  std::vector<SwfShapeRecord> records = {SwfStyleChange{std::pair{p.start.x, p.start.y}, {}, 1u, {}, {}}};
  scenePoint at = p.start;
  for (const sceneEdge& e : p.edges) {
    if (e.control) {
      records.push_back(
          SwfCurve{e.control->x - at.x, e.control->y - at.y, e.to.x - e.control->x, e.to.y - e.control->y});
    } else {
      records.push_back(SwfStraight{e.to.x - at.x, e.to.y - at.y});
    }
    at = e.to;
  }
  return DefineShape(3, id, s.area, styles, records);
}

// The scene as a movie whose root timeline shows it in its one frame.
inline std::string sceneMovie(const scene& s) {
  using namespace testkit;
  std::string tags = DefineBitsLossless(false, 900, 5, s.bitmapSize, s.bitmapSize, s.bitmapPixels);
  std::string places;
  uint16_t id = 1, depth = 1;
  auto add = [&](const scenePart& p, std::optional<uint16_t> clip = {}) {
    tags += partShape(id, p, s);
    SwfPlace pl{.depth = depth++, .id = id++};
    pl.clipDepth = clip;
    places += PlaceObject2(pl);
  };
  for (const scenePart& p : s.before) add(p);
  add(s.clip, uint16_t(depth + s.masked.size()));
  for (const scenePart& p : s.masked) add(p);
  for (const scenePart& p : s.after) add(p);
  return SwfMovie(tags + places + ShowFrame() + End());
}

}  // namespace bench
