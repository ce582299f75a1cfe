#include "tools/demoworld/banner_art.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "internal/base/format.h"
#include "testkit/fixture_tree.h"

namespace demoworld {

namespace {

constexpr int side = 64;
// The regions' size: 15 x 15 maps of 40 x 23 pixels.
constexpr int mapW = 40, mapH = 23, regionW = 15 * mapW, regionH = 15 * mapH;

imaging::MutableImage canvas(int w, int h) {
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, w, h));
  if (!m) throw std::runtime_error(m.error().Message());
  return std::move(*m);
}

// A pixel's distance from the centre of a side x side picture, and its
// angle in degrees clockwise from east.
double radius(int x, int y) { return std::hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0); }
double degrees(int x, int y) { return std::atan2(y + 0.5 - side / 2.0, x + 0.5 - side / 2.0) * 180 / 3.14159265358979; }
// Whether the angle a lies within width degrees of one of count marks
// spread evenly from north.
bool onMark(double a, int count, double width) {
  const double step = 360.0 / count;
  double off = std::fmod(a + 90 + 360, step);
  return off < width || step - off < width;
}

// A dial of colour face with a dark rim and count marks towards the rim.
imaging::Image dial(imaging::RGBA face, int count) {
  imaging::MutableImage m = canvas(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const double r = radius(x, y);
      if (r > 31.5) continue;
      imaging::RGBA c = face;
      if (r > 29) c = {90, 70, 40, 255};
      if (r > 23 && r <= 29 && onMark(degrees(x, y), count, 4)) c = {60, 45, 30, 255};
      m.Set(x, y, c);
    }
  }
  return m.Freeze();
}

}  // namespace

imaging::Image ClockDial() { return dial({240, 232, 205, 255}, 12); }

imaging::Image ClockHand(bool hours) {
  imaging::MutableImage m = canvas(side, side);
  const int tip = hours ? 48 : 58, half = hours ? 2 : 1;
  const imaging::RGBA c = hours ? imaging::RGBA{40, 30, 20, 255} : imaging::RGBA{150, 30, 30, 255};
  for (int y = side / 2 - half; y < side / 2 + half; ++y) {
    for (int x = side / 2 - 4; x < tip; ++x) m.Set(x, y, c);
  }
  return m.Freeze();
}

imaging::Image CompassDial() { return dial({205, 220, 230, 255}, 4); }

imaging::Image CompassNeedle(bool idle) {
  imaging::MutableImage m = canvas(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Along the needle from the centre, and across it.
      const double along = idle ? side / 2.0 - (y + 0.5) : x + 0.5 - side / 2.0;
      const double across = std::abs(idle ? x + 0.5 - side / 2.0 : y + 0.5 - side / 2.0);
      if (std::abs(along) > 22 || across > 4 * (1 - std::abs(along) / 22)) continue;
      m.Set(x, y, along > 0 ? imaging::RGBA{200, 30, 30, 255} : imaging::RGBA{245, 245, 240, 255});
    }
  }
  return m.Freeze();
}

imaging::Image Region(int rx, int ry) {
  imaging::MutableImage m = canvas(regionW, regionH);
  const imaging::RGBA meadow{118, 168, 84, 255}, sea{64, 116, 170, 255}, shore{222, 206, 150, 255};
  const imaging::RGBA maps[3] = {{168, 160, 148, 255}, {140, 100, 60, 255}, {170, 74, 52, 255}};
  for (int y = 0; y < regionH; ++y) {
    for (int x = 0; x < regionW; ++x) {
      imaging::RGBA c = sea;
      if (rx == 0) {
        c = x < 6 ? shore : meadow;
        // The three maps on row 0, with a lane from one to the next.
        if (ry == 0 && y < mapH && x < 3 * mapW) c = maps[x / mapW];
        if (ry == 0 && y >= mapH && y < mapH + 4 && x < 3 * mapW) c = shore;
      } else if (rx == -1 && x >= regionW - 8) {
        c = shore;
      }
      m.Set(x, y, c);
    }
  }
  return m.Freeze();
}

base::Result<> WriteBannerArt(const std::filesystem::path& root) {
  struct file {
    std::string name;
    imaging::Image img;
  };
  try {
    const file files[] = {
        {"hud/UI_BannerClockBack.png", ClockDial()},
        {"hud/UI_BannerClockArrowHours.png", ClockHand(true)},
        {"hud/UI_BannerClockArrowMinutes.png", ClockHand(false)},
        {"hud/UI_BannerCompassBack.png", CompassDial()},
        {"hud/UI_BannerCompassArrow.png", CompassNeedle(false)},
        {"hud/UI_BannerCompassNoArrow.png", CompassNeedle(true)},
        {"worldmap/0/0_0.png", Region(0, 0)},
        {"worldmap/0/0_-1.png", Region(0, -1)},
        {"worldmap/0/-1_0.png", Region(-1, 0)},
        {"worldmap/0/-1_-1.png", Region(-1, -1)},
    };
    const testkit::FixtureTree tree(root);
    for (const file& f : files) tree.WritePNG("outils/native-cache/" + f.name, f.img);
  } catch (const std::exception& e) {
    return base::Failf("%s", e.what());
  }
  return {};
}

}  // namespace demoworld
