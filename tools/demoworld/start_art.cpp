/*
 * Paints each start-screen picture from plain shapes and puts it over a PNG of the same name.
 * StartPicture chooses a helper by name; each helper makes its own Painter, draws from back to
 * front, so later shapes cover earlier ones, and returns the frozen image. The pictures share no
 * state beyond constant colours and sizes. WriteStartPictures takes its names from the PNG files
 * already in the start folder, so that folder must be filled before it runs; an empty image means
 * the existing file is left alone. Portraits are written for a fixed range of classes instead.
 */
#include "tools/demoworld/start_art.h"

#include <cmath>
#include <exception>
#include <vector>

#include "internal/base/format.h"
#include "testkit/fixture_tree.h"
#include "tools/demoworld/painter.h"

namespace demoworld {

namespace {

// The size of every full-stage picture; the panel rectangles in StartPicture are in these pixels,
// so a change here means moving them too.
constexpr int stageW = 742, stageH = 556;
constexpr imaging::RGBA cream{249, 245, 226, 255}, darkBrown{59, 51, 39, 255}, gold{251, 185, 26, 255};
constexpr imaging::RGBA panelDark{58, 44, 30, 235}, parchment{236, 226, 190, 245}, rimColour{150, 118, 70, 255};

// The village's valley under the sky: the stage behind every start page,
// darker in the evening for the character pages.
void landscape(Painter& p, bool evening) {
  for (int y = 0; y < stageH; ++y) {
    // Runs from 0 at the top to just under 1 at the bottom, so the colour sums stay within a byte:
    // the day sky's red climbs from 110 towards 220, its blue from 215 towards 240.
    const double t = y / double(stageH);
    const imaging::RGBA sky =
        evening ? imaging::RGBA{uint8_t(60 + 110 * t), uint8_t(70 + 70 * t), uint8_t(120 + 40 * t), 255}
                : imaging::RGBA{uint8_t(110 + 110 * t), uint8_t(160 + 70 * t), uint8_t(215 + 25 * t), 255};
    p.Rect(sky, 0, y, stageW, 1);
  }
  // Darkens the hills and the house walls only; the evening sky has colours of its own and the
  // roofs keep theirs.
  const double dim = evening ? 0.6 : 1;
  auto hill = [&](imaging::RGBA c, double base, double amp, double freq, double phase) {
    // y grows downwards, so base - amp is the highest point the wave can reach and the box must
    // start there or the crests would be cut flat. With base 300 and amp 30 the edge swings
    // between 270 and 330, and everything below it is filled.
    p.Fill({uint8_t(c.R * dim), uint8_t(c.G * dim), uint8_t(c.B * dim), 255}, 0, base - amp, stageW, stageH,
           [=](double x, double y) { return y >= base + amp * std::sin(x * freq + phase); });
  };
  // Far to near: each hill starts lower and covers the foot of the one before, so the order of
  // these calls matters.
  hill({120, 160, 110, 255}, 300, 30, 0.009, 1);
  hill({96, 150, 70, 255}, 380, 24, 0.013, 3);
  hill({78, 128, 56, 255}, 460, 16, 0.02, 0.5);
  // Two houses of the village on the far hill.
  for (double hx : {560.0, 610.0}) {
    p.Rect({uint8_t(226 * dim), uint8_t(214 * dim), uint8_t(180 * dim), 255}, hx, 262, 34, 24);
    // The roof reaches 4 pixels past the wall on both sides and overlaps its top row, which leaves
    // no gap between them.
    p.Polygon({170, 74, 52, 255}, {{hx - 4, 263}, {hx + 17, 246}, {hx + 38, 263}});
  }
}

void panel(Painter& p, double x, double y, double w, double h, bool dark) {
  // A dark shape 2 pixels larger on each side goes down first and stays visible as a border; its
  // radius of 7 is the panel's 5 plus those 2, which keeps the corners parallel.
  p.Round({40, 30, 20, 200}, x - 2, y - 2, w + 4, h + 4, 7);
  p.Round(dark ? panelDark : parchment, x, y, w, h, 5);
  p.RoundFrame(rimColour, x, y, w, h, 5, 1.5);
}

imaging::Image page(bool evening, const std::vector<std::tuple<double, double, double, double, bool>>& panels,
                    const char* title = nullptr) {
  Painter p(stageW, stageH);
  landscape(p, evening);
  p.RoundFrame({72, 54, 36, 255}, 0, 0, stageW, stageH, 6, 6);
  for (auto [x, y, w, h, dark] : panels) panel(p, x, y, w, h, dark);
  if (title) {
    // The shadow, 2 pixels right and down, has to come before the cream text or it would dull the
    // letters.
    p.Text(title, stageW / 2.0 + 2, 82, 44, {40, 30, 20, 160}, true);
    p.Text(title, stageW / 2.0, 80, 44, cream, true);
  }
  return p.Freeze();
}

// A full-stage picture that is clear but for its panels.
imaging::Image overlay(const std::vector<std::tuple<double, double, double, double, bool>>& panels) {
  // Nothing is painted behind the panels, so an empty list still gives a picture of full stage
  // size, only a clear one.
  Painter p(stageW, stageH);
  for (auto [x, y, w, h, dark] : panels) panel(p, x, y, w, h, dark);
  return p.Freeze();
}

imaging::Image button(int w, int h, imaging::RGBA face) {
  Painter p(w, h);
  p.Button(0, 0, w, h, face);
  return p.Freeze();
}

// The login button: a round button with an arrow pointing on.
imaging::Image loginButton(bool down) {
  Painter p(49, 40);
  // Radius 19 under radius 17 leaves a dark rim 2 pixels wide; the pressed state changes the face
  // colour and nothing else.
  p.Disc(darkBrown, 24.5, 20, 19);
  p.Disc(down ? imaging::RGBA{200, 140, 20, 255} : gold, 24.5, 20, 17);
  p.Polygon(darkBrown, {{17, 11}, {34, 20}, {17, 29}});
  return p.Freeze();
}

// One class's colour, for its figure and its emblem.
imaging::RGBA classColour(int c) {
  static constexpr imaging::RGBA colours[12] = {{70, 110, 180, 255},  {190, 120, 40, 255}, {120, 80, 160, 255},
                                                {60, 60, 70, 255},    {170, 150, 60, 255}, {200, 60, 60, 255},
                                                {230, 200, 210, 255}, {160, 40, 30, 255},  {60, 140, 80, 255},
                                                {40, 110, 60, 255},   {120, 20, 40, 255},  {150, 100, 60, 255}};
  // Class 1 takes entry 0 and class 12 entry 11. The added 12 keeps class 0 from giving index -1:
  // it wraps to 11.
  return colours[(c - 1 + 12) % 12];
}

// A class figure on the wheel: a standing character on a round plinth, low
// in the 240 x 240 slide so that the form's title above the wheel stays
// clear. sex 1 draws longer hair and a skirt.
imaging::Image slide(int c, int sex) {
  Painter p(240, 240);
  const imaging::RGBA body = classColour(c), skin{240, 204, 168, 255}, dark{50, 40, 30, 255};
  // A flat ellipse round (120, 218) with radii 50 and 11, so it spans y 207 to 229 and fits the
  // box given to Fill.
  p.Fill({0, 0, 0, 70}, 70, 206, 100, 24,
         [](double x, double y) { return std::pow((x - 120) / 50, 2) + std::pow((y - 218) / 11, 2) <= 1; });
  // Legs, body (a skirt for sex 1), arms, head and hair.
  p.Line(dark, 110, 170, 106, 212, 9);
  p.Line(dark, 130, 170, 134, 212, 9);
  // The legs are already drawn from y 170, and the skirt, ending at 186, or the body, ending at
  // 180, hides their upper ends.
  if (sex) {
    p.Polygon(body, {{102, 118}, {138, 118}, {152, 186}, {88, 186}});
  } else {
    p.Round(body, 100, 116, 40, 64, 8);
  }
  p.Line(body, 100, 124, 84, 168, 9);
  p.Line(body, 140, 124, 156, 168, 9);
  p.Disc(skin, 84, 170, 6);
  p.Disc(skin, 156, 170, 6);
  p.Disc(skin, 120, 96, 20);
  // The cap is the part of a circle above y 88. For sex 1 the taller box also lets through strands
  // more than 16 pixels from the middle; the circle of radius 24 closes them off near y 112. The
  // cap's top at y 71 leaves the slide's upper part clear, so raising the figure must respect
  // that.
  p.Fill(dark, 96, 70, 48, sex ? 60 : 22, [&](double x, double y) {
    const double d = std::hypot(x - 120, y - 94);
    return (d <= 23 && y < 88) || (sex && d <= 24 && std::abs(x - 120) > 16 && y < 128);
  });
  p.Disc(dark, 113, 98, 2.2);
  p.Disc(dark, 127, 98, 2.2);
  // The class's mark on the chest.
  DrawIcon(p, Icon(c % 9), 110, 128, 20);
  return p.Freeze();
}

// The class's emblem: a coin of its colour with its mark.
imaging::Image symbol(int c) {
  Painter p(40, 40);
  p.Disc(darkBrown, 20, 20, 19.5);
  p.Disc(classColour(c), 20, 20, 17.5);
  p.Disc({250, 244, 222, 255}, 20, 20, 13);
  // The remainder gives marks 0 to 8, so classes 10, 11 and 12 repeat the marks of 1, 2 and 3 and
  // differ from them by colour.
  DrawIcon(p, Icon(c % 9), 9, 9, 22);
  return p.Freeze();
}

// A server's picture: its landscape under a sky of its own.
imaging::Image serverPicture(int id) {
  Painter p(109, 145);
  const imaging::RGBA skies[4] = {
      {150, 150, 150, 255}, {140, 190, 230, 255}, {230, 160, 110, 255}, {90, 100, 170, 255}};
  // The sky repeats every four ids, but only id 0 stops at the question mark: server 4 has the
  // grey sky and goes on to get land and sun.
  p.Rect(skies[id % 4], 0, 0, 109, 145);
  if (id == 0) {  // no picture of its own: a question mark on grey
    p.Text("?", 54.5, 95, 64, {230, 230, 230, 255}, true);
    return p.Freeze();
  }
  const imaging::RGBA land = id == 2 ? imaging::RGBA{150, 130, 110, 255} : imaging::RGBA{96, 160, 80, 255};
  // Adding the id shifts the wave, which gives each server a different skyline between y 81 and
  // 109.
  p.Fill(land, 0, 60, 109, 85, [&](double x, double y) { return y >= 95 + 14 * std::sin(x / 14 + id); });
  if (id == 2) p.Polygon({120, 100, 90, 255}, {{0, 145}, {0, 50}, {30, 40}, {60, 145}});
  if (id == 3) p.Rect({50, 100, 170, 255}, 0, 115, 109, 30);
  p.Disc({255, 240, 170, 255}, 84, 26, 10);
  return p.Freeze();
}

// A server card's frame: a gold edge round the picture and a dark plate
// under it for the name, the count and the state.
imaging::Image serverCard() {
  Painter p(109, 210);
  // The area inside this frame is left unfilled, so a 109 x 145 server picture can show through
  // it; the plate starts at y 145, where that picture ends.
  p.RoundFrame({120, 90, 50, 255}, 0, 0, 109, 146, 3, 2.5);
  p.Round(panelDark, 0, 145, 109, 65, 4);
  p.RoundFrame(rimColour, 0, 145, 109, 65, 4, 1.5);
  return p.Freeze();
}

// A free place for a favourite server: a faint outline with a plus.
imaging::Image emptySlot() {
  Painter p(113, 209);
  // The outline sits 2 pixels in from each edge: 2 + 109 + 2 is the width of 113, and 2 + 205 + 2
  // the height of 209.
  p.Round({250, 244, 222, 60}, 2, 2, 109, 205, 6);
  p.RoundFrame({250, 244, 222, 150}, 2, 2, 109, 205, 6, 2);
  p.Line({250, 244, 222, 150}, 56.5, 80, 56.5, 128, 6);
  p.Line({250, 244, 222, 150}, 32.5, 104, 80.5, 104, 6);
  return p.Freeze();
}

// A free place in the character list: a faint figure.
imaging::Image emptyCharacter() {
  Painter p(109, 145);
  p.Disc({250, 244, 222, 70}, 54.5, 40, 18);
  p.Round({250, 244, 222, 70}, 32, 62, 45, 70, 12);
  return p.Freeze();
}

}  // namespace

imaging::Image StartPicture(const std::string& name) {
  using panels = std::vector<std::tuple<double, double, double, double, bool>>;
  if (name == "UI_Login") {
    return page(false,
                {{62, 140, 258, 210, true},
                 {98, 174, 186, 30, false},
                 {98, 237, 186, 30, false},
                 {62, 362, 258, 28, false},
                 {344, 168, 316, 226, false}},
                "Brenlo");
  }
  if (name == "UI_ChooseCharacter") {
    return page(true, {{84, 36, 200, 26, true}, {459, 36, 200, 26, true}, {40, 196, 662, 232, true}});
  }
  if (name == "UI_CreateCharacter") {
    return page(false, {{232, 44, 286, 28, true},
                        {40, 282, 252, 146, false},
                        {450, 284, 256, 144, false},
                        {234, 432, 292, 58, false}});
  }
  if (name == "UI_ChooseServer") {
    return page(false, {{459, 68, 200, 22, true}, {44, 155, 658, 26, true}, {44, 184, 658, 232, false}});
  }
  if (name == "UI_AutomaticServer") {
    return page(false, {{243, 68, 260, 30, true}, {114, 441, 369, 38, false}, {532, 460, 170, 30, true}});
  }
  // An empty panel list, not an empty image: the result has a width, so WriteStartPictures does
  // write it.
  if (name == "UI_ServerList") return overlay(panels{});
  if (name == "UI_ServerInformations") {
    return overlay({{95, 145, 555, 255, true}, {484, 190, 158, 150, false}, {508, 366, 132, 28, false}});
  }
  if (name == "UI_HistoryViewerOnCreate" || name == "UI_SpellViewerOnCreate") {
    // Both viewers share one panel position and width; only the height depends on the name.
    return overlay({{202, 118, 338, name == "UI_HistoryViewerOnCreate" ? 248.0 : 227.0, true}});
  }
  if (name == "ButtonLoginUp" || name == "ButtonLoginDown") return loginButton(name == "ButtonLoginDown");
  if (name == "ChooseCharacterBtnPlayUp") return button(90, 22, {120, 80, 40, 255});
  if (name == "ChooseCharacterBtnPlayDown") return button(90, 22, {90, 60, 30, 255});
  if (name == "BtnChooseServerUp") return button(231, 24, {120, 80, 40, 255});
  if (name == "BtnChooseServerDown") return button(231, 24, {90, 60, 30, 255});
  if (name == "ButtonNormalUp") return button(100, 18, {226, 212, 170, 255});
  if (name == "ButtonNormalDown") return button(100, 18, {200, 184, 140, 255});
  if (name == "BtnDeleteCharacterUp" || name == "BtnDeleteCharacterDown") {
    Painter p(20, 20);
    p.Disc(darkBrown, 10, 10, 9.5);
    p.Disc(name == "BtnDeleteCharacterUp" ? imaging::RGBA{190, 50, 40, 255} : imaging::RGBA{140, 30, 20, 255}, 10, 10,
           8);
    p.Line(cream, 6, 6, 14, 14, 2.5);
    p.Line(cream, 14, 6, 6, 14, 2.5);
    return p.Freeze();
  }
  if (name == "halo") {
    Painter p(64, 32);
    // d is the squared distance scaled to the ellipse, so the limit of 0.45 opens a hole of about
    // 0.67 of each radius and leaves a flat ring.
    p.Fill({255, 230, 140, 150}, 0, 0, 64, 32, [](double x, double y) {
      const double d = std::pow((x - 32) / 31, 2) + std::pow((y - 16) / 15, 2);
      return d <= 1 && d >= 0.45;
    });
    return p.Freeze();
  }
  if (name == "empty") return emptyCharacter();
  if (name == "LoginNewsRow") {
    Painter p(300, 55);
    p.Rect({255, 255, 255, 60}, 0, 1, 300, 53);
    p.Rect({150, 118, 70, 160}, 6, 54, 288, 1);
    return p.Freeze();
  }
  if (name == "NewValid" || name == "NewCross") {
    Painter p(12, 12);
    const bool ok = name == "NewValid";
    p.Disc(ok ? imaging::RGBA{60, 160, 60, 255} : imaging::RGBA{190, 50, 40, 255}, 6, 6, 5.8);
    if (ok) {
      p.Line(cream, 3, 6, 5, 9, 1.6);
      p.Line(cream, 5, 9, 9.5, 3, 1.6);
    } else {
      p.Line(cream, 3.5, 3.5, 8.5, 8.5, 1.6);
      p.Line(cream, 8.5, 3.5, 3.5, 8.5, 1.6);
    }
    return p.Freeze();
  }
  if (name == "ServerLayer7") return serverCard();
  if (name == "ServerLayer12") {
    Painter p(16, 16);
    DrawIcon(p, Icon::Character, 0, 0, 16);
    return p.Freeze();
  }
  if (name == "ServerEmpty") return emptySlot();
  // The comparison is case-sensitive, so names such as ServerLayer7 never come here. A rest that
  // does not start with a number makes stoi throw, which ends as an empty image.
  if (name.starts_with("server")) {
    try {
      return serverPicture(std::stoi(name.substr(6)));
    } catch (const std::exception&) {
      return {};
    }
  }
  if (name.starts_with("symbol") || name.starts_with("slide")) {
    try {
      // The second letter tells the two prefixes apart and gives the length to cut: 6 for symbol,
      // 5 for slide. The last digit of a slide is the sex, so slide121 becomes class 12, sex 1,
      // and slide90 class 9, sex 0.
      const int n = std::stoi(name.substr(name[1] == 'y' ? 6 : 5));
      return name[1] == 'y' ? symbol(n) : slide(n / 10, n % 10);
    } catch (const std::exception&) {
      return {};
    }
  }
  return {};
}

imaging::Image Portrait(int gfx) {
  // For example, 91 splits into class 9 and sex 1.
  const int c = gfx / 10, sex = gfx % 10;
  Painter p(148, 148);
  const imaging::RGBA skin{240, 204, 168, 255}, hair{60, 44, 30, 255};
  p.Disc({150, 196, 230, 255}, 74, 74, 73);
  // The shoulders are the top of an ellipse centred below the picture, at y 150. The first
  // condition cuts them to the sky's disc; without it they would stick out of the round portrait.
  p.Fill(classColour(c), 0, 100, 148, 48, [](double x, double y) {
    return std::hypot(x - 74, y - 74) <= 73 && std::pow((x - 74) / 58, 2) + std::pow((y - 150) / 48, 2) <= 1;
  });
  p.Disc(skin, 74, 66, 32);
  p.Fill(hair, 30, 20, 88, sex ? 90 : 40, [&](double x, double y) {
    const double d = std::hypot(x - 74, y - 62);
    return (d <= 36 && y < 52) || (sex && d <= 38 && std::abs(x - 74) > 26 && y < 108);
  });
  p.Disc(hair, 62, 68, 3.5);
  p.Disc(hair, 86, 68, 3.5);
  p.Line({170, 90, 80, 255}, 66, 84, 82, 84, 3);
  return p.Freeze();
}

imaging::Image SpellIcon(int64_t id) {
  // Spell 903 gives class 9 and rank 3, hence mark (9 + 3) % 9 = 3. Neighbouring ranks of a class
  // get different marks; ranks nine apart share one.
  const int c = int(id / 100), rank = int(id % 100);
  Painter p(32, 32);
  p.Round(darkBrown, 0, 0, 32, 32, 5);
  p.Round(classColour(c), 1.5, 1.5, 29, 29, 4);
  p.Round({255, 255, 255, 70}, 3, 3, 26, 10, 3);
  DrawIcon(p, Icon((c + rank) % 9), 5, 5, 22);
  return p.Freeze();
}

base::Result<> WriteStartPictures(const std::filesystem::path& root) {
  try {
    const testkit::FixtureTree tree(root);
    const std::filesystem::path dir = tree.ArtDir() / "start";
    // The names are collected before anything is written, since changing a folder during its
    // iteration leaves it unspecified which entries the iterator reports.
    std::vector<std::string> names;
    // Throws when the folder does not exist; the catch below turns that into the returned error.
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      if (e.path().extension() == ".png") names.push_back(e.path().stem().string());
    }
    for (const std::string& n : names) {
      const imaging::Image img = StartPicture(n);
      // A name without a demo picture comes back with width 0 and keeps the file it has.
      if (img.Width() > 0) tree.WritePNG("outils/native-cache/start/" + n + ".png", img);
    }
    // Unlike the start pictures, these are written whether or not a file exists: 10, 11, 20, 21
    // and so on to 121, two for each class.
    for (int c = 1; c <= 12; ++c) {
      for (int gfx : {c * 10, c * 10 + 1}) {
        tree.WritePNG(base::Sprintf("outils/native-cache/portrait/%d.png", gfx), Portrait(gfx));
      }
    }
  } catch (const std::exception& e) {
    return base::Failf("start pictures: %s", e.what());
  }
  return {};
}

}  // namespace demoworld
