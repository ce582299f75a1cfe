#include "testkit/hud_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "internal/base/format.h"

namespace testkit {
namespace {

imaging::RGBA premultiplied(imaging::RGBA c) {
  return {imaging::Premultiply(c.R, c.A), imaging::Premultiply(c.G, c.A), imaging::Premultiply(c.B, c.A), c.A};
}

// A w x h picture painted pixel by pixel; paint answers a straight colour
// or a transparent one.
imaging::Image paint(int w, int h, const std::function<imaging::RGBA(int, int)>& at) {
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, w, h));
  if (!m) throw std::runtime_error(m.error().Message());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) m->Set(x, y, premultiplied(at(x, y)));
  }
  return m->Freeze();
}

// Inside a heart shape of a w x h box.
bool inHeart(int x, int y, int w, int h) {
  const double u = (x + 0.5 - w / 2.0) / (w / 2.0) * 1.2, v = 1.1 - (y + 0.5) / h * 2.2;
  const double a = u * u + v * v - 1;
  return a * a * a - u * u * v * v * v <= 0;
}

// The seven segments of a digit (a top, b top right, c bottom right,
// d bottom, e bottom left, f top left, g middle), lit per digit.
constexpr const char* segments[10] = {"abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                      "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg"};

// A 40 x 64 digit of 8-unit segments, on a sheet of ten.
bool inDigit(int d, int x, int y) {
  const int t = 8, w = 36, h = 60;
  auto lit = [&](char s) { return std::string_view(segments[d]).find(s) != std::string_view::npos; };
  const bool left = x < t, right = x >= w - t && x < w;
  const bool upper = y < h / 2, lower = y >= h / 2 && y < h;
  return (lit('a') && y < t && x < w) || (lit('d') && y >= h - t && y < h && x < w) ||
         (lit('g') && std::abs(y - h / 2) < t / 2 && x < w) || (lit('f') && left && upper) ||
         (lit('e') && left && lower) || (lit('b') && right && upper) || (lit('c') && right && lower);
}

}  // namespace

std::vector<std::string> HUDPictures() {
  return {"Banner2x",           "BannerFront",     "HeartEmpty",       "HeartPercent",
          "ChatHeader",         "MainMenuStrip",   "ButtonMainMenuUp", "ButtonMainMenuDown",
          "UI_MainMenuOptions", "UI_MainMenuHelp", "UI_MainMenuCross"};
}

void WriteHUDArt(const FixtureTree& tree, const std::vector<std::string>& skip) {
  auto skipped = [&](const std::string& name) { return std::find(skip.begin(), skip.end(), name) != skip.end(); };
  constexpr imaging::RGBA none{0, 0, 0, 0};
  auto write = [&](const std::string& name, const imaging::Image& img) {
    if (!skipped(name)) tree.WritePNG("outils/native-cache/hud/" + name + ".png", img);
  };

  // The banner, with the light prompt line under the chat and a dark ring
  // where the circle sits.
  write("Banner2x", paint(742, 130, [](int x, int y) {
          const double dx = x - 417.6, dy = y - 70.6, r = std::sqrt(dx * dx + dy * dy);
          if (x < 356 && y >= 108) return HUDPromptColor;
          if (r >= 55 && r < 60) return imaging::RGBA{40, 30, 20, 255};
          return HUDBannerColor;
        }));
  write("BannerFront", paint(742, 130, [](int x, int y) {
          const double dx = x - 417.6, dy = y - 70.6, r = std::sqrt(dx * dx + dy * dy);
          return r >= 55.5 && r < 59 ? imaging::RGBA{250, 220, 120, 255} : imaging::RGBA{0, 0, 0, 0};
        }));
  write("HeartEmpty", paint(88, 80, [&](int x, int y) {
          return inHeart(x, y, 88, 80) ? imaging::RGBA{90, 90, 90, 255} : none;
        }));
  write("HeartPercent",
        paint(88, 80, [&](int x, int y) { return inHeart(x, y, 88, 80) && y >= 60 ? HUDHeartColor : none; }));
  write("ChatHeader", paint(354, 28, [](int x, int) {
          return x < 60 ? imaging::RGBA{180, 150, 90, 255} : imaging::RGBA{150, 120, 70, 255};
        }));

  if (!skipped("Impact")) {
    tree.WritePNG("outils/native-cache/hud/Impact.png", paint(400, 64, [](int x, int y) {
                    return inDigit(x / 40, x % 40, y) ? imaging::RGBA{255, 255, 255, 255} : imaging::RGBA{0, 0, 0, 0};
                  }));
    std::string metrics;
    for (int d = 0; d < 10; ++d) metrics += base::Sprintf("%d %d 0 40 64 0 -64 40\n", '0' + d, d * 40);
    tree.WriteArt("hud/Impact.txt", metrics);
  }

  // The top controls: a dark strip, white round buttons to be tinted and
  // small white icons.
  write("MainMenuStrip", paint(82, 22, [](int, int y) {
          return y < 17 ? imaging::RGBA{60, 50, 40, 255} : imaging::RGBA{0, 0, 0, 0};
        }));
  auto disc = [&](int side, uint8_t level) {
    return paint(side, side, [=](int x, int y) {
      const double dx = x + 0.5 - side / 2.0, dy = y + 0.5 - side / 2.0;
      return dx * dx + dy * dy <= side * side / 4.0 ? imaging::RGBA{level, level, level, 255} : none;
    });
  };
  write("ButtonMainMenuUp", disc(24, 255));
  write("ButtonMainMenuDown", disc(24, 220));
  write("UI_MainMenuOptions", paint(11, 15, [](int x, int y) {
          return (x + y) % 4 < 2 ? imaging::RGBA{255, 255, 255, 255} : imaging::RGBA{0, 0, 0, 0};
        }));
  write("UI_MainMenuHelp", paint(8, 12, [](int x, int y) {
          return y < 8 || (y > 9 && x > 2 && x < 5) ? imaging::RGBA{255, 255, 255, 255} : imaging::RGBA{0, 0, 0, 0};
        }));
  write("UI_MainMenuCross", paint(12, 12, [](int x, int y) {
          return std::abs(x - y) < 2 || std::abs(x + y - 11) < 2 ? imaging::RGBA{255, 255, 255, 255}
                                                                 : imaging::RGBA{0, 0, 0, 0};
        }));
}

}  // namespace testkit
