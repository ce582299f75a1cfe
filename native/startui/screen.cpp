// The drawing primitives every start screen uses, and the blank view of a
// screen drawn without reacting.
#include <algorithm>

#include "internal/base/utf8.h"
#include "native/startui/startui.h"

namespace startui {
namespace {

// The input of a screen drawn without reacting.
const window::Input& zeroInput() {
  // One object for the whole process, so a screen that holds on to this reference never outlives
  // it.
  static const window::Input zero;
  return zero;
}

// The start screens' texts are 8-bit: their fields take runes up to 255.
constexpr char32_t highestRune = 255;

// The start art's looks of the kit's push buttons: the play button with
// its glow, the server button and the dialog button.
constexpr view::Colour none = ui::kit::none;
constexpr ui::kit::lineLook boldCaption{0.85, false, 1, 0, 0, true};
constexpr ui::kit::buttonLook playLook{"ChooseCharacterBtnPlayUp",
                                       "ChooseCharacterBtnPlayDown",
                                       false,
                                       ui::kit::buttonLook::Box,
                                       none,
                                       none,
                                       none,
                                       none,
                                       paint::buttonHover,
                                       {10, false, paint::cream, 0},
                                       boldCaption,
                                       2};
constexpr ui::kit::buttonLook serverLook{"BtnChooseServerUp",
                                         "BtnChooseServerDown",
                                         false,
                                         ui::kit::buttonLook::Box,
                                         paint::darkBrown,
                                         none,
                                         none,
                                         none,
                                         none,
                                         {10, false, paint::cream, 0},
                                         boldCaption,
                                         2};
constexpr ui::kit::buttonLook dialogLook{"ButtonNormalUp",
                                         "ButtonNormalDown",
                                         false,
                                         ui::kit::buttonLook::Box,
                                         paint::gold,
                                         none,
                                         none,
                                         none,
                                         none,
                                         {10, false, paint::darkBrown, 0},
                                         {0.76, true, 1, 0, 11, false},
                                         9};
constexpr ui::kit::checkLook checkLook{14, 2, 4, paint::cream, paint::darkBrown, paint::gold};

}  // namespace

// Every key, click and typed character is dropped by swapping in the empty input, while drawing
// target, kit state, shared UI and clock stay those of s.
screen blank(const screen& s) {
  screen q{s.b, zeroInput(), s.k, s.ui, s.now};
  // The kit's pointer is rebuilt from presence and position alone. Its other fields fall back to
  // their defaults, so hovering can still be seen but nothing else the pointer carried gets
  // through.
  q.k.in = ui::kit::pointer{.present = s.k.in.present, .x = s.k.in.x, .y = s.k.in.y};
  return q;
}

// Unlike blank, the pointer is not passed on by hand here: the kit's own inert copy decides what
// is left of it. pickServer draws the page below the dialog this way.
screen inert(const screen& s) { return screen{s.b, zeroInput(), s.k.inert(), s.ui, s.now}; }

// The result may be null, and callers test it, either to skip the drawing or to fall back to
// another name.
const view::TileRef* screen::tile(std::string_view name) const { return k.picture(name); }

// A name without a tile draws nothing and reports nothing, so missing art leaves a gap instead of
// stopping the page.
void screen::picture(std::string_view name, view::Box box) {
  if (const view::TileRef* t = tile(name)) ui::kit::tile(k, *t, box.X, box.Y, box.W, box.H);
}

void screen::text(std::string_view s, view::Colour c, double x, double y, double w, double maxScale) {
  ui::kit::line(k, {maxScale, true, 1, 0, 11, false}, c, s, x, y, w);
}

// The size is fixed to the play art, so callers choose just the label and the place. True means
// the button was used in this frame.
bool screen::button(std::string_view label, double x, double y) {
  return ui::kit::button(k, playLook, label, true, x, y, 90, 22.3);
}

// The caret blinks on a one second cycle of the wall clock, lit for the first 520 ms: at 12345 ms
// the rest is 345 and it shows, at 12600 ms the rest is 600 and it is hidden. Without focus
// neither the caret nor the gold underline is drawn.
void screen::field(std::string_view s, bool focused, double x, double y, double w) {
  const bool caret = focused && now.UnixMilli() % 1000 < 520;
  ui::kit::fieldLine(k, paint::darkBrown, s, caret, x, y, w, ui.texts.scratch());
  if (focused) ui::kit::fill(k, paint::gold, x, y + 22, w, 1.4);
}

// A step has one kind, so at most one of the two branches changes the text. The rune limit is
// passed for typing alone, as Backspace adds nothing.
void editStep(std::string& s, const window::Step& st, size_t maxRunes) {
  if (st.kind == window::Event::Key && st.key == ::ui::key::Backspace) ui::kit::edit(s, {}, true, maxRunes);
  if (st.kind == window::Event::Typed) ui::kit::edit(s, st.text, false, maxRunes, highestRune);
}

// Backspace shortens the secret by the bytes of its last rune, not by one byte, since cutting
// inside a rune would leave broken UTF-8: a secret ending in "é" loses two bytes.
void editStep(base::Secret& s, const window::Step& st, size_t maxRunes) {
  // A secret is never copied into a plain text: the kit's rule for each
  // rune, the secret's own storage.
  if (st.kind == window::Event::Key && st.key == ::ui::key::Backspace)
    s.Truncate(s.Size() - ui::kit::lastRune(s.View()));
  // The present length is counted in runes to match maxRunes, so "é" counts once although it takes
  // two bytes.
  if (st.kind == window::Event::Typed) {
    ui::kit::typeRunes(st.text, base::RuneCount(s.View()), maxRunes, highestRune,
                       [&](std::string_view r) { s.Append(r); });
  }
}

void screen::check(bool ticked, double x, double y) { ui::kit::check(k, checkLook, ticked, x, y); }

// The frame's steps are applied one after another, so several keys or characters that arrive in a
// single frame all take effect on s.
void screen::edit(std::string& s, size_t maxRunes) const {
  window::Walk(in, [&](const window::Step& st) { editStep(s, st, maxRunes); });
}

void screen::edit(base::Secret& s, size_t maxRunes) const {
  window::Walk(in, [&](const window::Step& st) { editStep(s, st, maxRunes); });
}

bool screen::wideButton(std::string_view label, double x, double y) {
  return ui::kit::button(k, serverLook, label, true, x, y, 231.3, 23.9);
}

bool screen::dialogButton(std::string_view label, double x, double y) {
  return ui::kit::button(k, dialogLook, label, true, x, y, 100, 18);
}

// The plain sprite goes down first and the tinted masks on top of it, with the same origin and
// scale so that they line up. Sprite and masks are looked up apart: a gfx without masks shows
// undyed.
void screen::preview(int64_t gfx, double x, double y, double scale, const std::array<int64_t, 3>& colours) {
  if (auto it = ui.sprites.find(gfx); it != ui.sprites.end()) b.Sprite(it->second, paint::white, {x, y}, scale, scale);
  auto masks = ui.zones.find(gfx);
  if (masks == ui.zones.end()) return;
  for (size_t i = 0; i < 3; ++i) {
    const int64_t c = colours[i];
    // A negative colour means that the zone keeps the sprite's own look, and a zone may also have
    // no mask.
    if (c < 0 || !masks->second[i]) continue;
    // The colour is packed as 0xRRGGBB and made opaque: 0xFF8000 gives 255, 128, 0. Bits above the
    // lowest 24 are ignored.
    b.Sprite(masks->second[i], {uint8_t(c >> 16 & 255), uint8_t(c >> 8 & 255), uint8_t(c & 255), 255}, {x, y}, scale,
             scale);
  }
}

const std::vector<std::string>& screen::wrap(std::string_view s, double width, double scale) {
  // Line ends (CR LF, CR or LF) start lines, a word wider than the width is
  // cut between characters.
  return k.texts->Wrap(b, {16 * scale, false}, s, width, ui::WrapRule::Typed);
}

// Lines past maxLines are dropped without a mark. A maxLines below zero is raised to 0 before the
// cast, because -1 as size_t would be huge and let every line through. Line i stands at y + i *
// lineHeight.
void screen::paragraph(std::string_view s, view::Colour c, int maxLines, double x, double y, double width, double scale,
                       double lineHeight) {
  const std::vector<std::string>& lines = wrap(s, width, scale);
  for (size_t i = 0; i < lines.size() && i < size_t(std::max(maxLines, 0)); ++i) {
    ui::kit::ink(k, {16 * scale, false}, c, lines[i], {x, y + double(i) * lineHeight});
  }
}

}  // namespace startui
