// The looks other screens give the kit's one-line texts, buttons, tooltips,
// check boxes and fields.
#include <algorithm>

#include "internal/base/utf8.h"
#include "native/ui/kit.h"

namespace ui::kit {

double designWidth(const canvas& c, std::string_view text, bool bold) {
  return measured(*c.batch, c.texts, {16, bold}, text);
}

// Width is measured at size 16 and scaled linearly: a text 200 wide in a box of 104 with inset 2
// has room 100, so with most at 1 it gets scale 0.5 and size 8. The floor of 1.0 keeps an empty
// text from dividing by zero. Returns the width drawn, not the box.
double line(const canvas& c, const lineLook& look, view::Colour col, std::string_view text, double x, double top,
            double w) {
  const double width = designWidth(c, text, look.bold);
  const double room = w - 2 * look.inset;
  const double scale = look.shrinks ? std::min(look.most, room / std::max(width, 1.0)) : look.most;
  const double drawn = width * scale;
  const double lx = look.align == 1   ? x + look.inset + (room - drawn) / 2
                    : look.align == 2 ? x + w - look.inset - drawn
                                      : x + look.inset;
  ink(c, {16 * scale, look.bold}, col, text, {lx, top - look.rise * scale});
  return drawn;
}

void tip(const canvas& c, const tipLook& look, std::string_view text, double x, double y) {
  if (text.empty()) return;
  const double w = measured(*c.batch, c.texts, {look.size, false}, text);
  const double at = within(x, 2 * look.pad + w, 0, StageWidth);
  c.batch->Rect(look.back, c.placed(at, y, 2 * look.pad + w, look.height));
  ink(c, {look.size, false}, look.ink, text, {at + look.pad, y + look.drop});
}

// Three nested squares painted back to front, so the order matters. With size 12, inner 1 and mark
// 3 the back is 10 wide and the tick 6.
void check(const canvas& c, const checkLook& look, bool ticked, double x, double y) {
  fill(c, look.outer, x, y, look.size, look.size);
  fill(c, look.back, x + look.inner, y + look.inner, look.size - 2 * look.inner, look.size - 2 * look.inner);
  if (ticked) fill(c, look.tick, x + look.mark, y + look.mark, look.size - 2 * look.mark, look.size - 2 * look.mark);
}

// Drops runes from the front until the rest fits, so the end being typed stays in view. With a
// caret the text shown is a view into scratch, which must stay unchanged until ink returns.
void fieldLine(const canvas& c, view::Colour col, std::string_view text, bool caret, double x, double y, double w,
               std::string& scratch) {
  // The caret is part of the text that must fit, so it is measured with it.
  std::string_view shown = text;
  if (caret) {
    scratch.assign(text);
    scratch += '|';
    shown = scratch;
  }
  while (!shown.empty() && designWidth(c, shown) > w) {
    const base::Decoded d = base::DecodeRune(shown, 0);
    // A decode that reports size 0 still drops one byte, or the loop would never end.
    shown.remove_prefix(d.size > 0 ? d.size : 1);
  }
  ink(c, {16, false}, col, shown, {x, y});
}

}  // namespace ui::kit
