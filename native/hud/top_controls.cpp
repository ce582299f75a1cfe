/*
 * Draws the round buttons at the stage's top right corner with their tooltip, and finds which
 * control the pointer is on. Positions are written in units of a 742 by 557 stage and scaled to
 * the window; TopControlAt does the reverse conversion with the same scale and origin, so the two
 * must change together. Prepare has to run before drawing for the pictures to appear; without
 * them, plain shapes and letters are drawn instead.
 */
#include "native/hud/top_controls.h"

#include <algorithm>
#include <string>

#include "internal/base/log.h"
#include "native/hudart/hudart.h"
#include "native/online/catalogue.h"
#include "native/ui/palette.h"

namespace hud {
namespace {

// w and h are the icon's size in stage units, fallback the letter drawn without an icon, and key
// and text what the tooltip's lookup is given.
struct button {
  double w, h;
  const char* fallback;
  const char* key;
  const char* text;
};
constexpr button buttons[3] = {
    {5.5, 7.25, "O", "MAIN_MENU_OPTIONS", "Menu d'options"},
    {4, 6, "?", "KB_TITLE", "Base de connaissances"},
    {6, 6, "X", "MAIN_MENU_QUIT", "Changer de personnage / Déconnecter / Quitter"},
};
constexpr const char* feedbackTips[3] = {"Quoi de neuf ? Notes de mise à jour", "Signaler un bug",
                                         "Signalements envoyés"};

using ui::palette::hud::white;
constexpr view::Colour idle = ui::palette::hud::buttonIdle;
constexpr view::Colour lit = ui::palette::hud::buttonLit;
constexpr view::Colour pressed = ui::palette::hud::buttonPressed;

}  // namespace

void TopControls::Prepare(view::Batch& b, const std::filesystem::path& art) {
  if (auto r = kit.Prepare(b, art); !r) base::Logf("widget kit: %v", r.error());
  // A picture that cannot be opened gives an empty reference, which the drawing code tests before
  // choosing its fallback.
  auto open = [&](const std::string& name) -> view::TileRef {
    auto img = hudart::Open(art, name);
    return img ? b.Add(std::move(*img), 0, 0) : nullptr;
  };
  strip = open("MainMenuStrip");
  up = open("ButtonMainMenuUp");
  down = open("ButtonMainMenuDown");
  const char* names[3] = {"Options", "Help", "Cross"};
  for (size_t i = 0; i < icons.size(); ++i) icons[i] = open(std::string("UI_MainMenu") + names[i]);
}

namespace {

// The stage's scale and origin in the window, and a stage box in pixels.
struct stagePen {
  double z, sx, sy;
  explicit stagePen(const window::Input& in)
      : z(std::min(double(in.Width) / 742, double(in.Height) / 557)),
        sx((double(in.Width) - 742 * z) / 2),
        sy(double(in.Height) - 557 * z) {}
  view::Box operator()(double px, double py, double w, double h) const {
    return {sx + px * z, sy + py * z, w * z, h * z};
  }
};

}  // namespace

// The strip goes first so that the buttons lie over it.
void TopControls::Draw(view::Batch& b, int hovered, const window::Input& in, bool login, bool inGame) const {
  DrawStrip(b, in, inGame);
  DrawButtons(b, hovered, in, login);
}

void TopControls::DrawStrip(view::Batch& b, const window::Input& in, bool inGame) const {
  const stagePen box(in);
  // Written as a negation so that a scale that is not a number is turned away too, like zero or
  // less.
  if (!(box.z > 0)) return;
  if (strip) {
    // In the game a second copy is placed 48 units further left, the same shift that separates the
    // feedback buttons from these three.
    if (inGame) b.Picture(strip, box(612, 0, 82, 22));
    b.Picture(strip, box(660, 0, 82, 22));
  } else {
    const double from = inGame ? 641 : 689;
    b.Rect(white, box(from, 0, 742 - from, 17));
  }
}

void TopControls::DrawButtons(view::Batch& b, int hovered, const window::Input& in, bool login) const {
  const stagePen box(in);
  const double z = box.z, sx = box.sx, sy = box.sy;
  if (!(z > 0)) return;
  for (int i = 0; i < 3; ++i) {
    const double bx = 693 + 16 * i, by = 2;
    // A button looks pressed only while the pointer is on it and the left button is down.
    const bool over = hovered == i, held = over && in.Left;
    const view::Colour c = held ? pressed : over ? lit : idle;
    if (const view::TileRef& pic = held ? down : up) {
      b.TintedPicture(pic, c, box(bx, by, 12, 12));
    } else {
      // Two crossed bars, 12 by 8 and 8 by 12, suggest a round button by leaving a 2 by 2 notch at
      // each corner.
      b.Rect(c, box(bx, by + 2, 12, 8));
      b.Rect(c, box(bx + 2, by, 8, 12));
    }
    const button& k = buttons[i];
    if (icons[size_t(i)]) {
      // Centres the icon in the 12 unit button: a width of 5.5 leaves (12 - 5.5) / 2 = 3.25 on
      // either side.
      b.Picture(icons[size_t(i)], box(bx + (12 - k.w) / 2, by + (12 - k.h) / 2, k.w, k.h));
    } else {
      const double w = b.BoldWidth(k.fallback);
      const view::Box at = box(bx, by, 0, 0);
      b.Bold(k.fallback, white, {at.X + (12 * z - 0.625 * z * w) / 2, at.Y}, 0.625 * z);
    }
  }

  if (hovered < 0 || hovered > 5) return;
  std::string text;
  if (hovered >= 3) {
    text = feedbackTips[hovered - 3];
  } else if (hovered == 1 && login) {
    text = online::Text("MAIN_MENU_HELP", "Manuel du joueur");
  } else {
    text = online::Text(buttons[hovered].key, buttons[hovered].text);
  }
  // The box is the scaled text plus 3 units of padding on each side, and its right edge stays on
  // the stage's edge, so longer texts grow to the left.
  const double w = 0.625 * z * b.Width(text) + 6 * z;
  const view::Box tip{sx + 742 * z - w, sy + 22 * z, w, 16 * z};
  b.Rect(ui::palette::hud::tipBlack, tip);
  b.Label(text, white, {tip.X + 3 * z, tip.Y + 1.425 * z}, 0.625 * z);
}

int TopControlAt(const window::Input& in, bool inGame, bool menuOpen) {
  const double W = double(in.Width), H = double(in.Height);
  const double z = std::min(W / 742, H / 557);
  if (!(z > 0) || menuOpen) return -1;
  const double px = (double(in.X) - (W - 742 * z) / 2) / z, py = (double(in.Y) - (H - 557 * z)) / z;
  if (py < 2 || py >= 16) return -1;
  // Each area is 14 units wide, 2 more than the drawn button, and excludes its right end: 693 to
  // 707, then 709 to 723. The 2 units between them hit nothing.
  for (int i = 0; i < 3; ++i) {
    if (px >= 693 + 16 * i && px < 707 + 16 * i) return i;
    if (inGame && px >= 645 + 16 * i && px < 659 + 16 * i) return 3 + i;
  }
  return -1;
}

}  // namespace hud
