// The drawing primitives every start screen uses, and the blank view of a
// screen drawn without reacting.
#include <algorithm>

#include "internal/base/utf8.h"
#include "native/startui/startui.h"

namespace startui {
namespace {

// The input of a screen drawn without reacting.
const window::Input& zeroInput() {
  static const window::Input zero;
  return zero;
}

// The appended runes of typed text that a field takes: codes 32 to 255,
// while the text has fewer than maxRunes runes.
template <class Append>
void typeInto(std::string_view typed, size_t runes, size_t maxRunes, Append append) {
  for (size_t i = 0; i < typed.size();) {
    base::Decoded d = base::DecodeRune(typed, i);
    const size_t n = d.size > 0 ? d.size : 1;
    if (d.rune >= 32 && d.rune <= 255 && d.rune != base::RuneError && runes < maxRunes) {
      append(typed.substr(i, n));
      ++runes;
    }
    i += n;
  }
}

// Bytes of the last rune of s.
size_t lastRune(std::string_view s) {
  if (s.empty()) return 0;
  base::Decoded d = base::DecodeLastRune(s, s.size());
  return d.size > 0 ? d.size : 1;
}

}  // namespace

screen blank(const screen& s, view::Point at) { return screen{s.b, zeroInput(), at, s.ui, s.now}; }

const view::TileRef* screen::tile(std::string_view name) const {
  auto it = ui.tiles.find(name);
  return it == ui.tiles.end() || !it->second ? nullptr : &it->second;
}

void screen::picture(std::string_view name, view::Box box) {
  if (const view::TileRef* t = tile(name)) b.Picture(*t, box);
}

void screen::text(std::string_view s, view::Colour c, double x, double y, double w, double maxScale) {
  const double width = ui.texts.width(b, s);
  const double scale = std::min(maxScale, w / std::max(width, 1.0));
  b.Label(s, c, {x + (w - width * scale) / 2, y - 11 * scale}, scale);
}

bool screen::button(std::string_view label, double x, double y) {
  const view::Box box{x, y, 90, 22.3};
  const bool hover = inside(box);
  picture(hover && in.Left ? "ChooseCharacterBtnPlayDown" : "ChooseCharacterBtnPlayUp", box);
  if (hover) b.Rect(paint::buttonHover, {x + 5, y + 5, 80, 12.3});
  b.Bold(label, paint::cream, {x + (90 - ui.texts.width(b, label, true) * 0.85) / 2, y + 2}, 0.85);
  return hover && clicked();
}

void screen::field(std::string_view s, bool focused, double x, double y, double w) {
  // The caret is part of the text that must fit, so it is measured with it.
  const bool caret = focused && now.UnixMilli() % 1000 < 520;
  std::string_view shown = s;
  std::string& withCaret = ui.texts.scratch();
  if (caret) {
    withCaret.assign(s);
    withCaret += '|';
    shown = withCaret;
  }
  while (!shown.empty() && ui.texts.width(b, shown) > w) {
    base::Decoded d = base::DecodeRune(shown, 0);
    shown.remove_prefix(d.size > 0 ? d.size : 1);
  }
  b.Label(shown, paint::darkBrown, {x, y}, 1);
  if (focused) b.Rect(paint::gold, {x, y + 22, w, 1.4});
}

void editStep(std::string& s, const window::Step& st, size_t maxRunes) {
  if (st.kind == window::Event::Key && st.key == ::ui::key::Backspace) s.resize(s.size() - lastRune(s));
  if (st.kind == window::Event::Typed)
    typeInto(st.text, base::RuneCount(s), maxRunes, [&](std::string_view r) { s += r; });
}

void editStep(base::Secret& s, const window::Step& st, size_t maxRunes) {
  if (st.kind == window::Event::Key && st.key == ::ui::key::Backspace) s.Truncate(s.Size() - lastRune(s.View()));
  if (st.kind == window::Event::Typed)
    typeInto(st.text, base::RuneCount(s.View()), maxRunes, [&](std::string_view r) { s.Append(r); });
}

void screen::edit(std::string& s, size_t maxRunes) const {
  window::Walk(in, [&](const window::Step& st) { editStep(s, st, maxRunes); });
}

void screen::edit(base::Secret& s, size_t maxRunes) const {
  window::Walk(in, [&](const window::Step& st) { editStep(s, st, maxRunes); });
}

bool screen::wideButton(std::string_view label, double x, double y) {
  const view::Box box{x, y, 231.3, 23.9};
  const bool hover = inside(box);
  if (const view::TileRef* t = tile(hover && in.Left ? "BtnChooseServerDown" : "BtnChooseServerUp")) {
    b.Picture(*t, box);
  } else {
    b.Rect(paint::darkBrown, box);
  }
  b.Bold(label, paint::cream, {x + (231.3 - 0.85 * ui.texts.width(b, label, true)) / 2, y + 2}, 0.85);
  return hover && clicked();
}

bool screen::dialogButton(std::string_view label, double x, double y) {
  const view::Box box{x, y, 100, 18};
  const bool hover = inside(box);
  if (const view::TileRef* t = tile(hover && in.Left ? "ButtonNormalDown" : "ButtonNormalUp")) {
    b.Picture(*t, box);
  } else {
    b.Rect(paint::gold, box);
  }
  text(label, paint::darkBrown, x, y + 9, 100, 0.76);
  return hover && clicked();
}

void screen::preview(int64_t gfx, double x, double y, double scale, const std::array<int64_t, 3>& colours) {
  if (auto it = ui.sprites.find(gfx); it != ui.sprites.end()) b.Sprite(it->second, paint::white, {x, y}, scale, scale);
  auto masks = ui.zones.find(gfx);
  if (masks == ui.zones.end()) return;
  for (size_t i = 0; i < 3; ++i) {
    const int64_t c = colours[i];
    if (c < 0 || !masks->second[i]) continue;
    b.Sprite(masks->second[i], {uint8_t(c >> 16 & 255), uint8_t(c >> 8 & 255), uint8_t(c & 255), 255}, {x, y}, scale,
             scale);
  }
}

const std::vector<std::string>& screen::wrap(std::string_view s, double width, double scale) {
  return ui.texts.wrap(b, s, width, scale);
}

void screen::paragraph(std::string_view s, view::Colour c, int maxLines, double x, double y, double width,
                       double scale, double lineHeight) {
  const std::vector<std::string>& lines = wrap(s, width, scale);
  for (size_t i = 0; i < lines.size() && i < size_t(std::max(maxLines, 0)); ++i) {
    b.Label(lines[i], c, {x, y + double(i) * lineHeight}, scale);
  }
}

}  // namespace startui
