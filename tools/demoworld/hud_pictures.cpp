#include "tools/demoworld/hud_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <exception>
#include <string>

#include "internal/base/format.h"
#include "testkit/fixture_tree.h"
#include "tools/demoworld/painter.h"

namespace demoworld {

namespace {

constexpr imaging::RGBA dark{52, 38, 24, 255}, rim{150, 118, 70, 255}, gold{232, 196, 110, 255};
constexpr double circleX = 417.6, circleY = 70.6;

// Inside a heart of the box (x, y, w, h).
bool inHeart(double px, double py, double x, double y, double w, double h) {
  const double u = (px - x - w / 2) / (w / 2) * 1.2, v = 1.1 - (py - y) / h * 2.2;
  const double a = u * u + v * v - 1;
  return a * a * a - u * u * v * v * v <= 0;
}

void heart(Painter& p, imaging::RGBA c, double x, double y, double w, double h) {
  p.Fill(c, x, y, w, h, [=](double px, double py) { return inHeart(px, py, x, y, w, h); });
}

// The tabs' icons, in the order of the banner's tabs.
constexpr Icon tabIcons[9] = {Icon::Character, Icon::Spells, Icon::Bag,  Icon::Quests,   Icon::Map,
                              Icon::Friends,   Icon::Guild,  Icon::Jobs, Icon::Alignment};
// The chat channels' colours, as their toggles show them.
constexpr imaging::RGBA channels[8] = {{0, 153, 0, 255},    {0, 0, 0, 255},     {0, 102, 255, 255},
                                       {102, 51, 153, 255}, {255, 153, 0, 255}, {115, 115, 115, 255},
                                       {102, 51, 0, 255},   {0, 0, 204, 255}};

}  // namespace

imaging::Image Banner() {
  Painter p(742, 130);
  // The wood from row 5 down, lighter at its top edge.
  for (int y = 5; y < 130; ++y) {
    const double f = 1.08 - 0.25 * (y - 5) / 125.0;
    p.Rect({uint8_t(Wood.R * f), uint8_t(Wood.G * f), uint8_t(Wood.B * f), 255}, 0, y, 742, 1);
  }
  p.Rect(rim, 0, 5, 742, 1.5);
  // The chat log on parchment, the prompt line below it.
  p.Round(dark, 1, 22, 357, 86, 3);
  p.Round(Parchment, 2.5, 23.5, 354, 83, 2);
  p.Round(dark, 1, 107, 357, 21, 3);
  p.Round({248, 244, 228, 255}, 2.5, 108.5, 354, 18, 2);
  // Chat size, emote and sit-down buttons.
  const struct {
    double x, w;
    Icon icon;
  } buttons[] = {{0.5, 18, Icon::Chat}, {19.5, 19, Icon::Smiley}, {41, 20, Icon::Seat}};
  for (auto b : buttons) {
    p.Button(b.x, 5, b.w, 14, {222, 206, 160, 255});
    DrawIcon(p, b.icon, b.x + b.w / 2 - 5.5, 6.5, 11);
  }
  // The channel toggles: a frame of the channel's colour each.
  for (int i = 0; i < 8; ++i) {
    p.Rect(dark, 238 + 14 * i, 15, 12, 12);
    p.Rect(channels[i], 239 + 14 * i, 16, 10, 10);
    p.Rect({248, 244, 228, 255}, 241 + 14 * i, 18, 6, 6);
  }
  // The circle's ring, and the heart above it.
  p.Ring(dark, circleX, circleY, 54, 61);
  p.Ring(gold, circleX, circleY, 55.5, 58.5);
  heart(p, dark, 393.5, -1, 47, 43);
  heart(p, {214, 56, 64, 255}, 395, 0.15, 44, 40);
  p.Disc({246, 150, 150, 200}, 405, 11, 4);
  // The tabs of the character windows.
  for (int i = 0; i < 9; ++i) {
    const double x = 474 + 29.25 * i;
    p.Button(x + 0.5, 10, 28.25, 30, {222, 206, 160, 255});
    DrawIcon(p, tabIcons[i], x + 3.6, 13.5, 22);
  }
  // The quick bar: the melee cell, then two rows of seven.
  p.Round({64, 50, 34, 255}, 482, 53, 254, 65, 4);
  auto cell = [&](double x, double y) {
    p.Rect(dark, x - 1, y - 1, 27, 27);
    p.Rect({196, 186, 150, 255}, x, y, 25, 25);
    p.Rect(Parchment, x + 1, y + 1, 23, 23);
  };
  cell(487.1, 59);
  for (int k = 0; k < 14; ++k) cell(518.35 + 28 * (k % 7), 59.5 + 29 * (k / 7));
  return p.Freeze();
}

imaging::Image BannerFront() {
  Painter p(742, 130);
  p.Ring(dark, circleX, circleY, 54.5, 61);
  p.Ring(gold, circleX, circleY, 55.5, 58.5);
  return p.Freeze();
}

imaging::Image HeartEmpty() {
  Painter p(88, 80);
  heart(p, {120, 112, 104, 255}, 0, 0.3, 88, 80);
  heart(p, {150, 142, 132, 255}, 8, 6, 72, 64);
  return p.Freeze();
}

imaging::Image HeartPercent() {
  Painter p(88, 80);
  // An outline and a gloss only, so that the percentage drawn under it reads.
  p.Fill({120, 20, 30, 255}, 0, 0, 88, 80,
         [](double x, double y) { return inHeart(x, y, 0, 0.3, 88, 80) && !inHeart(x, y, 5, 5, 78, 70); });
  p.Disc({255, 255, 255, 110}, 22, 20, 7);
  return p.Freeze();
}

imaging::Image ChatHeader() {
  Painter p(354, 28);
  p.Round(dark, 0, 0, 354, 28, 3);
  p.Round(Wood, 1.5, 1.5, 351, 25, 2);
  p.Rect(rim, 1.5, 1.5, 351, 1.5);
  // Grip marks in the middle, to show it can be dragged down again.
  for (int k = 0; k < 3; ++k) p.Rect(gold, 157, 9 + 4 * k, 40, 1.5);
  return p.Freeze();
}

// A three-slice button of the widget kit at four pixels a unit: its left
// end, a middle strip the kit stretches, its right end.
std::array<imaging::Image, 3> KitSlices(imaging::RGBA face) {
  Painter p(96, 80);
  p.Round(dark, 0, 0, 96, 80, 22);
  p.Round({uint8_t(std::min(255, face.R + 40)), uint8_t(std::min(255, face.G + 36)),
           uint8_t(std::min(255, face.B + 30)), 255},
          5, 5, 86, 70, 18);
  p.Round(face, 5, 12, 86, 63, 18);
  const imaging::Image whole = p.Freeze();
  auto cut = [&](int x0, int x1) {
    auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, x1 - x0, 80));
    if (!m) throw std::runtime_error(m.error().Message());
    for (int y = 0; y < 80; ++y) {
      for (int x = x0; x < x1; ++x) m->Set(x - x0, y, whole.At(x, y));
    }
    return m->Freeze();
  };
  return {cut(0, 24), cut(24, 72), cut(72, 96)};
}

imaging::Image MeleeIcon() {
  Painter p(32, 32);
  p.Round(dark, 0, 0, 32, 32, 5);
  p.Round({170, 60, 50, 255}, 1.5, 1.5, 29, 29, 4);
  p.Line({225, 228, 235, 255}, 8, 24, 25, 7, 4);  // the blade
  p.Line({120, 80, 40, 255}, 6, 20, 12, 26, 3);   // the guard
  p.Line({90, 60, 30, 255}, 9, 23, 5, 27, 3.5);   // the grip
  return p.Freeze();
}

imaging::Image SitPressed() {
  Painter p(20, 14);
  p.Button(0, 0, 20, 14, {190, 172, 124, 255});
  DrawIcon(p, Icon::Seat, 4.5, 2.5, 11);
  return p.Freeze();
}

base::Result<> WriteHUDPictures(const std::filesystem::path& root) {
  try {
    const testkit::FixtureTree tree(root);
    const std::pair<const char*, imaging::Image> files[] = {
        {"Banner2x", Banner()},           {"BannerFront", BannerFront()}, {"HeartEmpty", HeartEmpty()},
        {"HeartPercent", HeartPercent()}, {"ChatHeader", ChatHeader()},
    };
    for (const auto& [name, img] : files) tree.WritePNG(base::Sprintf("outils/native-cache/hud/%s.png", name), img);
    tree.WritePNG("outils/native-cache/emote/sit-down.png", SitPressed());
    tree.WritePNG("outils/native-cache/icons/0.png", MeleeIcon());
    // The widget kit's push buttons, raised and held, under their white captions.
    for (auto [path, face] : {std::pair{"npc/skin/ButtonCraftUp", imaging::RGBA{140, 96, 52, 255}},
                              {"npc/skin/ButtonCraftDown", {100, 68, 36, 255}},
                              {"npc/skin/ButtonCloseUp", {150, 60, 44, 255}},
                              {"npc/skin/ButtonCloseDown", {110, 40, 30, 255}},
                              {"options/NormalUp", {140, 96, 52, 255}},
                              {"options/NormalDown", {100, 68, 36, 255}},
                              {"options/NormalWhiteUp", {120, 104, 80, 255}},
                              {"options/NormalWhiteDown", {90, 76, 58, 255}}}) {
      const auto slices = KitSlices(face);
      const char* ends[3] = {".l", ".m", ".r"};
      for (int k = 0; k < 3; ++k) {
        tree.WritePNG(base::Sprintf("outils/native-cache/%s%s.png", path, ends[k]), slices[size_t(k)]);
      }
    }
  } catch (const std::exception& e) {
    return base::Failf("banner art: %s", e.what());
  }
  return {};
}

}  // namespace demoworld
