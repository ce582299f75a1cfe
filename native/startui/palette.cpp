// The colour picker of the creation form: the colour model that maps hue,
// grey and lightness to a colour and back (computed in doubles as the
// chart and the server's colours expect; the round trip is lossy by
// design), the chart image, random colours by class and sex, the swatches
// with their dice and the chart with its lightness bar, and the dialog
// that takes six hexadecimal digits.
#include <algorithm>
#include <array>
#include <cmath>

#include "internal/base/format.h"
#include "native/startui/startui.h"

namespace startui {
namespace {

namespace key = ::ui::key;

// As large as the image colorChart makes, one unit to a pixel. colors() repeats 319, 120 and 80 as
// plain numbers, so they have to change together.
constexpr view::Box chartBox{527.7, 319, 120, 80};

// The skin slot (1 to 3, 0 for none) and colour by class and sex.
struct skin {
  int slot;
  int64_t colour;
};
// Indexed by class, then sex. Row 0 is a filler that lets the class number serve as the index, and
// slot 0 matches no swatch.
constexpr std::array<std::array<skin, 2>, 13> skins = {{
    {{{0, 0}, {0, 0}}},
    {{{0, 0}, {0, 0}}},
    {{{3, 0xEEC59B}, {3, 0xECC296}}},
    {{{0, 0}, {0, 0}}},
    {{{3, 0xF1EAC2}, {3, 0xFED6A5}}},
    {{{0, 0}, {0, 0}}},
    {{{3, 0xFAF5F3}, {3, 0xFDE8CC}}},
    {{{3, 0xD79950}, {3, 0xEEC59B}}},
    {{{0, 0}, {0, 0}}},
    {{{0, 0}, {0, 0}}},
    {{{2, 0x935942}, {3, 0x9C5E46}}},
    {{{3, 0xFDD19C}, {3, 0xFFCE9D}}},
    {{{0, 0}, {0, 0}}},
}};

// Takes a real colour only: -1, which stands for no colour, would come out white, so callers test
// for it first.
view::Colour rgb(int64_t c) { return {uint8_t(c >> 16 & 255), uint8_t(c >> 8 & 255), uint8_t(c & 255), 255}; }

int64_t toneOf(const palette& p) { return tone(p.hue, p.gray, p.lightness); }

}  // namespace

// Builds red, green and blue in turn, each from the hue's distance to that channel's peak. Hue 0
// with gray 0 and lightness 0.5 gives 255, 0, 0, so 0xFF0000. Lightness runs downwards: 0 is white
// and 1 is black.
int64_t tone(double hue, double gray, double lightness) {
  // Only the fraction counts, so callers may add to a hue without wrapping it, and 1 is the same
  // red as 0.
  const double f = hue - std::floor(hue);
  int64_t out = 0;
  for (double offset : {0.0, 4.0, 2.0}) {
    const double e = std::clamp(std::abs(std::fmod(6 * f + offset, 6) - 3) - 1, 0.0, 1.0);
    double v = std::round(255 * e);
    // Pulls the channel towards 127: at gray 0.5, 255 becomes 191 and 0 becomes 63. At gray 1 all
    // hues meet in one grey.
    v = std::floor(v + (127 - v) * gray);
    if (lightness < 0.5) {
      v = v + (1 - 2 * lightness) * (255 - v);
    } else {
      v = v * 2 * (1 - lightness);
    }
    out = out << 8 | int64_t(v);
  }
  return out;
}

void palette::set(int64_t colour) {
  initialized = true;
  hue = 0;
  gray = 0;
  lightness = 0.5;
  // A negative colour means none and leaves the neutral start values above: hue 0, no grey, middle
  // lightness.
  if (colour < 0) return;
  const double r = double(colour >> 16), g = double(colour >> 8 & 255), b = double(colour & 255);
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
  lightness = 1 - (hi + lo) / 510;
  // Equal channels have no hue. Leaving here also avoids dividing by zero below, where d would be
  // 0.
  if (hi == lo) {
    gray = 1;
    return;
  }
  const double d = hi - lo;
  // For 0x804040, hi is 128 and lo 64, so gray is 1 - 64 / 192, about 0.67.
  gray = 1 - d / std::min(hi + lo, 510 - hi - lo);
  if (hi == r) {
    hue = (g - b) / d;
  } else if (hi == g) {
    hue = 2 + (b - r) / d;
  } else {
    hue = 4 + (r - g) / d;
  }
  // The red branch can go down to -1, so 6 is added first: 0xFF00FF gives -1, then 5, then 5/6.
  hue = std::fmod(hue + 6, 6) / 6;
}

imaging::Image colorChart() {
  imaging::MutableImage m = *imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 120, 80));
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 120; ++x) {
      // Hue runs to the right and grey downwards, at middle lightness. The last column is 119/120,
      // just short of the red that hue 1 would repeat.
      const int64_t c = tone(x / 120.0, y / 80.0, 0.5);
      m.Set(x, y, {uint8_t(c >> 16), uint8_t(c >> 8 & 255), uint8_t(c & 255), 255});
    }
  }
  return m.Freeze();
}

void UI::randomColors() {
  // Qualified because the form has a member of the same name, which hides the type here.
  startui::palette from;
  from.set(int64_t(randomBelow(0x1000000)));
  const uint64_t a = randomBelow(3);
  const double b = randomFraction();
  const skin* sk = nullptr;
  if (Class >= 1 && Class <= 12 && (Sex == 0 || Sex == 1)) sk = &skins[size_t(Class)][size_t(Sex)];
  // Spreads one random colour over the slots: its own hue, the opposite one and one shifted by b.
  // The random start a decides which slot gets which; with a = 2 the order is 2, 0, 1.
  for (uint64_t i = 0; i < 3; ++i) {
    const size_t slot = size_t((a + i) % 3);
    startui::palette p = from;
    p.hue += i == 0 ? 0 : i == 1 ? 0.5 : b;
    // The table counts slots from 1, Colors from 0. The skin colour replaces the random one, with
    // its lightness moved by up to 0.2 either way.
    if (sk && sk->slot == int(slot) + 1) {
      p.set(sk->colour);
      p.lightness = std::clamp(p.lightness + 0.4 * randomFraction() - 0.2, 0.0, 1.0);
    }
    Colors[slot] = toneOf(p);
  }
}

void screen::colors() {
  palette& p = ui.palette;
  if (!p.initialized) p.set(ui.Colors[size_t(p.zone)]);
  for (size_t i = 0; i < 3; ++i) {
    // Shift opens the dialog with the current colour filled in, Control clears the swatch; either
    // way it becomes the selected zone.
    if (hit({471, swatchY[i], 22.4, 22.4})) {
      p.zone = int64_t(i);
      if (in.Keys.Has(key::Shift)) {
        p.hexOpen = true;
        p.hex.clear();
        if (ui.Colors[i] >= 0) p.hex = base::Sprintf("%06X", ui.Colors[i]);
      } else if (in.Keys.Has(key::Control)) {
        ui.Colors[i] = -1;
      }
      p.set(ui.Colors[i]);
    } else if (hit({498, swatchY[i], 18, 22})) {
      p.zone = int64_t(i);
      ui.Colors[i] = int64_t(randomBelow(0x1000000));
      p.set(ui.Colors[i]);
    }
  }
  if (hit({677, 312, 13, 14})) {
    ui.Colors = {-1, -1, -1};
    p.set(-1);
  }
  if (hit({676, 329, 18, 19})) {
    ui.randomColors();
    p.set(ui.Colors[size_t(p.zone)]);
  }
  if (hit(chartBox)) p.drag = 1;
  if (hit({653.7, 319, 18, 80})) p.drag = 2;
  // A click counts even if the button is already up again in the same frame, so a quick one still
  // picks a colour before the drag ends.
  if (!in.Left && !clicked()) p.drag = 0;
  // A drag goes on outside the box it began in, hence the clamps.
  if (p.drag == 1) {
    p.hue = std::clamp((px() - chartBox.X) / 120, 0.0, 1.0);
    p.gray = std::clamp((py() - 319) / 80, 0.0, 1.0);
  } else if (p.drag == 2) {
    p.lightness = std::clamp((py() - 319) / 80, 0.0, 1.0);
  }
  // The palette is not read back from the colour: at full grey, set() would lose the hue while the
  // pointer is still dragging.
  if (p.drag != 0) ui.Colors[size_t(p.zone)] = toneOf(p);

  for (size_t i = 0; i < 3; ++i) {
    const double y = swatchY[i];
    b.Rect(int64_t(i) == p.zone ? paint::gold : paint::darkBrown, {471, y, 22, 22});
    if (ui.Colors[i] < 0) {
      b.Rect(paint::cream, {473, y + 2, 18, 18});
      text("-", paint::darkBrown, 473, y + 11, 18, 0.7);
    } else {
      b.Rect(rgb(ui.Colors[i]), {473, y + 2, 18, 18});
    }
  }
  picture("picker", chartBox);
  // Dividing by 79 makes the first strip pure white and the last pure black.
  for (int k = 0; k < 80; ++k) b.Rect(rgb(tone(p.hue, p.gray, k / 79.0)), {657.7, 319.0 + k, 10, 1});
  const double hx = chartBox.X + 120 * p.hue, gy = 319 + 80 * p.gray;
  b.Rect(paint::darkBrown, {hx - 4, gy - 1, 9, 3});
  b.Rect(paint::darkBrown, {hx - 1, gy - 4, 3, 9});
  b.Rect(paint::white, {hx - 3, gy, 7, 1});
  b.Rect(paint::white, {hx, gy - 3, 1, 7});
  b.Rect(paint::white, {655.7, 319 + 80 * p.lightness - 1, 14, 2});
}

void screen::hexDialog() {
  palette& p = ui.palette;
  // The frame's typing and keys in the order they came: hex digits, in
  // capitals, at most six; Enter takes six of them, and what follows it is
  // not typed into the closed dialog.
  bool entered = false;
  window::Walk(in, [&](const window::Step& st) {
    // With fewer than six digits Enter is passed over and the walk goes on, so digits typed after
    // it still count.
    if (st.kind == window::Event::Key && st.key == key::Enter && p.hex.size() == 6) {
      entered = true;
      return false;
    }
    if (st.kind == window::Event::Key && st.key == key::Backspace) ui::kit::edit(p.hex, {}, true, 6);
    if (st.kind != window::Event::Typed) return true;
    for (char c : st.text) {
      if (c >= 'a' && c <= 'f') c = char(c - 'a' + 'A');
      if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) ui::kit::edit(p.hex, {&c, 1}, false, 6);
    }
    return true;
  });
  b.Rect(paint::pickerVeil, {0, 0, StageWidth, StageHeight});
  b.Rect(paint::darkBrown, {247, 223, 248, 110});
  b.Rect(paint::cream, {249, 249, 244, 82});
  text("Code couleur", paint::cream, 249, 236, 244, 0.8);
  b.Rect(paint::white, {315, 258, 112, 25});
  std::string& shown = ui.texts.stars();
  shown.assign("#");
  shown += p.hex;
  field(shown, true, 319, 259, 104);
  const bool ok = dialogButton("Ok", 262, 299);
  const bool cancel = dialogButton("Annuler", 380, 299);
  // Tested before Ok and Enter, so cancelling wins when both fall in one frame.
  if (cancel || pressed(key::Escape)) {
    p.hexOpen = false;
    return;
  }
  if ((ok || entered) && p.hex.size() == 6) {
    int64_t v = 0;
    // Relies on hex holding capitals only, which both the typing above and the "%06X" in colors()
    // provide: 'A' counts as 10.
    for (char c : p.hex) v = v * 16 + (c <= '9' ? c - '0' : c - 'A' + 10);
    ui.Colors[size_t(p.zone)] = v;
    p.set(v);
    p.hexOpen = false;
  }
}

}  // namespace startui
