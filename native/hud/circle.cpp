/*
 * Fills the round window of the banner with one of four pictures and runs the popup that switches
 * between them. menuInput writes the chosen mode, and draw turns it into a picture, falling back
 * when art or a compass target is lacking. draw only returns the name of what it drew; hit and tip
 * go by the shown field, so the caller has to store that name there first. prepareClock must have
 * succeeded before the clock can be drawn or picked. menuInput and drawMenu both take their
 * rectangle from bounds, which keeps clicks on the rows as drawn.
 */
#include "native/hud/circle.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "internal/base/format.h"
#include "internal/base/system.h"
#include "native/hudart/hudart.h"
#include "native/online/catalogue.h"
#include "native/ui/palette.h"
#include "native/ui/popups.h"
#include "native/window/keys.h"

namespace hud {
namespace {

// In banner units, before the stage's scale and offset. It is the middle of the portrait's square:
// 380 + 74 / 2 = 417 and 33.5 + 74 / 2 = 70.5.
constexpr double centreU = 417, centreO = 70.5;

struct modeText {
  std::string_view key, fallback;
};
// Paired with CircleModes by index, so both arrays must keep the same order.
constexpr std::array<modeText, 4> modeTexts = {{{"BANNER_ARTWORK", "Illustration"},
                                                {"BANNER_CLOCK", "Horloge"},
                                                {"BANNER_COMPASS", "Boussole"},
                                                {"BANNER_MAP", "Mini-carte"}}};

// A centred tile drawn 100 units wide and high at the circle's centre: its
// offset is minus half its size.
void centred(view::Batch& b, const view::TileRef& t, const ui::Stage& at, double degrees) {
  // The offsets are divisors below. A picture 40 wide has X = -20, which gives a scale of 50 / 20
  // = 2.5 and so 100 units.
  if (!t || t->X == 0 || t->Y == 0) return;
  b.Sprite(t, ui::palette::hud::white, {at.X + centreU * at.Z, at.Y + centreO * at.Z}, -50 * at.Z / t->X,
           -50 * at.Z / t->Y, degrees);
}

}  // namespace

std::string circleModeText(std::string_view mode) {
  for (size_t i = 0; i < CircleModes.size(); ++i) {
    if (CircleModes[i] == mode) return online::Text(modeTexts[i].key, modeTexts[i].fallback);
  }
  return std::string(mode);
}

ClockTime localClock(base::Time t) {
  const auto local = base::sys::LocalTime(t.UnixNano() / 1'000'000'000);
  if (!local) return {};
  return {local->tm.tm_hour, local->tm.tm_min};
}

std::array<double, 2> handAngles(ClockTime t) {
  return {30.0 * (t.hour % 12) + 0.5 * t.minute - 90, 6.0 * t.minute - 90};
}

void CircleUI::prepareClock(view::Batch& b, const std::filesystem::path& art) {
  // Cleared first and set only after the third picture, so a return from the loop leaves no
  // partial clock.
  clock = {};
  std::array<view::TileRef, 3> loaded;
  const char* names[] = {"Back", "ArrowHours", "ArrowMinutes"};
  for (size_t i = 0; i < loaded.size(); ++i) {
    auto img = hudart::Open(art, std::string("UI_BannerClock") + names[i]);
    if (!img || img->Width() < 1 || img->Height() < 1) return;
    // The size is read before the image is moved into the batch.
    const double w = img->Width(), h = img->Height();
    loaded[i] = b.Add(std::move(*img), -w / 2, -h / 2);
  }
  clock = loaded;
}

std::string CircleUI::draw(view::Batch& b, CircleArt* art, const ui::Stage& at, const view::TileRef& face,
                           const online::State& s, base::Time now, ClockTime t) {
  const std::string_view m = current();
  // A minimap that cannot be drawn falls through to the compass and the portrait.
  if (m == "map" && art && art->DrawMiniMap(b, at.X, at.Y, at.Z, s, now)) return "map";
  // The dial stands for the hands as well, since prepareClock sets all three or none.
  if (m == "clock" && clock[0]) {
    const std::array<double, 2> hands = handAngles(t);
    centred(b, clock[0], at, 0);
    centred(b, clock[1], at, hands[0]);
    centred(b, clock[2], at, hands[1]);
    return "clock";
  }
  // A compass target shows over the portrait and a clock without art.
  if (art && art->DrawCompass(b, now, at.X, at.Y, at.Z, s)) return "compass";
  if (m == "compass" && art && art->DrawIdleCompass(b, at.X, at.Y, at.Z)) return "compass";
  if (face) b.Picture(face, at.X + 380 * at.Z, at.Y + 33.5 * at.Z, 74 * at.Z, 74 * at.Z);
  return "artwork";
}

bool CircleUI::hit(const CircleArt* art, double u, double o, const online::State& s) const {
  if (shown == "map" && art) return art->MiniMapHit(u, o, s);
  return std::hypot(u - centreU, o - centreO) < 38;
}

std::vector<std::string> CircleUI::tip(const CircleArt* art, double u, double o, const online::State& s,
                                       ClockTime t) const {
  if (shown == "clock") return {base::Sprintf("%02d:%02d", t.hour, t.minute)};
  if (shown == "compass") {
    std::vector<std::string> lines = art ? art->CompassTip(s) : std::vector<std::string>{};
    if (lines.empty()) {
      lines.push_back(online::Text("BANNER_SET_FLAG", "Pose un drapeau sur la carte (Maj+clic) pour l'indiquer ici."));
    }
    return lines;
  }
  if (shown == "map" && art) return {art->MiniMapTip(u, o, s)};
  return {base::Sprintf("%s - Niveau %d", s.Name, s.Level)};
}

CircleBounds CircleUI::bounds(const view::Batch& b, const ui::Stage& at, double width) const {
  double w = 0;
  for (std::string_view m : CircleModes) w = std::max(w, b.Width(circleModeText(m)));
  const double z = at.Z;
  CircleBounds out;
  out.row = 18 * z;
  out.width = (0.625 * w + 12) * z;
  // The 2 pixel margin at the left and top is applied last, so it wins when the window is too
  // small for both edges.
  out.left = std::max(2 * z, std::min(menuX + 2 * z, width - out.width - 2 * z));
  out.top = std::max(2 * z, std::min(menuY + 2 * z, at.Y - 4 * out.row - 2 * z));
  return out;
}

bool CircleUI::menuInput(const view::Batch& b, const ui::Stage& at, const window::Input& in, bool rightBefore,
                         bool npcOpen) {
  // Only a new right press closes the menu; a button still held from the previous frame does not.
  if (in.Pressed.Has(window::key::Escape) || (in.Right && !rightBefore) || npcOpen) {
    menu = false;
    return false;
  }
  if (!in.Clicked) return false;
  // Any click closes the menu, whether or not it picks a row.
  menu = false;
  const CircleBounds r = bounds(b, at, double(in.Width));
  const double px = double(in.X), py = double(in.Y);
  if (px < r.left || px >= r.left + r.width || py < r.top || r.row <= 0) return false;
  // With the top at 202 and rows of 18, a click at 243 gives floor(41 / 18) = 2, the compass.
  const double row = std::floor((py - r.top) / r.row);
  if (row < 0 || row >= double(CircleModes.size())) return false;
  const std::string_view m = CircleModes[size_t(row)];
  if (m == current() || !available(m)) return false;
  // The portrait is stored as the empty string, the same value as a mode never chosen.
  mode = m == "artwork" ? std::string() : std::string(m);
  return true;
}

void CircleUI::drawMenu(view::Batch& b, const ui::Stage& at, const window::Input& in) const {
  if (!menu) return;
  const CircleBounds r = bounds(b, at, double(in.Width));
  ui::popupTitle(b, at.Z, "", {r.left, r.top, r.width, 4 * r.row});
  const double px = double(in.X), py = double(in.Y);
  for (size_t i = 0; i < CircleModes.size(); ++i) {
    const std::string_view m = CircleModes[i];
    const double top = r.top + double(i) * r.row;
    // The same condition under which menuInput accepts a click, so a greyed row cannot be picked.
    const bool enabled = m != current() && available(m);
    const bool hovered = enabled && px >= r.left && px < r.left + r.width && py >= top && py < top + r.row;
    ui::popupRow(b, at.Z, circleModeText(m), enabled, hovered, {r.left, top, r.width, r.row});
  }
}

}  // namespace hud
