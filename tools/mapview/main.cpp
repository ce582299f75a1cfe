// mapview <client folder> <map id> [-x X -y Y] -o map.png
//
// Decodes a map of the client folder (date and key from the map index) and
// draws every cell's diamond with its raised corners: active cells filled,
// green when walkable and red when not, brighter the higher their level;
// sloped cells outlined in white; cells that block line of sight crossed;
// inactive cells outlined only. With -x and -y (pixels of the output
// picture) the cell picked under that point is outlined in yellow.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/flags.h"
#include "internal/base/parse.h"
#include "internal/imaging/codec.h"
#include "testkit/reference_render.h"
#include "native/maps/maps.h"
#include "native/scene/scene.h"
#include "native/view/batch.h"

namespace {

constexpr double margin = 30;
// The reference renderer draws the whole picture in memory: keep it sane.
constexpr double maxSide = 8192;

struct camera {
  double scale = 1, dx = 0, dy = 0;
  view::Point to(scene::Point p) const { return {(p.X + dx) * scale, (p.Y + dy) * scale}; }
  scene::Point from(double x, double y) const { return {x / scale - dx, y / scale - dy}; }
};

int fail(const std::string& message) {
  fmt::print(stderr, "mapview: {}\n", message);
  return 1;
}

void outline(view::Batch& b, const camera& cam, const std::array<scene::Point, 4>& c, uint8_t r, uint8_t g, uint8_t bl,
             double thickness) {
  for (size_t k = 0; k < 4; ++k) {
    view::Point p = cam.to(c[k]), q = cam.to(c[(k + 1) % 4]);
    b.Line(r, g, bl, 255, p.X, p.Y, q.X, q.Y, thickness);
  }
}

void drawCell(view::Batch& b, const camera& cam, const maps::Map& m, int i) {
  const maps::Cell& cell = m.Cells[size_t(i)];
  std::array<scene::Point, 4> c = scene::Corners(m, i);
  if (!cell.Active) {
    uint8_t grey = cell.LineOfSight ? 90 : 50;
    outline(b, cam, c, grey, grey, grey, 1);
    return;
  }
  int light = 70 + cell.Level * 12;
  uint8_t hi = uint8_t(std::min(light, 255)), lo = uint8_t(light / 4);
  if (cell.Walkable) {
    b.Fill(lo, hi, lo, 255, cam.to(c[0]), cam.to(c[1]), cam.to(c[2]), cam.to(c[3]));
  } else {
    b.Fill(hi, lo, lo, 255, cam.to(c[0]), cam.to(c[1]), cam.to(c[2]), cam.to(c[3]));
  }
  if (cell.Slope > 1) {
    outline(b, cam, c, 255, 255, 255, 1.5);
  } else {
    outline(b, cam, c, 30, 30, 30, 1);
  }
  if (!cell.LineOfSight) {
    view::Point l = cam.to(c[0]), t = cam.to(c[1]), r = cam.to(c[2]), bo = cam.to(c[3]);
    auto mid = [](view::Point a, view::Point z, double f) {
      return view::Point{a.X + (z.X - a.X) * f, a.Y + (z.Y - a.Y) * f};
    };
    view::Point a = mid(l, t, 0.5), z = mid(r, bo, 0.5), p = mid(t, r, 0.5), q = mid(bo, l, 0.5);
    b.Line(0, 0, 0, 255, a.X, a.Y, z.X, z.Y, 1.5);
    b.Line(0, 0, 0, 255, p.X, p.Y, q.X, q.Y, 1.5);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  double px = std::numeric_limits<double>::quiet_NaN(), py = px;
  std::string out;
  base::FlagSet flags("mapview <client folder> <map id>");
  flags.Float("x", &px, px, "x of the point to pick, in pixels of the picture");
  flags.Float("y", &py, py, "y of the point to pick, in pixels of the picture");
  flags.String("o", &out, "", "the PNG file to write");
  // Flags may stand before, between or after the two arguments.
  std::vector<std::string> positional;
  while (true) {
    std::string usage;
    if (int status = base::FlagSet::Report(flags.Parse(args, &usage), usage); status >= 0) return status;
    args = flags.Args();
    if (args.empty()) break;
    positional.push_back(args.front());
    args.erase(args.begin());
  }
  if (positional.size() != 2 || out.empty()) {
    fmt::print(stderr, "usage: mapview <client folder> <map id> [-x X -y Y] -o map.png\n");
    return 2;
  }
  auto id = base::ParseInt(positional[1]);
  if (!id) return fail(id.error().Message());
  auto m = maps::Load(positional[0], *id);
  if (!m) return fail(m.error().Message());
  // Inactive cells have no level; shown at the base level they stay in the
  // map's outline instead of sinking below it. Picking ignores them anyway.
  for (maps::Cell& c : m->Cells) {
    if (!c.Active) c.Level = 7;
  }

  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (int i = 0; i < int(m->Cells.size()); ++i) {
    for (const scene::Point& p : scene::Corners(*m, i)) {
      minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
      minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
    }
  }
  camera cam;
  cam.dx = margin - minX;
  cam.dy = margin - minY;
  double w = maxX - minX + 2 * margin, h = maxY - minY + 2 * margin;
  cam.scale = std::min(1.0, maxSide / std::max(w, h));
  int width = int(std::ceil(w * cam.scale)), height = int(std::ceil(h * cam.scale));

  view::Batch batch;
  if (auto packed = batch.Pack(); !packed) return fail(packed.error().Message());
  for (int i = 0; i < int(m->Cells.size()); ++i) drawCell(batch, cam, *m, i);
  int picked = -1;
  if (!std::isnan(px) && !std::isnan(py)) {
    scene::Point at = cam.from(px, py);
    picked = scene::Pick(*m, at.X, at.Y);
    if (picked >= 0) outline(batch, cam, scene::Corners(*m, picked), 255, 230, 0, 3);
  }

  imaging::Image frame = testkit::RenderReference(
      std::span<const uint8_t>(batch.Atlas.Pixels(), size_t(batch.Atlas.Stride()) * size_t(batch.Atlas.Height())),
      batch.Atlas.Width(), batch.Atlas.Height(), batch.Vertices, width, height);
  auto png = imaging::EncodePNG(frame);
  if (!png) return fail(png.error().Message());
  if (auto ok = base::WriteFileAtomic(out, *png); !ok) return fail(ok.error().Message());

  int active = 0, walkable = 0;
  for (const maps::Cell& c : m->Cells) active += c.Active, walkable += c.Walkable;
  fmt::print("map {}: {} x {}, {} cells ({} active, {} walkable), background {}\n", m->ID, m->Width, m->Height,
             m->Cells.size(), active, walkable, m->Background);
  if (!std::isnan(px)) fmt::print("picked cell at ({}, {}): {}\n", px, py, picked);
  fmt::print("wrote {} ({} x {})\n", out, width, height);
  return 0;
}
