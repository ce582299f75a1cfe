// The fight windows' looks of the kit's widgets: their one-line texts, box
// labels, tooltips and push buttons, and the frame placed in the window.
#include <algorithm>

#include "native/fightui/fight_screen.h"
#include "native/ui/kit.h"

namespace fightui {

namespace {

// Regular glyphs at most 0.79 of their design, their top 11 units above the
// line's.
constexpr ui::kit::lineLook textLook{0.79, true, 0, 0, 11, false};
// The text is drawn at 10 / 16 = 0.625 of its design, 2 units in from each side: a text 100 wide
// gives a tip of 4 + 62.5 = 66.5 units.
constexpr ui::kit::tipLook tipLook{palette::tipBlack, palette::white, 10, 2, 1.425, 16};
// The edge is dark brown; the face is orange and turns lime under the pointer.
constexpr ui::kit::buttonLook buttonLook{{},
                                         {},
                                         false,
                                         ui::kit::buttonLook::Box,
                                         palette::darkBrown,
                                         palette::orange,
                                         palette::lime,
                                         ui::kit::none,
                                         ui::kit::none,
                                         {10, false, palette::darkBrown, 0},
                                         {0.79, true, 1, 3, 11, false},
                                         11};

}  // namespace

// The canvas keeps pointers to the batch, the input and the text cache, so all three must outlive
// it.
canvas coords(view::Batch& b, const window::Input& in, double ox, double oy, double s, ui::TextCache* texts,
              bool pointer) {
  canvas c;
  c.k.batch = &b;
  c.k.input = &in;
  c.k.texts = texts;
  c.k.at = {ox, oy, s};
  // A scale of 0 has no way back from window pixels to frame units, so the pointer then keeps its
  // default.
  if (s != 0) c.k.in = ui::kit::StagePointer(in, c.k.at, pointer);
  return c;
}

void canvas::rect(view::Colour c, double x, double y, double w, double h) const { ui::kit::fill(k, c, x, y, w, h); }

void canvas::pic(const view::TileRef& t, double x, double y, double w, double h) const {
  ui::kit::tile(k, t, x, y, w, h);
}

// A null tile draws nothing, so optional art can be passed without a check.
void canvas::tinted(const view::TileRef& t, view::Colour c, double x, double y, double w, double h) const {
  if (t) k.batch->TintedPicture(t, c, k.placed(x, y, w, h));
}

// y is the top of the row and the baseline lies 9 units lower: y = 50 puts it at 59.
void canvas::text(std::string_view t, view::Colour c, double x, double y, double w) const {
  ui::kit::line(k, textLook, c, t, x, y + 9, w);
}

void canvas::label(std::string_view t, view::Colour c, bool bold, int alignment, double x, double y, double w,
                   double h) const {
  // Glyphs h high, shrunk to the box less 2 units a side.
  const int align = alignment == 0 ? 1 : alignment == 1 ? 2 : 0;
  // The alignment was turned from 0 centred, 1 right, otherwise left into the kit's 1, 2 and 0. A
  // height of 16 gives scale 1 and 8 gives 0.5, before any shrinking to the width.
  ui::kit::line(k, {h / 16, true, align, 2, 0, bold}, c, t, x, hudart::Baseline(y, h), w);
}

void canvas::tip(std::string_view t, double x, double y) const { ui::kit::tip(k, tipLook, t, x, y); }

bool canvas::button(std::string_view caption, double x, double y, double w) const {
  return ui::kit::button(k, buttonLook, caption, true, x, y, w, 22);
}

// The thickness is in frame units like the ends, so it has to be scaled with them.
void canvas::line(view::Colour c, double x0, double y0, double x1, double y1, double thickness) const {
  k.batch->Line(c, k.placed({x0, y0}), k.placed({x1, y1}), thickness * k.at.Scale);
}

void canvas::fill(view::Colour c, view::Point p0, view::Point p1, view::Point p2, view::Point p3) const {
  k.batch->Fill(c, k.placed(p0), k.placed(p1), k.placed(p2), k.placed(p3));
}

// Needs a canvas that coords was given a text cache for, since k.texts is dereferenced here. The
// lines are measured regular at size 10 and fit w only when drawn so.
const std::vector<std::string>& canvas::wrap(std::string_view text, double w) const {
  return k.texts->Wrap(*k.batch, {10, false}, text, w, ui::WrapRule::Words);
}

}  // namespace fightui
